#include "transfer_routines.h"

#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "core/accounts/account_create_routines.h"
#include "core/accounts/account_routines.h"
#include "core/accounts/charge_routines.h"
#include "core/investments/exchange_routines.h"
#include "datastore/app_context.h"
#include "datastore/ledger/document_store.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace TransferRoutines {

using AccountRoutines::StoredName;

namespace {

const QString kAccessProblem = QStringLiteral("Wystąpił problem dostępu do bazy danych");
const QString kDocumentsLocked = QStringLiteral(
    "Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");

QStringList names(const QString &sql, int kindA = 0, int kindB = 0)
{
    QStringList list;
    QSqlQuery q(App().db());
    q.prepare(sql);
    q.addBindValue(App().profile);
    if (kindA)
        q.addBindValue(kindA);
    if (kindB)
        q.addBindValue(kindB);
    if (!q.exec()) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                       QStringLiteral("Otwarcie kartoteki kont jest niemożliwe. Sprawdź czy baza danych nie została "
                                      "zablokowana."),
                       q.lastError().text(), q.lastQuery());
        return list;
    }
    while (q.next())
        list << q.value(0).toString();
    return list;
}

QStringList accountsOfKinds(int kindA, int kindB = 0)
{
    if (kindB)
        return names(QStringLiteral("SELECT ANS FROM Accounts WHERE (AWN = ?) AND ((ATI = ?) OR (ATI = ?)) "
                                    "ORDER BY ANS ASC"),
                     kindA, kindB);
    return names(QStringLiteral("SELECT ANS FROM Accounts WHERE (AWN = ?) AND (ATI = ?) ORDER BY ANS ASC"), kindA);
}

bool sameForm(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString currencyOf(int accountId)
{
    const QString symbol = ExchangeRoutines::GetAccountCurrency(accountId);
    return symbol.isEmpty() ? ExchangeRoutines::kBaseCurrency : symbol;
}

const QString kAccountNotFound = QStringLiteral(
    "Wprowadzone oznaczenie konta jest nieprawidłowe.\n\nUpewnij się że nazwa konta została podana prawidłowo oraz że "
    "nie została wcześniej wykorzystana.");

// The profile's account of that name: 0 when none, -1 on a failure; either is told the user.
int accountId(const QString &name)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ANS = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    if (!q.exec()) {
        ShowInfoDialog(kAccessProblem, kAccountNotFound, q.lastError().text(), q.lastQuery());
        return -1;
    }
    const int id = q.next() ? q.value(0).toInt() : 0;
    if (id == 0)
        ShowMessageDialog(kAccessProblem, kAccountNotFound, mkMessage);
    return id;
}

// One half of the pair: paid in full, no category and no contact, the stamp as its number.
Ledger::DocumentRow transferHalf(int account, int card, const QString &method, const QString &name,
                                 const QString &stamp, const QDate &date, Money value)
{
    Ledger::DocumentRow row =
        Ledger::SettledDocument(App().profile, account, name, date, value, Ledger::DocumentOrigin::Transfer);
    row.card = card;
    row.method = method;
    row.reference = stamp;
    return row;
}

} // namespace

QStringList TransferForms() { return {kCashForm, kCardForm, kTransferForm}; }

HolderLists TransferLists(const QString &form)
{
    HolderLists lists;
    if (sameForm(form, kCashForm)) {
        lists.sources = accountsOfKinds(AccountRoutines::akBankAccount, AccountRoutines::akCashWallet);
        lists.destinations = lists.sources;
    } else if (sameForm(form, kCardForm)) {
        lists.sources = names(QStringLiteral("SELECT CNM FROM Paycards WHERE (CWN = ?) ORDER BY CNM ASC"));
        lists.destinations = accountsOfKinds(AccountRoutines::akCashWallet);
    } else if (sameForm(form, kTransferForm)) {
        lists.sources = accountsOfKinds(AccountRoutines::akBankAccount);
        lists.destinations = lists.sources;
    }
    return lists;
}

