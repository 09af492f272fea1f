#include "account_view_routines.h"

#include "account_routines.h"
#include "accounts.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "datastore/app_context.h"
#include "datastore/ledger/document_store.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace AccountViewRoutines
{

namespace
{

const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kAccountsLocked = QStringLiteral(
    "Otwarcie kartoteki kont jest niemożliwe. Sprawdź czy baza danych nie została zablokowana.");
const QString kCardsLocked = QStringLiteral(
    "Otworzenie tabeli kart bankowych jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");
const QString kInvalidAccount = QStringLiteral("Nieprawidłowe konto");
const QString kCashKind = QStringLiteral("budżet domowy");
const QString kBankKind = QStringLiteral("rachunek bankowy");

void reportQuery(const QString &title, const QString &text, const QSqlQuery &q)
{
    ShowInfoDialog(title, text, q.lastError().text(), q.lastQuery());
}

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString link(const QString &target, const QString &text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target, text);
}

// The HTML of an entry: the picture and the bold first line, the other lines, then the links.
QString entryHtml(const AccountViewEntry &entry, const QStringList &links)
{
    QString html = QStringLiteral("<:%1:>").arg(entry.id);
    html += QStringLiteral("<p><img src=\"idx:%1\">&nbsp;<b>%2</b></p>")
                .arg(entry.picture)
                .arg(esc(entry.lines.value(0)));
    for (int i = 1; i < entry.lines.size(); ++i)
        if (!entry.lines.at(i).isEmpty())
            html += QStringLiteral("<p>%1</p>").arg(esc(entry.lines.at(i)));
    if (!links.isEmpty())
        html += QStringLiteral("<p>") + links.join(QStringLiteral(" &nbsp; ")) + QStringLiteral("</p>");
    return html;
}

QString defaultMarkText(const QString &name, bool isDefault)
{
    return isDefault ? name + QStringLiteral(" (domyślne)") : name;
}

} // namespace

QString AccountOrderHeader(AccountOrder order)
{
    return order == AccountOrder::ByType ? QStringLiteral("Płatności sortowane według rodzaju")
                                         : QStringLiteral("Płatności sortowane według nazwy");
}

Money AvailableFunds(const Money &balance, const Money &debitLimit, const Money &creditLimit)
{
    return balance + std::max(debitLimit, creditLimit);
}

QString AccountMoneyText(const Money &value, const QString &currency)
{
    const QString code = currency.trimmed();
    return CurrencyToText(value, code.isEmpty() ? AccountRoutines::kBaseCurrency : code);
}

HolderKind KeyKind(const QString &key)
{
    if (key.isEmpty() || key == kPlaceholderKey)
        return HolderKind::None;
    const QString letter = key.left(1).toUpper();
    if (letter == kKindAccount)
        return HolderKind::Account;
    if (letter == kKindPaycard)
        return HolderKind::Paycard;
    if (letter == kKindExchange)
        return HolderKind::Exchange;
    return HolderKind::None;
}

QString KeyName(const QString &key)
{
    return key.mid(1);
}

