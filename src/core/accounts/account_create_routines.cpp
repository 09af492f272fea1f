#include "account_create_routines.h"

#include "common/credit_card_routines.h"
#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "core/accounts/account_routines.h"
#include "core/investments/exchange_routines.h"
#include "datastore/app_context.h"
#include "datastore/ledger/document_store.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace AccountCreateRoutines
{

using AccountRoutines::StoredName;

namespace
{

const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kQueryFailed = QStringLiteral("Wystąpił problem wykonywania kwerendy");
const QString kAccessProblem = QStringLiteral("Wystąpił problem dostępu do bazy danych");
const QString kAccountsLocked = QStringLiteral(
    "Otwarcie kartoteki kont jest niemożliwe. Sprawdź czy baza danych nie została zablokowana.");
const QString kBadParameters =
    QStringLiteral("Nieprawidłowe parametry konta. Upewnij się że nazwa konta jest unikatowa.");
const QString kDocumentsLocked = QStringLiteral(
    "Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");
const QString kCardsLocked = QStringLiteral(
    "Otworzenie tabeli kart bankowych jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");

void reportQuery(const QString &title, const QString &text, const QSqlQuery &q)
{
    ShowInfoDialog(title, text, q.lastError().text(), q.lastQuery());
}

bool refuseMarks()
{
    ShowMessageDialog(kInvalidTitle, kMarksText, mkMessage);
    return false;
}

void reportNameUsed()
{
    ShowMessageDialog(kNameUsedTitle, kNameUsedText, mkMessage);
}

// What CleanName and trimming leave of a text.
QString cleaned(const QString &text)
{
    return CleanName(text).trimmed();
}

// A holder's name is cleaned once, here; the user learns the name it is stored under when that is
// not what was typed.
void cleanHolderName(QString &name)
{
    const QString typed = name.trimmed();
    name = StoredName(typed);
    if (name != typed)
        ShowMessageDialog(
            QStringLiteral("Nazwa konta"),
            QStringLiteral("Nazwa \"%1\" zawiera znaki, których nie można używać w nazwach kont; "
                           "zostanie zapisana jako \"%2\".")
                .arg(typed, name),
            mkMessage);
}

// Percentages and amounts written as SQL text keep two decimals.
double twoDecimals(double value)
{
    return std::round(value * 100.0) / 100.0;
}
qint64 cents(Money value)
{
    return value.roundedToCents().raw();
}

enum class NameCheck { Free, Used, Failed };

// Whether another row of the table of the profile has the name (as stored). Failures are not
// reported here: the caller says what failed.
NameCheck checkName(const char *table, const char *profileColumn, const char *nameColumn, const QString &name,
                    int exceptId, QSqlQuery &q)
{
    q.prepare(QStringLiteral("SELECT ID FROM %1 WHERE (%2 = ?) AND (%3 = ?) AND (ID <> ?)")
                  .arg(QLatin1String(table), QLatin1String(profileColumn), QLatin1String(nameColumn)));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    q.addBindValue(exceptId);
    if (!q.exec())
        return NameCheck::Failed;
    return q.next() ? NameCheck::Used : NameCheck::Free;
}

// The name check before a row is saved (exceptId 0 for a new row): a name another row has is told
// the user (NameUsed), a failing check is reported as failTitle/failText (Failed); Saved when free.
SaveResult checkNameToSave(const char *table, const char *profileColumn, const char *nameColumn,
                           const QString &name, int exceptId, QSqlQuery &q, const QString &failTitle,
                           const QString &failText)
{
    const NameCheck check = checkName(table, profileColumn, nameColumn, name, exceptId, q);
    if (check == NameCheck::Used) {
        reportNameUsed();
        return SaveResult::NameUsed;
    }
    if (check == NameCheck::Failed) {
        reportQuery(failTitle, failText, q);
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

// The id of the profile's account of that name (any kind): 0 when none, -1 on a failure (reported).
int accountIdByName(const QString &name)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ANS = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return -1;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

QStringList stringColumn(const QString &sql, bool withProfile)
{
    QStringList list;
    QSqlQuery q(App().db());
    q.prepare(sql);
    if (withProfile)
        q.addBindValue(App().profile);
    if (!q.exec()) {
        reportQuery(kQueryProblem, kQueryFailed, q);
        return list;
    }
    while (q.next())
        list << q.value(0).toString();
    return list;
}

// The opening-balance document of a new account (its values as SQL text keeps them: two decimals).
bool insertOpeningDocument(const TransactionGuard &tx, int accountId, const QDate &date, Money balance,
                           Money factor)
{
    Ledger::DocumentRow row = Ledger::SettledDocument(App().profile, accountId, kOpeningDocumentName, date,
                                                      balance, Ledger::DocumentOrigin::OpeningBalance);
    row.factor = factor.toDouble();
    Ledger::DocumentStore store(tx);
    const Ledger::StoreResult written = store.insert(row);
    if (!written.ok()) {
        ShowInfoDialog(kQueryProblem, kDocumentsLocked,
                       written.engineError.isEmpty() ? written.message : written.engineError,
                       written.statement);
        return false;
    }
    return true;
}

// Steps 4 to 6 of a new account after its row: the factor and the opening document.
SaveOutcome finishNewAccount(TransactionGuard &tx, int accountId, const QString &currency, Money balance,
                             const QDate &date)
{
    SaveOutcome outcome;
    bool factorOk = true;
    const Money factor = OpeningFactor(currency, balance, &factorOk);
    if (!insertOpeningDocument(tx, accountId, date, balance, factor))
        return outcome; // the account goes with it
    if (!tx.commit()) {
        ShowInfoDialog(kQueryProblem, kDocumentsLocked, tx.details());
        return outcome;
    }
    outcome.result = SaveResult::Saved;
    outcome.id = accountId;
    outcome.markable = factorOk;
    return outcome;
}

} // namespace

// ---- Kind choice ---------------------------------------------------------------------------------

bool DefaultMarkChoice(int kind, bool ticked)
{
    if (ticked && kind == hkExchange) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa opcja"),
                          QStringLiteral("Rachunek inwestycyjny nie może być domyślnym rachunkiem."),
                          mkMessage);
        return false;
    }
    return ticked;
}

int ProfileAccountCount()
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE (AWN = ?)"));
    q.addBindValue(App().profile);
    if (!q.exec() || !q.next()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return -1;
    }
    return q.value(0).toInt();
}