bool ChooseSource(TransferForm &form)
{
    form.sourceAccount = 0;
    form.cardId = 0;
    form.sourceCurrency = ExchangeRoutines::kBaseCurrency;
    const QString name = form.source.trimmed();
    if (name.isEmpty())
        return true;
    if (sameForm(form.form, kCardForm)) {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("SELECT ID, CAI FROM Paycards WHERE (CWN = ?) AND (CNM = ?) ORDER BY ID"));
        q.addBindValue(App().profile);
        q.addBindValue(StoredName(name));
        const bool done = q.exec();
        if (!done || !q.next()) {
            ShowMessageDialog(kAccessProblem,
                              QStringLiteral("Wprowadzone oznaczenie karty jest nieprawidłowe.\n\nUpewnij się że nazwa "
                                             "została podana prawidłowo oraz że wprowadzona nazwa nie została "
                                             "wcześniej wykorzystana."),
                              mkMessage);
            return false;
        }
        form.cardId = q.value(0).toInt();
        form.sourceAccount = q.value(1).toInt();
    } else {
        const int id = accountId(name);
        if (id <= 0)
            return false;
        form.sourceAccount = id;
    }
    form.sourceCurrency = currencyOf(form.sourceAccount);
    return true;
}

bool ChooseDestination(TransferForm &form)
{
    form.destinationAccount = 0;
    form.destinationCurrency = ExchangeRoutines::kBaseCurrency;
    const QString name = form.destination.trimmed();
    if (name.isEmpty())
        return true;
    const int id = accountId(name);
    if (id <= 0)
        return false;
    form.destinationAccount = id;
    form.destinationCurrency = currencyOf(id);
    return true;
}

bool CurrenciesDiffer(const TransferForm &form)
{
    return form.sourceAccount > 0 && form.destinationAccount > 0 && form.sourceCurrency != form.destinationCurrency;
}

Money SuggestedRate(const TransferForm &form)
{
    if (!CurrenciesDiffer(form))
        return Money::fromUnits(1);
    if (form.sourceCurrency == ExchangeRoutines::kBaseCurrency) {
        const Money factor = ChargeRoutines::GetAccountBFactor(form.destinationAccount);
        // No rate of the currency: nothing to divide by, the rate is to be typed.
        if (factor <= Money())
            return Money();
        return Money::fromDouble(1.0 / factor.toDouble());
    }
    if (form.destinationCurrency == ExchangeRoutines::kBaseCurrency)
        return ChargeRoutines::GetAccountSFactor(form.sourceAccount);
    return Money();
}

void ApplySuggestedRate(TransferForm &form)
{
    form.rate = SuggestedRate(form);
    if (!CurrenciesDiffer(form)) {
        form.commissionPercent = 0;
        form.commissionMinimum = Money();
    }
}

void ComputeValues(TransferForm &form)
{
    const bool exchange = CurrenciesDiffer(form);
    Money taken = form.amount;
    if (sameForm(form.form, kCashForm))
        taken += ChargeRoutines::GetCashOutCharge(form.sourceAccount, taken);
    else if (sameForm(form.form, kCardForm))
        taken += ChargeRoutines::GetATMCharge(form.cardId, taken);
    else if (sameForm(form.form, kTransferForm))
        taken += ChargeRoutines::GetMSOCharge(u'A', form.sourceAccount, form.destinationAccount, -taken.abs());
    if (exchange) {
        Money commission;
        if (std::isfinite(form.commissionPercent))
            commission = taken * (form.commissionPercent / 100.0);
        if (commission < form.commissionMinimum)
            commission = form.commissionMinimum;
        taken += commission;
    }
    Money credited = exchange ? form.amount * form.rate.toDouble() : form.amount;
    if (sameForm(form.form, kCashForm) || sameForm(form.form, kCardForm))
        credited -= ChargeRoutines::GetCashInCharge(form.destinationAccount, credited);
    form.sourceValue = taken;
    form.destinationValue = credited;
}

QStringList TransferMarks(const TransferForm &form, const HolderLists &lists)
{
    QStringList marks;
    if (!TransferForms().contains(form.form.trimmed()))
        marks << QStringLiteral("TPT");
    if (!lists.sources.contains(form.source.trimmed()))
        marks << QStringLiteral("TSA");
    if (!lists.destinations.contains(form.destination.trimmed()))
        marks << QStringLiteral("TDA");
    if (!AccountCreateRoutines::IsValidDialogDate(form.date))
        marks << QStringLiteral("TDT");
    if (form.amount.isZero())
        marks << QStringLiteral("TVL");
    if (form.rate.isZero() && CurrenciesDiffer(form))
        marks << QStringLiteral("ExchangeRate");
    return marks;
}