AccountViewList LoadAccountView(AccountOrder order, const QDate &today)
{
    AccountViewList list;
    list.header = AccountOrderHeader(order);
    const bool byType = order == AccountOrder::ByType;
    QSqlDatabase db = App().db();

    // 1. Accounts, joined to their kind (an account of an unknown kind is not listed).
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Accounts.ID, Accounts.ANS, Accounts.ADF, Accounts.ABN, Accounts.ABC, "
                             "Accounts.ACR, Accounts.ADV, Accounts.ACV, AccountTypes.ANS AS KindName "
                             "FROM Accounts, AccountTypes WHERE (Accounts.ATI = AccountTypes.ID) AND "
                             "(Accounts.AWN = ?) ORDER BY %1")
                  .arg(byType ? QStringLiteral("Accounts.ATI, ") +
                                    SqlDialect::textOrder(db, QStringLiteral("Accounts.ANS"))
                              : SqlDialect::textOrder(db, QStringLiteral("Accounts.ANS"))));
    q.addBindValue(App().profile);
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        list.ok = false;
        return list;
    }
    while (q.next()) {
        AccountViewEntry e;
        e.id = q.value(0).toInt();
        const QString name = q.value(1).toString();
        const bool isDefault = q.value(2).toInt() != 0;
        const QString currency = q.value(5).toString();
        const Money debit = Money::fromRaw(q.value(6).toLongLong());
        const Money credit = Money::fromRaw(q.value(7).toLongLong());
        const QString kind = q.value(8).toString();
        e.key = kKindAccount + name;
        e.kind = HolderKind::Account;
        e.picture = isDefault ? epDefaultAccount : epAccount;
        QString line2;
        if (kind.compare(kCashKind, Qt::CaseInsensitive) == 0)
            line2 = QStringLiteral("Pieniądze w postaci gotówki");
        else if (kind.compare(kBankKind, Qt::CaseInsensitive) == 0)
            line2 =
                q.value(3).toString() + QStringLiteral(" (") + q.value(4).toString() + QStringLiteral(")");
        const Money balance = AccountRoutines::GetAccountBalanceByID(e.id, today);
        e.balance = balance;
        e.available = AvailableFunds(balance, debit, credit);
        e.lines = {defaultMarkText(name, isDefault), line2,
                   QStringLiteral("Saldo: ") + AccountMoneyText(balance, currency),
                   QStringLiteral("Wolne: ") +
                       AccountMoneyText(AvailableFunds(balance, debit, credit), currency)};
        e.item =
            entryHtml(e, {link(QStringLiteral("account-balance"), QStringLiteral("koryguj saldo")),
                          link(QStringLiteral("account-import"), QStringLiteral("wczytaj transakcje")),
                          link(QStringLiteral("account=%1").arg(e.id), QStringLiteral("pokaż płatności"))});
        list.entries << e;
        list.hasAccounts = true;
    }
    if (!list.hasAccounts) {
        AccountViewEntry e;
        e.key = kPlaceholderKey;
        e.picture = epEmpty;
        e.lines = {QStringLiteral("Nie zdefiniowano żadnych kont"),
                   QStringLiteral("Kliknij polecenie aby utworzyć nowe konto.")};
        e.item =
            QStringLiteral("<:-1:><p><img src=\"idx:%1\">&nbsp;<b>%2</b></p><p>Kliknij %3 aby utworzyć nowe "
                           "konto.</p>")
                .arg(epEmpty)
                .arg(e.lines.at(0), link(QStringLiteral("account-create"), QStringLiteral("polecenie")));
        list.entries << e;
    }

    // 2. Payment cards.
    q.prepare(QStringLiteral("SELECT ID, CNM, CTP, CNB FROM Paycards WHERE (CWN = ?) ORDER BY %1")
                  .arg(byType ? QStringLiteral("CTP, ") + SqlDialect::textOrder(db, QStringLiteral("CNM"))
                              : SqlDialect::textOrder(db, QStringLiteral("CNM"))));
    q.addBindValue(App().profile);
    if (!q.exec()) {
        reportQuery(kQueryProblem, kCardsLocked, q);
        list.ok = false;
        return list;
    }
    while (q.next()) {
        AccountViewEntry e;
        e.id = q.value(0).toInt();
        const QString name = q.value(1).toString();
        e.key = kKindPaycard + name;
        e.kind = HolderKind::Paycard;
        e.picture = epPaycard;
        const QString number = q.value(3).toString();
        e.lines = {name,
                   q.value(2).toInt() == AccountRoutines::ctCredit
                       ? QStringLiteral("karta bankowa: kredytowa / płatnicza ")
                       : QStringLiteral("karta bankowa: debetowa / płatnicza "),
                   number.isEmpty() ? QString() : QStringLiteral("(") + number + QStringLiteral(")"),
                   QString()};
        e.item =
            entryHtml(e, {link(QStringLiteral("paycard=%1").arg(e.id), QStringLiteral("pokaż płatności"))});
        list.entries << e;
    }

    // 3. Investment accounts, valued on today.
    q.prepare(QStringLiteral("SELECT ID, ENM, ENB FROM Exchanges WHERE (EWN = ?) ORDER BY %1")
                  .arg(byType ? QStringLiteral("EAI, ") + SqlDialect::textOrder(db, QStringLiteral("ENM"))
                              : SqlDialect::textOrder(db, QStringLiteral("ENM"))));
    q.addBindValue(App().profile);
    if (!q.exec()) {
        reportQuery(
            kQueryProblem,
            QStringLiteral("Odczytanie kartoteki inwestycji jest niemożliwe. Odśwież notowania w celu "
                           "automatycznego naprawienia problemu."),
            q);
        list.ok = false;
        return list;
    }
    struct Row {
        int id;
        QString name;
        QString number;
    };
    QList<Row> exchanges;
    while (q.next())
        exchanges.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    for (const Row &r : exchanges) {
        AccountViewEntry e;
        e.id = r.id;
        e.key = kKindExchange + r.name;
        e.kind = HolderKind::Exchange;
        e.picture = epExchange;
        const Money value = AccountRoutines::GetExchangeValue(r.name, today);
        if (value > Money())
            e.balance = value;
        e.lines = {r.name, QStringLiteral("rachunek inwestycyjny "),
                   QStringLiteral("Saldo: ") +
                       (value > Money() ? AccountMoneyText(value, QString()) : QStringLiteral("nieaktualne")),
                   r.number.isEmpty() ? QString() : QStringLiteral("(") + r.number + QStringLiteral(")")};
        e.item =
            entryHtml(e, {link(QStringLiteral("exchange=%1").arg(e.id), QStringLiteral("pokaż transakcje")),
                          link(QStringLiteral("stock=%1").arg(e.id), QStringLiteral("pokaż portfel"))});
        list.entries << e;
    }
    return list;
}