bool ApplyDefaultMark(int accountId)
{
    TransactionGuard tx(App().db());
    if (!tx.ok()) {
        ShowInfoDialog(QStringLiteral("Problem indeksu"), tx.message(), tx.details());
        return false;
    }
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("UPDATE Accounts SET ADF = 0 WHERE (AWN = ?) AND (ADF <> 0)"));
    q.addBindValue(App().profile);
    bool ok = q.exec();
    if (ok) {
        q.prepare(QStringLiteral("UPDATE Accounts SET ADF = 1 WHERE (AWN = ?) AND (ID = ?)"));
        q.addBindValue(App().profile);
        q.addBindValue(accountId);
        ok = q.exec();
    }
    if (!ok) {
        reportQuery(QStringLiteral("Problem indeksu"), kAccountsLocked, q);
        return false;
    }
    if (!tx.commit()) {
        ShowInfoDialog(QStringLiteral("Problem indeksu"), kAccountsLocked, tx.details());
        return false;
    }
    return true;
}

// ---- Lists ---------------------------------------------------------------------------------------

QStringList CurrencySymbols()
{
    return ExchangeRoutines::LoadCurrencySymbols();
}

QStringList BankNames()
{
    return stringColumn(QStringLiteral("SELECT BNM FROM Banknames ORDER BY BNM ASC"), false);
}