bool ConfirmTransfer(TransferForm &form, const HolderLists &lists)
{
    form.form = form.form.trimmed();
    form.source = form.source.trimmed();
    form.destination = form.destination.trimmed();
    if (!TransferMarks(form, lists).isEmpty() || (CurrenciesDiffer(form) && form.rate.isZero())) {
        ShowMessageDialog(AccountCreateRoutines::kInvalidTitle, AccountCreateRoutines::kMarksText, mkMessage);
        return false;
    }
    if (form.source.compare(form.destination, Qt::CaseInsensitive) == 0) {
        ShowMessageDialog(AccountCreateRoutines::kInvalidTitle,
                          QStringLiteral("Tworzenie transferu jest niemożliwe jeżeli wybrano to samo konto źródłowe i "
                                         "docelowe."),
                          mkMessage);
        return false;
    }
    // The holders once more, as they are now.
    TransferForm refreshed = form;
    if (!ChooseSource(refreshed) || !ChooseDestination(refreshed))
        return false;
    form.sourceAccount = refreshed.sourceAccount;
    form.cardId = refreshed.cardId;
    form.destinationAccount = refreshed.destinationAccount;
    form.sourceCurrency = refreshed.sourceCurrency;
    form.destinationCurrency = refreshed.destinationCurrency;
    if (!CurrenciesDiffer(form)) {
        form.rate = Money::fromUnits(1);
        form.commissionPercent = 0;
        form.commissionMinimum = Money();
        ComputeValues(form);
    }
    return true;
}

QString TransferStamp(const QDateTime &moment) { return moment.toString(QStringLiteral("yyyyMMddHHmmss")); }

BookedTransfer BookTransfer(const TransferForm &form, const QDateTime &started)
{
    BookedTransfer booked;
    const QDate date = AccountCreateRoutines::DialogDate(form.date);
    const auto fail = [&](const QSqlQuery &q) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"), kDocumentsLocked, q.lastError().text(),
                       QStringLiteral("Zapisanie transferu zostało anulowane."));
        return booked;
    };
    TransactionGuard tx(App().db());
    if (!tx.ok()) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"), tx.message(), tx.details(),
                       QStringLiteral("Zapisanie transferu zostało anulowane."));
        return booked;
    }
    QSqlQuery q(tx.db());
    if (!q.exec(QStringLiteral("SELECT ID FROM Documents WHERE (ID < 0)")))
        return fail(q);
    if (q.next()) {
        ShowInfoDialog(QStringLiteral("Tworzenie płatności"),
                       QStringLiteral("Utworzenie płatności jest niemożliwe. Płatność o tym tytule tego dnia już "
                                      "istnieje. Zmień nazwę płatności i spróbuj ponownie."),
                       QStringLiteral("Utworzenie transferu jest niemożliwe."));
        return booked;
    }
    // A number of its own on that date: deleting one transfer never takes another with it.
    QDateTime moment = started;
    QString stamp = TransferStamp(moment);
    for (;;) {
        q.prepare(QStringLiteral("SELECT ID FROM Documents WHERE (DWN = ?) AND (DDT = ?) AND (DNB = ?)"));
        q.addBindValue(App().profile);
        q.addBindValue(DateToSQL(date));
        q.addBindValue(stamp);
        if (!q.exec())
            return fail(q);
        if (!q.next())
            break;
        moment = moment.addSecs(1);
        stamp = TransferStamp(moment);
    }
    WriteLog(QStringLiteral("TransferRoutines.BookTransfer(%1 -> %2, %3)").arg(form.source, form.destination, stamp));
    Ledger::DocumentStore store(tx);
    Ledger::DocumentRow source = transferHalf(form.sourceAccount, form.cardId, form.form,
                                              QStringLiteral("Transfer na konto ") + form.destination, stamp,
                                              date, -form.sourceValue.abs());
    Ledger::DocumentRow destination =
        transferHalf(form.destinationAccount, 0, form.form, QStringLiteral("Transfer z konta ") + form.source,
                     stamp, date, form.destinationValue.abs());
    for (Ledger::DocumentRow *half : {&source, &destination}) {
        const Ledger::StoreResult written = store.insert(*half);
        if (!written.ok()) {
            ShowInfoDialog(QStringLiteral("Problem kwerendy"), kDocumentsLocked,
                           written.engineError.isEmpty() ? written.message : written.engineError,
                           QStringLiteral("Zapisanie transferu zostało anulowane."));
            return booked;
        }
    }
    booked.sourceDocument = int(source.id);
    booked.destinationDocument = int(destination.id);
    if (!tx.commit()) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"), tx.message(), tx.details(),
                       QStringLiteral("Zapisanie transferu zostało anulowane."));
        return BookedTransfer();
    }
    booked.ok = true;
    booked.stamp = stamp;
    return booked;
}

} // namespace TransferRoutines