MonthRange SelectedMonth(const QDate &today)
{
    if (App().intervalFirst.isValid() && App().intervalLast.isValid())
        return {App().intervalFirst, App().intervalLast};
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

// ---- Balance chart ---------------------------------------------------------------------------------

int FindAccountID(const QString &name)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ANS = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(AccountRoutines::StoredName(name));
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return 0;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

QList<BalancePoint> AccountBalanceChart(int accountId, const QDate &first, const QDate &last)
{
    QList<BalancePoint> points;
    if (accountId < 1 || !first.isValid() || !last.isValid() || last < first)
        return points;
    // The opening value: every paid part dated before the month.
    Money running = AccountRoutines::GetAccountBalanceByID(accountId, first.addDays(-1));
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT DDT, DPD FROM Documents WHERE (DWN = ?) AND (DAI = ?) AND (DDT >= ?) AND "
                       "(DDT <= ?) ORDER BY DDT ASC"));
    q.addBindValue(App().profile);
    q.addBindValue(accountId);
    q.addBindValue(DateToSQL(first));
    q.addBindValue(DateToSQL(last));
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return points;
    }
    for (QDate d = first; d <= last; d = d.addDays(1))
        points.append({d, QStringLiteral("%1-%2-%3").arg(d.day()).arg(d.month()).arg(d.year()), Money()});
    // Each day carries the running value after its own documents.
    int day = 0;
    while (q.next()) {
        const QDate date = SQLToDate(q.value(0).toString());
        if (!date.isValid())
            continue;
        const int index = int(first.daysTo(date));
        for (; day < index && day < points.size(); ++day)
            points[day].value = running;
        running += Money::fromRaw(q.value(1).toLongLong());
    }
    for (; day < points.size(); ++day)
        points[day].value = running;
    return points;
}

// ---- Default mark ----------------------------------------------------------------------------------

bool SetDefaultFromEntry(const QString &key)
{
    if (KeyKind(key) != HolderKind::Account) {
        ShowMessageDialog(
            kInvalidAccount,
            QStringLiteral("Ustawienie konta jako domyślne możliwe jest jedynie dla rachunków bankowych."),
            mkMessage);
        return false;
    }
    const QString name = KeyName(key);
    const QString problem = QStringLiteral("Problem indeksu");
    TransactionGuard tx(App().db());
    if (!tx.ok()) {
        ShowInfoDialog(problem, tx.message(), tx.details());
        return false;
    }
    // Both updates or neither: a failure of the second must not leave the profile without its default.
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("UPDATE Accounts SET ADF = 0 WHERE (AWN = ?)"));
    q.addBindValue(App().profile);
    WriteLog(QStringLiteral("TfraAccount.popAccountDefaultClick: unset default flag on all accounts: ") +
             q.lastQuery());
    if (!q.exec()) {
        reportQuery(problem, kAccountsLocked, q);
        return false;
    }
    q.prepare(QStringLiteral("UPDATE Accounts SET ADF = 1 WHERE (AWN = ?) AND (ANS = ?)"));
    q.addBindValue(App().profile);
    q.addBindValue(AccountRoutines::StoredName(name));
    WriteLog(
        QStringLiteral("TfraAccount.popAccountDefaultClick: set default flag on the selected account: ") +
        q.lastQuery());
    if (!q.exec()) {
        reportQuery(problem, kAccountsLocked, q);
        return false;
    }
    // A name no account has would leave the profile without a default: nothing changes then.
    if (q.numRowsAffected() < 1) {
        ShowMessageDialog(kInvalidAccount, QStringLiteral("Nie odnaleziono konta \"%1\".").arg(name),
                          mkMessage);
        return false;
    }
    if (!tx.commit()) {
        ShowInfoDialog(problem, kAccountsLocked, tx.details());
        return false;
    }
    ShowMessageDialog(
        QStringLiteral("Konto domyślne"),
        QStringLiteral("Ustawiono konto \"%1\" jako domyślne konto w programie. Wszystkie płatności "
                       "wprowadzane za pomocą poleceń: \"Dostałem pieniądze\" i \"Wydałem pieniądze\" "
                       "zostaną zarejestrowane dla domyślnego konta w programie.")
            .arg(name),
        mkInformation);
    return true;
}