QStringList BankAccountNames()
{
    return stringColumn(
        QStringLiteral("SELECT ANS FROM Accounts WHERE (AWN = ?) AND (ATI = 1) ORDER BY ANS ASC"), true);
}

QDate DialogDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 10)
        return QDate();
    const QDate date = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && date > QDate(1899, 12, 30) ? date : QDate();
}

bool IsValidDialogDate(const QString &text)
{
    return DialogDate(text).isValid();
}

// ---- Cash wallet ---------------------------------------------------------------------------------

Marks CashAccountMarks(const CashAccountForm &form, bool valueTab)
{
    Marks marks;
    if (cleaned(form.name).isEmpty())
        marks << QStringLiteral("ANS");
    if (valueTab) {
        if (form.currency.trimmed().isEmpty())
            marks << QStringLiteral("ACR");
        if (!IsValidDialogDate(form.date))
            marks << QStringLiteral("DDT");
    }
    return marks;
}

bool ConfirmCashAccountForm(CashAccountForm &form, bool valueTab)
{
    if (!CashAccountMarks(form, valueTab).isEmpty())
        return refuseMarks();
    cleanHolderName(form.name);
    form.comment = form.comment.trimmed();
    form.currency = form.currency.trimmed();
    return true;
}

// ---- Bank account --------------------------------------------------------------------------------

Marks BankAccountMarks(const BankAccountForm &form, bool valueTab)
{
    Marks marks;
    if (cleaned(form.name).isEmpty())
        marks << QStringLiteral("ANS");
    if (cleaned(form.bank).isEmpty())
        marks << QStringLiteral("ABN");
    if (valueTab && cleaned(form.currency).isEmpty())
        marks << QStringLiteral("ACR");
    if (form.debitLimit.isNegative())
        marks << QStringLiteral("ADV");
    if (form.creditLimit.isNegative())
        marks << QStringLiteral("ACV");
    if (form.sameBankPercent < 0)
        marks << QStringLiteral("ATNOC");
    if (form.sameBankMinimum.isNegative())
        marks << QStringLiteral("ATNOH");
    if (form.otherBankPercent < 0)
        marks << QStringLiteral("ATFOC");
    if (form.otherBankMinimum.isNegative())
        marks << QStringLiteral("ATFOH");
    if (form.cashOutPercent < 0)
        marks << QStringLiteral("ASNOC");
    if (form.cashOutMinimum.isNegative())
        marks << QStringLiteral("ASNOH");
    if (valueTab && !IsValidDialogDate(form.date))
        marks << QStringLiteral("DDT");
    return marks;
}

bool ConfirmBankAccountForm(BankAccountForm &form, bool valueTab)
{
    // The limits' marks are shown but do not stop the confirmation.
    Marks marks = BankAccountMarks(form, valueTab);
    marks.removeAll(QStringLiteral("ADV"));
    marks.removeAll(QStringLiteral("ACV"));
    if (!marks.isEmpty())
        return refuseMarks();
    cleanHolderName(form.name);
    form.number = cleaned(form.number);
    form.bank = cleaned(form.bank);
    form.branch = cleaned(form.branch);
    form.comment = cleaned(form.comment);
    form.currency = cleaned(form.currency);
    return true;
}

// ---- Payment card --------------------------------------------------------------------------------

QStringList PaycardTypeTexts()
{
    return {QStringLiteral("debetu konta"), QStringLiteral("kredytu konta")};
}

QStringList SettlementIntervalTexts()
{
    return {QStringLiteral("Bieżąca"), QStringLiteral("Cotygodniowa"), QStringLiteral("Comiesięczna")};
}

int PaycardTypeCode(const QString &text)
{
    return int(PaycardTypeTexts().indexOf(text.trimmed()));
}

