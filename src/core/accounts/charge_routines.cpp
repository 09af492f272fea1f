#include "charge_routines.h"

#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "core/accounts/account_routines.h"
#include "core/investments/exchange_routines.h"
#include "datastore/app_context.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace ChargeRoutines {

namespace {

const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kAccountsLocked =
    QStringLiteral("Otwarcie kartoteki kont jest niemożliwe. Sprawdź czy baza danych nie została zablokowana.");
const QString kChargeCancelled = QStringLiteral("Obliczenie prowizji zostało anulowane.");
const QString kCardsLocked = QStringLiteral(
    "Otworzenie tabeli kart bankowych jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");
const QString kCardNotFound = QStringLiteral("Odnalezienie rekordu karty jest niemożliwe.");
const QString kPaymentCancelled = QStringLiteral("Ustalenie parametrów płatności zostało anulowane.");

Money moneyAt(const QSqlQuery &q, int column) { return Money::fromRaw(q.value(column).toLongLong()); }

void reportAccounts(const QSqlQuery &q)
{
    ShowInfoDialog(kQueryProblem, kAccountsLocked, q.lastError().text(), kChargeCancelled);
}

void reportCards(const QSqlQuery &q)
{
    ShowInfoDialog(kQueryProblem, kCardsLocked, kCardNotFound + u' ' + q.lastError().text(), kPaymentCancelled);
}

// A fee of one account's pair of columns for any sign of the amount.
Money accountFee(int accountId, const char *percentColumn, const char *minimumColumn, Money amount)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT %1, %2 FROM Accounts WHERE (ID = ?)")
                  .arg(QLatin1String(percentColumn), QLatin1String(minimumColumn)));
    q.addBindValue(accountId);
    if (!q.exec()) {
        reportAccounts(q);
        return Money();
    }
    if (!q.next())
        return Money();
    return PercentageFee(amount, q.value(0).toDouble(), moneyAt(q, 1));
}

QString iso(const QDate &date) { return date.isValid() ? DateToSQL(date) : QStringLiteral("0"); }

} // namespace

Money GetAccountFactor(int accountId, const QString &kind) { return ExchangeRoutines::GetAccountFactor(accountId, kind); }

Money GetAccountBFactor(int accountId) { return ExchangeRoutines::GetAccountBFactor(accountId); }

Money GetAccountSFactor(int accountId) { return ExchangeRoutines::GetAccountSFactor(accountId); }

Money PercentageFee(Money amount, double percent, Money minimum)
{
    Money fee;
    if (std::isfinite(percent) && percent > 0)
        fee = amount.abs() * (percent / 100.0);
    if (minimum > fee)
        fee = minimum;
    return fee;
}

Money GetMSOCharge(QChar kind, int sourceAccountId, int destinationId, Money amount)
{
    // 1: the destination's bank name.
    QString destinationBank;
    {
        QSqlQuery q(App().db());
        const bool contact = kind.toUpper() == u'C';
        q.prepare(contact ? QStringLiteral("SELECT CBN FROM Contacts WHERE (ID = ?)")
                          : QStringLiteral("SELECT ABN FROM Accounts WHERE (ID = ?)"));
        q.addBindValue(destinationId);
        if (!q.exec()) {
            ShowInfoDialog(kQueryProblem,
                           contact ? QStringLiteral("Odczytanie kartoteki podmiotów jest niemożliwe. Upewnij się że "
                                                    "baza danych nie została zablokowana.")
                                   : kAccountsLocked,
                           q.lastError().text(), kChargeCancelled);
            return Money();
        }
        if (q.next())
            destinationBank = q.value(0).toString();
    }
    // 2: the source's fees; only an outgoing amount is charged.
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ABN, ATNOC, ATNOH, ATFOC, ATFOH FROM Accounts WHERE (ID = ?)"));
    q.addBindValue(sourceAccountId);
    if (!q.exec()) {
        reportAccounts(q);
        return Money();
    }
    if (!q.next() || !amount.isNegative())
        return Money();
    if (AccountRoutines::SameBank(q.value(0).toString(), destinationBank))
        return PercentageFee(amount, q.value(1).toDouble(), moneyAt(q, 2));
    return PercentageFee(amount, q.value(3).toDouble(), moneyAt(q, 4));
}