// ---- Delete cascade --------------------------------------------------------------------------------

namespace
{

struct Step {
    QString sql;
    QString failure;
};

// Runs the statements (each bound to the profile and the id) in the open transaction.
bool runSteps(QSqlDatabase db, const QList<Step> &steps, int id)
{
    QSqlQuery q(db);
    for (const Step &s : steps) {
        q.prepare(s.sql);
        q.addBindValue(App().profile);
        q.addBindValue(id);
        if (!q.exec()) {
            reportQuery(kQueryProblem, s.failure, q);
            return false;
        }
    }
    return true;
}

// The profile's row of that name in a holder table; -1 when there is none, -2 on a failure.
int holderID(QSqlDatabase db, const QString &table, const QString &owner, const QString &nameColumn,
             const QString &name, const QString &failure)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ID FROM %1 WHERE (%2 = ?) AND (%3 = ?) ORDER BY ID")
                  .arg(table, owner, nameColumn));
    q.addBindValue(App().profile);
    q.addBindValue(AccountRoutines::StoredName(name));
    if (!q.exec()) {
        reportQuery(kQueryProblem, failure, q);
        return -2;
    }
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

int FindHolderID(const QString &key)
{
    QSqlDatabase db = App().db();
    int id = -1;
    switch (KeyKind(key)) {
    case HolderKind::Account:
        id = holderID(db, QStringLiteral("Accounts"), QStringLiteral("AWN"), QStringLiteral("ANS"),
                      KeyName(key), kAccountsLocked);
        break;
    case HolderKind::Paycard:
        id = holderID(db, QStringLiteral("Paycards"), QStringLiteral("CWN"), QStringLiteral("CNM"),
                      KeyName(key), kCardsLocked);
        break;
    case HolderKind::Exchange:
        id = holderID(db, QStringLiteral("Exchanges"), QStringLiteral("EWN"), QStringLiteral("ENM"),
                      KeyName(key), kAccountsLocked);
        break;
    case HolderKind::None:
        return 0;
    }
    return id == -2 ? -1 : qMax(id, 0);
}

bool DeleteHolder(const QString &key)
{
    const HolderKind kind = KeyKind(key);
    const QString name = KeyName(key);
    const QString restrictsLocked = QStringLiteral("Odczytanie kartoteki ograniczeń jest niemożliwe. Upewnij "
                                                   "się że baza danych nie została zablokowana.");
    const QString documentsLocked = QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij "
                                                   "się że baza danych nie została zablokowana.");
    const QString exchangesLocked = QStringLiteral("Odczytanie kartoteki inwestycji jest niemożliwe. Odśwież "
                                                   "notowania w celu automatycznego naprawienia "
                                                   "problemu.");

    QString table, owner, nameColumn, failure;
    QList<Step> steps;
    switch (kind) {
    case HolderKind::Account:
        table = QStringLiteral("Accounts"), owner = QStringLiteral("AWN"), nameColumn = QStringLiteral("ANS");
        failure = kAccountsLocked;
        steps = {
            {QStringLiteral("DELETE FROM Accounts WHERE (AWN = ?) AND (ID = ?)"), kAccountsLocked},
            {QStringLiteral("DELETE FROM Paycards WHERE (CWN = ?) AND (CAI = ?)"),
             QStringLiteral("Usunięcie powiązanych kart bankowych jest niemożliwe.")},
            {QStringLiteral("DELETE FROM Restricts WHERE (RWN = ?) AND (RTP = 'AC') AND (RID = ?)"),
             restrictsLocked},
            {QStringLiteral("DELETE FROM Schedules WHERE (SWN = ?) AND (SAC = ?)"), restrictsLocked},
            {QStringLiteral("DELETE FROM Documents WHERE (DWN = ?) AND (DAI = ?)"), documentsLocked},
            {QStringLiteral("DELETE FROM AccountMonths WHERE (AMWN = ?) AND (AMAI = ?)"), documentsLocked},
        };
        break;
    case HolderKind::Paycard:
        table = QStringLiteral("Paycards"), owner = QStringLiteral("CWN"), nameColumn = QStringLiteral("CNM");
        failure = kCardsLocked;
        steps = {
            {QStringLiteral("DELETE FROM Paycards WHERE (CWN = ?) AND (ID = ?)"), kCardsLocked},
            {QStringLiteral("DELETE FROM Documents WHERE (DWN = ?) AND (DPI = ?)"), documentsLocked},
        };
        break;
    case HolderKind::Exchange:
        table = QStringLiteral("Exchanges"), owner = QStringLiteral("EWN"),
        nameColumn = QStringLiteral("ENM");
        failure = exchangesLocked;
        steps = {
            {QStringLiteral("DELETE FROM Exchanges WHERE (EWN = ?) AND (ID = ?)"), exchangesLocked},
            {QStringLiteral("DELETE FROM ExchangeStocks WHERE (SWN = ?) AND (SEI = ?)"), exchangesLocked},
            {QStringLiteral("DELETE FROM ExchangeFunds WHERE (FWN = ?) AND (FEI = ?)"), exchangesLocked},
        };
        break;
    case HolderKind::None:
        return false;
    }

    TransactionGuard tx(App().db());
    if (!tx.ok()) {
        ShowInfoDialog(kQueryProblem, tx.message(), tx.details());
        return false;
    }
    const int id = holderID(tx.db(), table, owner, nameColumn, name, failure);
    if (id < 0)
        return false;
    WriteLog(QStringLiteral("TfraAccount.btnDeleteClick: deleting %1 %2").arg(table).arg(id));
    if (!runSteps(tx.db(), steps, id))
        return false; // the guard rolls every step back
    if (!tx.commit()) {
        ShowInfoDialog(kQueryProblem, failure, tx.details());
        return false;
    }
    return true;
}