int SettlementIntervalCode(const QString &text)
{
    static const int codes[] = {0, 7, 30};
    const QStringList texts = SettlementIntervalTexts();
    for (int i = 0; i < texts.size(); ++i)
        if (texts.at(i).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return codes[i];
    return -1;
}

QString PaycardTypeText(int code)
{
    const QStringList texts = PaycardTypeTexts();
    return code >= 0 && code < texts.size() ? texts.at(code) : QString();
}

QString SettlementIntervalText(int code)
{
    const QStringList texts = SettlementIntervalTexts();
    switch (code) {
    case 0:
        return texts.at(0);
    case 7:
        return texts.at(1);
    case 30:
        return texts.at(2);
    default:
        return QString();
    }
}

QString CardNumberVerdict(const QString &number)
{
    if (number.trimmed().isEmpty())
        return kNoCardNumberNeeded;
    QString verdict;
    CheckCardNumber(number.trimmed(), verdict);
    return verdict;
}

Marks PaycardMarks(const PaycardForm &form, const QStringList &accountNames)
{
    Marks marks;
    if (cleaned(form.name).isEmpty())
        marks << QStringLiteral("CNM");
    if (!accountNames.contains(form.account.trimmed()))
        marks << QStringLiteral("CAI");
    if (PaycardTypeCode(form.typeText) < 0)
        marks << QStringLiteral("CTP");
    if (!IsValidDialogDate(form.date))
        marks << QStringLiteral("CRD");
    if (SettlementIntervalCode(form.intervalText) < 0)
        marks << QStringLiteral("CRI");
    if (form.dailyLimit.isNegative())
        marks << QStringLiteral("CDL");
    if (form.monthlyLimit.isNegative())
        marks << QStringLiteral("CML");
    return marks;
}

bool ConfirmPaycardForm(PaycardForm &form, const QStringList &accountNames)
{
    if (!PaycardMarks(form, accountNames).isEmpty())
        return refuseMarks();
    cleanHolderName(form.name);
    form.number = form.number.trimmed();
    form.typeText = form.typeText.trimmed();
    form.account = form.account.trimmed();
    form.comment = form.comment.trimmed();
    form.intervalText = form.intervalText.trimmed();
    form.type = PaycardTypeCode(form.typeText);
    form.interval = SettlementIntervalCode(form.intervalText);
    const int id = accountIdByName(form.account);
    if (id < 0)
        return false;
    form.accountId = id;
    return true;
}

void ReportNoCardAccount()
{
    ShowMessageDialog(
        QStringLiteral("Brak konta"),
        QStringLiteral("Nie posiadasz żadnych kont do powiązania z tą kartą. Cofnij się do widoku kont "
                       "i dodaj konto bankowe."),
        mkMessage);
}

// ---- Investment account --------------------------------------------------------------------------

Marks ExchangeMarks(const ExchangeForm &form)
{
    Marks marks;
    if (cleaned(form.name).isEmpty())
        marks << QStringLiteral("ENM");
    if (form.account.trimmed().isEmpty())
        marks << QStringLiteral("EAI");
    return marks;
}

bool ConfirmExchangeForm(ExchangeForm &form)
{
    if (!ExchangeMarks(form).isEmpty())
        return refuseMarks();
    cleanHolderName(form.name);
    form.number = form.number.trimmed();
    form.account = form.account.trimmed();
    form.comment = form.comment.trimmed();
    const int id = accountIdByName(form.account);
    if (id < 0)
        return false;
    form.accountId = id == 0 ? -1 : id;
    return true;
}

// ---- Saving a new holder -------------------------------------------------------------------------

Money OpeningFactor(const QString &currency, Money balance, bool *ok)
{
    if (ok)
        *ok = true;
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral(
        "SELECT CBV, CSV FROM CurrencyRates WHERE (CWN = ?) AND (UPPER(CNM) = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(currency.trimmed().toUpper());
    if (!q.exec()) {
        reportQuery(kInvalidTitle, kAccountsLocked, q);
        if (ok)
            *ok = false;
        return Money();
    }
    if (!q.next())
        return Money::fromUnits(1);
    if (balance.isNegative())
        return Money::fromRaw(q.value(0).toLongLong());
    if (balance > Money())
        return Money::fromRaw(q.value(1).toLongLong());
    return Money();
}

SaveOutcome SaveNewCashAccount(const CashAccountForm &form)
{
    SaveOutcome outcome;
    WriteLog(QStringLiteral("AccountCreateRoutines.SaveNewCashAccount(%1)").arg(form.name));
    TransactionGuard tx(App().db());
    if (!tx.ok()) {
        ShowInfoDialog(kQueryProblem, tx.message(), tx.details());
        return outcome;
    }
    QSqlQuery q(tx.db());
    const NameCheck check = checkName("Accounts", "AWN", "ANS", form.name, 0, q);
    if (check == NameCheck::Failed) {
        ShowMessageDialog(kInvalidTitle, kBadParameters, mkMessage);
        return outcome;
    }
    if (check == NameCheck::Used) {
        reportNameUsed();
        outcome.result = SaveResult::NameUsed;
        return outcome;
    }
    q.prepare(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ACS) VALUES (6, ?, ?, ?, ?)"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(form.name));
    q.addBindValue(AccountRoutines::StoredText(form.currency));
    q.addBindValue(AccountRoutines::StoredText(form.comment));
    if (!q.exec()) {
        ShowMessageDialog(kInvalidTitle, kBadParameters, mkMessage);
        return outcome;
    }
    const int id = int(SqlDialect::lastInsertId(tx.db(), q));
    return finishNewAccount(tx, id, form.currency, form.balance, DialogDate(form.date));
}

SaveOutcome SaveNewBankAccount(const BankAccountForm &form)
{
    SaveOutcome outcome;
    WriteLog(QStringLiteral("AccountCreateRoutines.SaveNewBankAccount(%1)").arg(form.name));
    TransactionGuard tx(App().db());
    if (!tx.ok()) {
        ShowInfoDialog(kQueryProblem, tx.message(), tx.details());
        return outcome;
    }
    QSqlQuery q(tx.db());
    const SaveResult named =
        checkNameToSave("Accounts", "AWN", "ANS", form.name, 0, q, QStringLiteral("Query failed"),
                        QStringLiteral("TAccounts.GetID failed."));
    if (named != SaveResult::Saved) {
        outcome.result = named;
        return outcome;
    }
    q.prepare(
        QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ABN, ABC, ADV, ACV, ASNIC, ASNIH, ASNOC, "
                       "ASNOH, ATNOC, ATNOH, ATFOC, ATFOH, ACS) "
                       "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(form.name));
    q.addBindValue(AccountRoutines::StoredText(form.currency));
    q.addBindValue(AccountRoutines::StoredText(AccountRoutines::JoinBankName(form.bank, form.branch)));
    q.addBindValue(AccountRoutines::StoredText(form.number));
    q.addBindValue(cents(form.debitLimit));
    q.addBindValue(cents(form.creditLimit));
    q.addBindValue(twoDecimals(form.cashInPercent));
    q.addBindValue(cents(form.cashInMinimum));
    q.addBindValue(twoDecimals(form.cashOutPercent));
    q.addBindValue(cents(form.cashOutMinimum));
    q.addBindValue(twoDecimals(form.sameBankPercent));
    q.addBindValue(cents(form.sameBankMinimum));
    q.addBindValue(twoDecimals(form.otherBankPercent));
    q.addBindValue(cents(form.otherBankMinimum));
    q.addBindValue(AccountRoutines::StoredText(form.comment));
    if (!q.exec()) {
        ShowMessageDialog(kInvalidTitle, kBadParameters, mkMessage);
        return outcome;
    }
    const int id = int(SqlDialect::lastInsertId(tx.db(), q));
    return finishNewAccount(tx, id, form.currency, form.balance, DialogDate(form.date));
}

namespace
{

void bindPaycard(QSqlQuery &q, const PaycardForm &form)
{
    q.addBindValue(StoredName(form.name));
    q.addBindValue(form.accountId);
    q.addBindValue(form.number);
    q.addBindValue(form.type < 0 ? 0 : form.type);
    q.addBindValue(form.dailyLimit.raw());
    q.addBindValue(form.monthlyLimit.raw());
    const QDate date = DialogDate(form.date);
    q.addBindValue(date.isValid() ? QVariant(DateToSQL(date)) : QVariant());
    q.addBindValue(form.interval < 0 ? 0 : form.interval);
    q.addBindValue(form.atmOwnPercent);
    q.addBindValue(form.atmOwnMinimum.raw());
    q.addBindValue(form.atmOtherPercent);
    q.addBindValue(form.atmOtherMinimum.raw());
    q.addBindValue(form.cashlessPercent);
    q.addBindValue(form.cashlessMinimum.raw());
    q.addBindValue(form.comment);
}

} // namespace

SaveOutcome SaveNewPaycard(const PaycardForm &form)
{
    SaveOutcome outcome;
    QSqlQuery q(App().db());
    const SaveResult named =
        checkNameToSave("Paycards", "CWN", "CNM", form.name, 0, q, kQueryProblem, kQueryFailed);
    if (named != SaveResult::Saved) {
        outcome.result = named;
        return outcome;
    }
    q.prepare(
        QStringLiteral("INSERT INTO Paycards (CWN, CNM, CAI, CNB, CTP, CDL, CML, CRD, CRI, CNOC, CNOH, CFOC, "
                       "CFOH, CEOC, CEOH, CCM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(App().profile);
    bindPaycard(q, form);
    if (!q.exec()) {
        reportQuery(kQueryProblem, kQueryFailed, q);
        return outcome;
    }
    outcome.result = SaveResult::Saved;
    outcome.id = int(SqlDialect::lastInsertId(App().db(), q));
    return outcome;
}

SaveOutcome SaveNewExchange(const ExchangeForm &form)
{
    SaveOutcome outcome;
    QSqlQuery q(App().db());
    const SaveResult named =
        checkNameToSave("Exchanges", "EWN", "ENM", form.name, 0, q, kQueryProblem, kQueryFailed);
    if (named != SaveResult::Saved) {
        outcome.result = named;
        return outcome;
    }
    q.prepare(QStringLiteral("INSERT INTO Exchanges (EWN, ENM, EAI, ENB, ECM) VALUES (?, ?, ?, ?, ?)"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(form.name));
    q.addBindValue(form.accountId);
    q.addBindValue(form.number);
    q.addBindValue(form.comment);
    if (!q.exec()) {
        reportQuery(kQueryProblem, kQueryFailed, q);
        return outcome;
    }
    outcome.result = SaveResult::Saved;
    outcome.id = int(SqlDialect::lastInsertId(App().db(), q));
    return outcome;
}

// ---- Changing a holder ---------------------------------------------------------------------------

bool ReadAccount(const QString &name, int &id, int &kind, BankAccountForm &form)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral(
        "SELECT ID, ATI, ANS, ACS, ACR, ABN, ABC, ADV, ACV, ASNIC, ASNIH, ASNOC, ASNOH, ATNOC, "
        "ATNOH, ATFOC, ATFOH FROM Accounts WHERE (AWN = ?) AND (ANS = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    if (!q.exec()) {
        reportQuery(
            kAccessProblem,
            QStringLiteral("Otworzenie wybranego konta jest niemożliwe. Upewnij się że konto nie zostało "
                           "usunięte."),
            q);
        return false;
    }
    if (!q.next())
        return false;
    const auto money = [&q](int column) { return Money::fromRaw(q.value(column).toLongLong()); };
    id = q.value(0).toInt();
    kind = q.value(1).toInt();
    form = BankAccountForm();
    form.name = q.value(2).toString();
    form.comment = q.value(3).toString();
    const QString currency = q.value(4).toString().trimmed();
    form.currency = currency.isEmpty() ? AccountRoutines::kBaseCurrency : currency;
    const AccountRoutines::BankName bank = AccountRoutines::SplitBankName(q.value(5).toString());
    form.bank = bank.bank;
    form.branch = bank.branch;
    form.number = q.value(6).toString();
    form.debitLimit = money(7);
    form.creditLimit = money(8);
    form.cashInPercent = q.value(9).toDouble();
    form.cashInMinimum = money(10);
    form.cashOutPercent = q.value(11).toDouble();
    form.cashOutMinimum = money(12);
    form.sameBankPercent = q.value(13).toDouble();
    form.sameBankMinimum = money(14);
    form.otherBankPercent = q.value(15).toDouble();
    form.otherBankMinimum = money(16);
    form.date.clear();
    return true;
}

SaveResult UpdateAccount(int id, int kind, const BankAccountForm &form)
{
    const QString saveFailed = QStringLiteral(
        "Zapisanie wybranego konta jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");
    QSqlQuery q(App().db());
    const SaveResult named =
        checkNameToSave("Accounts", "AWN", "ANS", form.name, id, q, kAccessProblem, saveFailed);
    if (named != SaveResult::Saved)
        return named;
    if (kind == AccountRoutines::akCashWallet) {
        q.prepare(QStringLiteral("UPDATE Accounts SET ANS = ?, ACS = ? WHERE (ID = ?) AND (AWN = ?)"));
        q.addBindValue(StoredName(form.name));
        q.addBindValue(form.comment);
    } else {
        q.prepare(
            QStringLiteral("UPDATE Accounts SET ANS = ?, ACS = ?, ABN = ?, ABC = ?, ADV = ?, ACV = ?, "
                           "ASNIC = ?, ASNIH = ?, ASNOC = ?, ASNOH = ?, ATNOC = ?, ATNOH = ?, ATFOC = ?, "
                           "ATFOH = ? WHERE (ID = ?) AND (AWN = ?)"));
        q.addBindValue(StoredName(form.name));
        q.addBindValue(form.comment);
        q.addBindValue(AccountRoutines::JoinBankName(form.bank, form.branch));
        q.addBindValue(form.number);
        q.addBindValue(form.debitLimit.raw());
        q.addBindValue(form.creditLimit.raw());
        q.addBindValue(form.cashInPercent);
        q.addBindValue(form.cashInMinimum.raw());
        q.addBindValue(form.cashOutPercent);
        q.addBindValue(form.cashOutMinimum.raw());
        q.addBindValue(form.sameBankPercent);
        q.addBindValue(form.sameBankMinimum.raw());
        q.addBindValue(form.otherBankPercent);
        q.addBindValue(form.otherBankMinimum.raw());
    }
    q.addBindValue(id);
    q.addBindValue(App().profile);
    if (!q.exec()) {
        reportQuery(kAccessProblem, saveFailed, q);
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

bool ReadPaycard(const QString &name, int &id, PaycardForm &form)
{
    QSqlQuery q(App().db());
    q.prepare(
        QStringLiteral("SELECT Paycards.ID, CNM, CAI, CNB, CTP, CDL, CML, CRD, CRI, CNOC, CNOH, CFOC, CFOH, "
                       "CEOC, CEOH, CCM, Accounts.ANS FROM Paycards LEFT JOIN Accounts ON "
                       "(Accounts.ID = Paycards.CAI) WHERE (CWN = ?) AND (CNM = ?) ORDER BY Paycards.ID"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    if (!q.exec()) {
        reportQuery(kAccessProblem, kCardsLocked, q);
        return false;
    }
    if (!q.next())
        return false;
    const auto money = [&q](int column) { return Money::fromRaw(q.value(column).toLongLong()); };
    id = q.value(0).toInt();
    form = PaycardForm();
    form.name = q.value(1).toString();
    form.accountId = q.value(2).toInt();
    form.number = q.value(3).toString();
    form.type = q.value(4).toInt();
    form.typeText = PaycardTypeText(form.type);
    form.dailyLimit = money(5);
    form.monthlyLimit = money(6);
    const QDate date = SQLToDate(q.value(7).toString());
    form.date = date.isValid() ? DateToSQL(date) : QString();
    form.interval = q.value(8).toInt();
    form.intervalText = SettlementIntervalText(form.interval);
    form.atmOwnPercent = q.value(9).toDouble();
    form.atmOwnMinimum = money(10);
    form.atmOtherPercent = q.value(11).toDouble();
    form.atmOtherMinimum = money(12);
    form.cashlessPercent = q.value(13).toDouble();
    form.cashlessMinimum = money(14);
    form.comment = q.value(15).toString();
    form.account = q.value(16).toString();
    return true;
}

SaveResult UpdatePaycard(int id, const PaycardForm &form)
{
    QSqlQuery q(App().db());
    const SaveResult named =
        checkNameToSave("Paycards", "CWN", "CNM", form.name, id, q, kAccessProblem, kCardsLocked);
    if (named != SaveResult::Saved)
        return named;
    q.prepare(
        QStringLiteral("UPDATE Paycards SET CNM = ?, CAI = ?, CNB = ?, CTP = ?, CDL = ?, CML = ?, CRD = ?, "
                       "CRI = ?, CNOC = ?, CNOH = ?, CFOC = ?, CFOH = ?, CEOC = ?, CEOH = ?, CCM = ? "
                       "WHERE (ID = ?) AND (CWN = ?)"));
    bindPaycard(q, form);
    q.addBindValue(id);
    q.addBindValue(App().profile);
    if (!q.exec()) {
        reportQuery(kAccessProblem, kCardsLocked, q);
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

namespace
{
const QString kExchangesLocked = QStringLiteral("Odczytanie kartoteki inwestycji jest niemożliwe. Odśwież "
                                                "notowania w celu automatycznego naprawienia problemu.");
}

bool ReadExchange(const QString &name, int &id, ExchangeForm &form)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral(
        "SELECT Exchanges.ID, ENM, EAI, ENB, ECM, Accounts.ANS FROM Exchanges LEFT JOIN Accounts "
        "ON (Accounts.ID = Exchanges.EAI) WHERE (EWN = ?) AND (ENM = ?) ORDER BY Exchanges.ID"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    if (!q.exec()) {
        reportQuery(kAccessProblem, kExchangesLocked, q);
        return false;
    }
    if (!q.next())
        return false;
    id = q.value(0).toInt();
    form = ExchangeForm();
    form.name = q.value(1).toString();
    form.accountId = q.value(2).toInt();
    form.number = q.value(3).toString();
    form.comment = q.value(4).toString();
    form.account = q.value(5).toString();
    return true;
}

SaveResult UpdateExchange(int id, const ExchangeForm &form)
{
    QSqlQuery q(App().db());
    const SaveResult named =
        checkNameToSave("Exchanges", "EWN", "ENM", form.name, id, q, kAccessProblem, kExchangesLocked);
    if (named != SaveResult::Saved)
        return named;
    q.prepare(QStringLiteral(
        "UPDATE Exchanges SET ENM = ?, EAI = ?, ENB = ?, ECM = ? WHERE (ID = ?) AND (EWN = ?)"));
    q.addBindValue(StoredName(form.name));
    q.addBindValue(form.accountId);
    q.addBindValue(form.number);
    q.addBindValue(form.comment);
    q.addBindValue(id);
    q.addBindValue(App().profile);
    if (!q.exec()) {
        reportQuery(kAccessProblem, kExchangesLocked, q);
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

} // namespace AccountCreateRoutines