namespace {

QDate settle(const QDate &first, int interval, const QDate &payment, bool log)
{
    // Immediate settlement, an interval below 0 (counted as 0), or nothing to step from.
    if (interval <= 0 || !first.isValid() || !payment.isValid())
        return payment;
    if (interval != 30) {
        // Whole steps of days: straight to the first settlement on or after the payment.
        if (first >= payment)
            return first;
        const qint64 steps = (first.daysTo(payment) + interval - 1) / interval;
        const QDate date = first.addDays(steps * interval);
        if (!date.isValid())
            return payment; // stepped beyond the calendar
        if (log)
            WriteLog(QStringLiteral("GetESOCharge: reconciliation date increased by %1 days: ")
                         .arg(interval, 2, 10, QLatin1Char('0'))
                     + iso(date));
        return date;
    }
    // Months one by one: a day shortened at a month's end stays shortened (31 Jan, 29 Feb, 29 Mar).
    // One log line for the last step: a first settlement years back would write hundreds.
    QDate date = first;
    while (date < payment)
        date = AddMonths(1, date);
    if (log && date != first)
        WriteLog(QStringLiteral("GetESOCharge: reconciliation date increased by 30 days: ") + iso(date));
    return date;
}

} // namespace

QDate SettlementDate(const QDate &firstSettlement, int interval, const QDate &payment)
{
    return settle(firstSettlement, interval, payment, false);
}

Money GetESOCharge(int cardId, QDate &date, Money amount)
{
    WriteLog(QStringLiteral("GetESOCharge(intSAccount:%1,dteDPayment:%2,crnValue:%3)")
                 .arg(cardId)
                 .arg(iso(date), amount.toDecimalText()));
    // A payment without a card or a date has nothing to settle.
    if (cardId <= 0 || !date.isValid()) {
        WriteLog(QStringLiteral("GetESOCharge: no card or no date, no charge"));
        return Money();
    }
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID, CRD, CRI, CEOC, CEOH FROM Paycards WHERE (ID = ?)"));
    q.addBindValue(cardId);
    if (!q.exec()) {
        ShowInfoDialog(kQueryProblem, kCardsLocked, kCardNotFound + u' ' + q.lastError().text(), kPaymentCancelled);
        return Money();
    }
    if (!q.next()) {
        ShowInfoDialog(kQueryProblem, QStringLiteral("Wystąpił problem wykonywania kwerendy"), kCardNotFound,
                       QStringLiteral("Ustalenie prowizji płatności zostało anulowane."));
        return Money();
    }
    const Money fee = amount.isNegative() ? PercentageFee(amount, q.value(3).toDouble(), moneyAt(q, 4)) : Money();
    const int interval = q.value(2).toInt();
    WriteLog(QStringLiteral("GetESOCharge: reconciliation frequency: ") + QString::number(interval));
    if (interval == 0) {
        WriteLog(QStringLiteral("GetESOCharge: reconciliation is not deferred, the reconciliation date: ") + iso(date));
        return fee;
    }
    const QDate first = SQLToDate(q.value(1).toString());
    WriteLog(QStringLiteral("GetESOCharge: account first reconciliation date: ") + iso(first));
    date = settle(first, interval, date, true);
    return fee;
}

Money GetATMCharge(int cardId, Money amount)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT CNOC, CNOH FROM Paycards WHERE (ID = ?)"));
    q.addBindValue(cardId);
    if (!q.exec()) {
        reportCards(q);
        return Money();
    }
    if (!q.next())
        return Money();
    return PercentageFee(amount, q.value(0).toDouble(), moneyAt(q, 1));
}

Money GetCashInCharge(int accountId, Money amount) { return accountFee(accountId, "ASNIC", "ASNIH", amount); }

Money GetCashOutCharge(int accountId, Money amount) { return accountFee(accountId, "ASNOC", "ASNOH", amount); }

} // namespace ChargeRoutines