bool DeleteSelectedHolder(const QString &key)
{
    return ConfirmHolderDelete(key) && DeleteHolder(key);
}

bool ConfirmHolderDelete(const QString &key)
{
    const QString title = QStringLiteral("Usuwanie konta");
    QString question;
    switch (KeyKind(key)) {
    case HolderKind::Account:
        question =
            QStringLiteral("Czy chcesz usunąć zaznaczone konto?\r\n\r\nUsunięcie konta spowoduje usunięcie "
                           "wszystkich płatności powiązanych z kontem.");
        break;
    case HolderKind::Paycard:
        question =
            QStringLiteral("Czy chcesz usunąć zaznaczoną kartę bankową?\r\n\r\nUsunięcie karty bankowej "
                           "spowoduje usunięcie wszystkich płatności powiązanych z usuwaną kartą bankową.");
        break;
    case HolderKind::Exchange:
        question = QStringLiteral(
            "Czy chcesz usunąć zaznaczony rachunek bankowy\r\n\r\nUsunięcie rachunku bankowego "
            "spowoduje usunięcie wszystkich płatności powiązanych z rachunkiem.");
        break;
    case HolderKind::None:
        ShowMessageDialog(kInvalidAccount, QStringLiteral("Nie zaznaczono żadnego konta do usunięcia."),
                          mkMessage);
        return false;
    }
    return ShowMessageDialog(title, question, mkQuestion) == mrYes;
}

// ---- Balance history and correction ----------------------------------------------------------------

int BalanceAccountID(const QString &key)
{
    const QString name = KeyName(key);
    WriteLog(QStringLiteral("TfraAccount.btnBalanceClick GetSelectedName=") + name);
    const int id = KeyKind(key) == HolderKind::Account ? FindAccountID(name) : 0;
    if (id <= 0)
        ShowMessageDialog(kInvalidAccount,
                          QStringLiteral("Nie zaznaczono żadnego konta do skorygowania salda."), mkMessage);
    return qMax(id, 0);
}

QList<BalanceRow> LoadAccountBalances(int accountId, const QDate &first, const QDate &last, bool *ok)
{
    WriteLog(QStringLiteral("TfrmAccountBalances.RefreshDocuments begin"));
    QList<BalanceRow> rows;
    if (ok)
        *ok = true;
    QSqlQuery q(App().db());
    q.prepare(
        QStringLiteral("SELECT ID, DDT, DNM, DVL FROM Documents WHERE (DWN = ?) AND (DAI = ?) AND (DCT = -1) "
                       "AND (DCN = -1) AND (DDT >= ?) AND (DDT <= ?) ORDER BY DDT, ID"));
    q.addBindValue(App().profile);
    q.addBindValue(accountId);
    q.addBindValue(DateToSQL(first));
    q.addBindValue(DateToSQL(last));
    WriteLog(QStringLiteral("TfrmAccountBalances.RefreshDocuments query") + q.lastQuery());
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        if (ok)
            *ok = false;
        return rows;
    }
    while (q.next()) {
        BalanceRow r;
        r.BalanceID = q.value(0).toInt();
        r.BalanceDate = SQLToDate(q.value(1).toString());
        r.BalanceName = q.value(2).toString();
        r.BalanceAmount = Money::fromRaw(q.value(3).toLongLong());
        rows << r;
    }
    for (BalanceRow &r : rows)
        r.BalanceValue = AccountRoutines::GetAccountBalanceByID(accountId, r.BalanceDate);
    return rows;
}

CorrectionResult CorrectAccountBalance(int accountId, const QDate &date, const Money &balance)
{
    CorrectionResult result;
    const QString title = QStringLiteral("Korekta salda");
    if (!date.isValid()) {
        ShowMessageDialog(title, QStringLiteral("Wprowadź prawidłową datę korekty salda (RRRR-MM-DD)."),
                          mkMessage);
        return result;
    }
    TransactionGuard tx(App().db());
    if (!tx.ok()) {
        ShowInfoDialog(title, tx.message(), tx.details());
        return result;
    }
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ID = ?)"));
    q.addBindValue(App().profile);
    q.addBindValue(accountId);
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return result;
    }
    if (!q.next()) {
        ShowMessageDialog(kInvalidAccount,
                          QStringLiteral("Nie zaznaczono żadnego konta do skorygowania salda."), mkMessage);
        return result;
    }
    // Read under the write lock, so the difference still holds when it is booked.
    result.before = AccountRoutines::GetAccountBalanceByID(accountId, date);
    result.difference = balance - result.before;
    if (result.difference.isZero()) {
        result.ok = true;
        return result;
    }
    Ledger::DocumentRow row = Ledger::SettledDocument(App().profile, accountId, kCorrectionName, date,
                                                      result.difference, Ledger::DocumentOrigin::Correction);
    Ledger::DocumentStore store(tx);
    const Ledger::StoreResult written = store.insert(row);
    if (!written.ok()) {
        ShowInfoDialog(
            QStringLiteral("Problem zapisywania"),
            QStringLiteral("Zapisanie korekty salda jest niemożliwe. Upewnij się że baza danych nie została "
                           "zablokowana."),
            written.engineError.isEmpty() ? written.message : written.engineError, written.statement);
        return result;
    }
    result.documentId = int(row.id);
    if (!tx.commit()) {
        ShowInfoDialog(QStringLiteral("Problem zapisywania"), kAccountsLocked, tx.details());
        result.documentId = 0;
        return result;
    }
    WriteLog(QStringLiteral("TfrmAccountBalances: balance of account %1 on %2 corrected by %3")
                 .arg(accountId)
                 .arg(DateToSQL(date), result.difference.toDecimalText()));
    result.ok = true;
    return result;
}

// ---- Statement import ------------------------------------------------------------------------------

int ChooseImportFormat(const QString &bank, const QString &number)
{
    QString digits = number;
    digits.remove(u' ');
    const QString middle = digits.mid(2, 8);
    const QString lower = bank.toLower();
    for (const char *name : {"BPH", "Bank BPH", "Bank Przemysłowo - Handlowy", "Bank Przemyslowo - Handlowy",
                             "Bank Przemysłowo-Handlowy", "Bank Przemyslowo-Handlowy"})
        if (bank.contains(QString::fromUtf8(name)))
            return 1;
    if (middle == QLatin1String("10205558") || lower.contains(QStringLiteral("inteligo")))
        return 2;
    // The bank writes its name "mBank": any letter case is the same bank.
    if (middle == QLatin1String("11402004") || lower.contains(QStringLiteral("mbank")))
        return 4;
    if (lower.contains(QStringLiteral("pekao")) ||
        lower.contains(QStringLiteral("powszechna kasa oszczędności")))
        return 3;
    // A bank whose statements the user names by their standard: ISO 20022 camt.053.
    if (lower.contains(QStringLiteral("camt")) || lower.contains(QStringLiteral("iso 20022")))
        return 5;
    return 0;
}

bool ChooseEntryImportFormat(const QString &key, ImportChoice &choice)
{
    QString bank, number;
    if (!key.isEmpty()) {
        if (KeyKind(key) != HolderKind::Account) {
            ShowMessageDialog(
                QStringLiteral("Importowanie wyciągów bankowych"),
                QStringLiteral("Funkcjonalność importowania wyciągów dostępna jest wyłącznie dla "
                               "rachunków bankowych."),
                mkMessage);
            return false;
        }
        bank = AccountRoutines::GetAccountBankName(KeyName(key));
        number = AccountRoutines::GetAccountNumber(KeyName(key));
    }
    WriteLog(QStringLiteral("ShowAccountImportInterface: Using account name: ") + key +
             QStringLiteral(", company: ") + bank + QStringLiteral(", number:") + number);
    choice.code = ChooseImportFormat(bank, number);
    switch (choice.code) {
    case 1:
        choice.routine = QStringLiteral("ImportAccountBPH");
        break;
    case 2:
        choice.routine = QStringLiteral("ImportAccountInteligo");
        break;
    case 4:
        choice.routine = QStringLiteral("ImportAccountMBank");
        break;
    case 3:
        choice.routine = QStringLiteral("ImportAccountPEKAO");
        break;
    case 5:
        choice.routine = QStringLiteral("ImportAccount");
        WriteLog(QStringLiteral("ShowAccountImportInterface: Using ImportAccount (CAMT053)"));
        return true;
    default:
        choice.routine = QStringLiteral("ImportAccount");
        WriteLog(QStringLiteral("ShowAccountImportInterface: Using ImportAccount (unknown)"));
        return true;
    }
    WriteLog(QStringLiteral("ShowAccountImportInterface: Using ") + choice.routine);
    return true;
}

bool ShowAccountImportInterface(const QString &key)
{
    ImportChoice choice;
    if (!ChooseEntryImportFormat(key, choice))
        return false;
    switch (choice.code) {
    case 1:
        return AccountRoutines::ImportAccountBPH(key);
    case 2:
        return AccountRoutines::ImportAccountInteligo(key);
    case 4:
        return AccountRoutines::ImportAccountMBank(key);
    case 3:
        return AccountRoutines::ImportAccountPEKAO(key);
    case 5:
        return AccountRoutines::ImportAccount(key, 5);
    default:
        // No account and no preselected format.
        return AccountRoutines::ImportAccount(QStringLiteral("Unknown"), 0);
    }
}

bool ImportFromEntry(const QString &key)
{
    TAccounts accounts(App().db());
    accounts.profile = App().profile;
    if (accounts.GetCountByType(AccountRoutines::akBankAccount) <= 0) {
        ShowMessageDialog(
            QStringLiteral("Brak rachunków bankowych"),
            QStringLiteral("Nie zdefiniowano żadnych rachunków bankowych w programie. Wczytywanie "
                           "wyciągów bankowych możliwe jest jedynie dla rachunków bankowych."),
            mkMessage);
        return false;
    }
    return ShowAccountImportInterface(key);
}

// ---- Payments browser ------------------------------------------------------------------------------

bool ParseHolderLink(const QString &target, QString &kind, int &id)
{
    const qsizetype eq = target.indexOf(u'=');
    if (eq <= 0)
        return false;
    const QString k = target.left(eq).toLower();
    if (k != QLatin1String("account") && k != QLatin1String("paycard") && k != QLatin1String("exchange") &&
        k != QLatin1String("stock"))
        return false;
    bool ok = false;
    const int n = target.mid(eq + 1).toInt(&ok);
    if (!ok)
        return false;
    kind = k;
    id = n;
    return true;
}

BrowseResult BrowseHolderPayments(const BrowseOptions &o)
{
    BrowseResult result;
    QSqlDatabase db = App().db();
    QSqlQuery q(db);

    // 1. The holder.
    WriteLog(QStringLiteral("frmAccountBrowse.RefreshDocuments: account lookup"));
    QString holderColumn; // the document column that ties a document to the holder
    if (o.holderKind == QLatin1String("account")) {
        q.prepare(QStringLiteral("SELECT ANS, ACR FROM Accounts WHERE (AWN = ?) AND (ID = ?)"));
        holderColumn = QStringLiteral("DAI");
    } else if (o.holderKind == QLatin1String("paycard")) {
        q.prepare(
            QStringLiteral("SELECT Paycards.CNM, Accounts.ACR FROM Paycards LEFT JOIN Accounts ON "
                           "(Accounts.ID = Paycards.CAI) WHERE (Paycards.CWN = ?) AND (Paycards.ID = ?)"));
        holderColumn = QStringLiteral("DPI");
    } else if (o.holderKind == QLatin1String("exchange")) {
        q.prepare(QStringLiteral("SELECT ENM, '' FROM Exchanges WHERE (EWN = ?) AND (ID = ?)"));
    } else {
        return result;
    }
    q.addBindValue(App().profile);
    q.addBindValue(o.holderId);
    const bool found = q.exec() && q.next();
    if (!found) {
        ShowInfoDialog(kQueryProblem, QStringLiteral("Odnalezienie badanego konta jest niemożliwe."),
                       QStringLiteral("Upewnij się że baza danych nie została zablokowana"), q.lastQuery());
        return result;
    }
    result.holderName = q.value(0).toString();
    result.currency = q.value(1).toString();

    QString holderWhere;
    if (holderColumn.isEmpty())
        holderWhere = QStringLiteral("(Documents.DNB LIKE '%EXCHANGE%')");
    else
        holderWhere = QStringLiteral("(Documents.%1 = ?)").arg(holderColumn);
    QString modeWhere;
    if (o.mode == BrowseMode::Incomes)
        modeWhere = QStringLiteral(" AND (Documents.DVL > 0)");
    else if (o.mode == BrowseMode::Expenses)
        modeWhere = QStringLiteral(" AND (Documents.DVL < 0)");
    const QString orderBy = o.order == BrowseOrder::ByName   ? QStringLiteral("Documents.DNM")
                            : o.order == BrowseOrder::ByDate ? QStringLiteral("Documents.DDT")
                                                             : QStringLiteral("Documents.DPD");
    auto bindCommon = [&](QSqlQuery &s) {
        s.addBindValue(App().profile);
        if (!holderColumn.isEmpty())
            s.addBindValue(o.holderId);
        s.addBindValue(DateToSQL(o.first));
        s.addBindValue(DateToSQL(o.last));
    };

    // 2. Payments, with their contact.
    q.prepare(QStringLiteral(
                  "SELECT Documents.ID, Documents.DDT, Categories.CNM, Documents.DNM, Contacts.CSN, "
                  "Documents.DVL, Documents.DPD FROM Documents INNER JOIN Contacts ON "
                  "(Contacts.ID = Documents.DCN) LEFT JOIN Categories ON (Categories.ID = Documents.DCT) "
                  "WHERE (Documents.DWN = ?) AND %1 AND (Documents.DDT >= ?) AND (Documents.DDT <= ?)%2%3 "
                  "AND (Documents.DPD <> 0) ORDER BY %4 ASC")
                  .arg(holderWhere, modeWhere,
                       o.filter == BrowseFilter::Unclassified ? QStringLiteral(" AND (Documents.DCT = 0)")
                                                              : QString(),
                       orderBy));
    bindCommon(q);
    WriteLog(QStringLiteral("frmAccountBrowse.RefreshDocuments: listing account payments ") + q.lastQuery());
    if (!q.exec()) {
        ShowInfoDialog(
            QStringLiteral("Problem widoku płatności"),
            QStringLiteral("Pokazanie płatności w bieżącym widoku jest niemożliwe. Sprawdź poprawność "
                           "wprowadzonego zakresu"),
            q.lastError().text(), q.lastQuery());
        return result;
    }
    while (q.next()) {
        const Money value = Money::fromRaw(q.value(5).toLongLong());
        const Money paid = Money::fromRaw(q.value(6).toLongLong());
        result.rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString(),
                            AccountMoneyText(value, result.currency),
                            AccountMoneyText(paid, result.currency)});
        result.total += paid;
        ++result.paymentCount;
    }

    // 3. Transfers and opening balances (no contact), after the payments.
    q.prepare(
        QStringLiteral("SELECT Documents.ID, Documents.DDT, Documents.DNM, Documents.DVL, Documents.DPD "
                       "FROM Documents WHERE (Documents.DWN = ?) AND (Documents.DCN <= 0) AND %1 AND "
                       "(Documents.DDT >= ?) AND (Documents.DDT <= ?)%2 AND (Documents.DPD <> 0)")
            .arg(holderWhere, modeWhere));
    bindCommon(q);
    WriteLog(QStringLiteral("frmAccountBrowse.RefreshDocuments: listing account transfers ") + q.lastQuery());
    if (!q.exec()) {
        ShowInfoDialog(
            QStringLiteral("Problem widoku transferów"),
            QStringLiteral("Pokazanie transferów w bieżącym widoku jest niemożliwe. Sprawdź poprawność "
                           "wprowadzonego zakresu"),
            q.lastError().text(), q.lastQuery());
        return result;
    }
    while (q.next()) {
        const Money value = Money::fromRaw(q.value(3).toLongLong());
        const Money paid = Money::fromRaw(q.value(4).toLongLong());
        result.rows.append({q.value(0).toInt(), q.value(1).toString(), QString(), q.value(2).toString(),
                            QString(), AccountMoneyText(value, result.currency),
                            AccountMoneyText(paid, result.currency)});
        result.total += value;
    }

    // 4. and 5. Header and summary.
    WriteLog(QStringLiteral("frmAccountBrowse.RefreshDocuments: creating summary"));
    result.header = result.holderName + QStringLiteral(" - ") +
                    (o.mode == BrowseMode::Incomes    ? QStringLiteral("dochody ")
                     : o.mode == BrowseMode::Expenses ? QStringLiteral("wydatki ")
                                                      : QStringLiteral("płatności ")) +
                    (o.order == BrowseOrder::ByName   ? QStringLiteral("sortowane według nazwy ")
                     : o.order == BrowseOrder::ByDate ? QStringLiteral("sortowane według daty ")
                                                      : QStringLiteral("sortowane według kwoty "));
    QString sum = AccountMoneyText(result.total, result.currency);
    if (sum.isEmpty())
        sum = QStringLiteral("zero");
    result.summary =
        QStringLiteral("Liczba płatności: %1. Saldo płatności: %2").arg(result.paymentCount).arg(sum);
    result.ok = true;
    return result;
}

} // namespace AccountViewRoutines
