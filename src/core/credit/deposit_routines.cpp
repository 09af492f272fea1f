#include "deposit_routines.h"

#include "credit_internal.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "datastore/database_routines.h"
#include "datastore/ledger/document_store.h"
#include "datastore/settings_file.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace Credit
{

using namespace detail;

namespace
{

const QString kBadInformation = QStringLiteral("Nieprawidłowe informacje");
const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kStarredFields =
    QStringLiteral("Jedno lub więcej pól oznaczonych symbolem gwiazdki nie zostało poprawnie wypełnionych.");
const QString kDepositsFailed = QStringLiteral(
    "Odczytanie kartoteki lokat jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");
const QString kDepositRatesFailed = QStringLiteral(
    "Odczytanie kartoteki kursów lokat jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");
const QString kDocumentsFailed = QStringLiteral(
    "Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");
const QString kBadRateDate = QStringLiteral("Nieprawidłowa data zmiany oprocentowania.");
const QString kBadRateValue = QStringLiteral("Nieprawidłowa wartość zmiany oprocentowania.");
const QString kBaseCurrency = QStringLiteral("PLN");

QString depositCondition()
{
    return QString::fromLatin1(kDepositDocumentsCondition);
}

// A rate typed in per cent ("5,5" or "5.5"); false when unreadable.
bool readPercent(const QString &text, double *value)
{
    bool ok = false;
    *value = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(*value);
}

// The factor of a deposit's document by its sign (0 for the base currency and without a rate row).
CreditResult factorOf(QSqlDatabase db, const QString &profile, int accountId, Money value, double *factor)
{
    bool found = false;
    CreditResult failure;
    const QString currency = accountCurrency(db, profile, accountId, &found, &failure);
    if (!failure.ok())
        return failure;
    *factor = 0;
    if (!found)
        return fail(CreditCode::Invalid, kBadInformation, kStarredFields);
    if (currency == kBaseCurrency)
        return {};
    Rate rate;
    if (!readRate(db, profile, currency, rate, &failure))
        return failure;
    if (rate.found)
        *factor = Ledger::FactorBySign(
            value, [&] { return rate.buy; }, [&] { return rate.sell; });
    return {};
}

// The id of the profile's row of that name in a pick table; 0 when none.
int lookUp(QSqlDatabase db, const QString &sql, const QString &profile, const QString &name,
           CreditResult *failure)
{
    QSqlQuery q(db);
    if (!run(q, sql, {profile, name})) {
        *failure = queryFailed(q, kDepositsFailed);
        failure->title = kBadInformation;
        return 0;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

DepositRecord readDeposit(const QSqlQuery &q)
{
    DepositRecord r;
    r.id = q.value(0).toLongLong();
    r.name = q.value(1).toString();
    r.accountId = q.value(2).toInt();
    r.start = SQLToDate(q.value(3).toString());
    r.end = SQLToDate(q.value(4).toString());
    r.principal = Money::fromRaw(q.value(5).toLongLong());
    r.comment = q.value(6).toString();
    r.account = q.value(7).toString();
    const QString acr = q.value(8).toString().trimmed().toUpper();
    r.currency = acr.isEmpty() ? kBaseCurrency : acr;
    return r;
}

const QString kDepositColumns =
    QStringLiteral("SELECT D.ID, D.DNM, D.DAI, D.DSD, D.DED, D.DVL, D.DCM, A.ANS, A.ACR FROM Deposits D "
                   "JOIN Accounts A ON A.ID = D.DAI WHERE (D.DWN = ?)");

struct StoredRate {
    qint64 rowId = 0;
    DepositRate rate;
};

bool readRates(QSqlDatabase db, qint64 depositId, QList<StoredRate> &out, CreditResult *failure)
{
    out.clear();
    QSqlQuery q(db);
    if (!run(q, QStringLiteral("SELECT ID, DRD, DRV FROM DepositRates WHERE (DRI = ?) ORDER BY DRD, ID"),
             {depositId})) {
        *failure = queryFailed(q, kDepositRatesFailed);
        return false;
    }
    while (q.next()) {
        StoredRate s;
        s.rowId = q.value(0).toLongLong();
        s.rate.number = int(out.size()) + 1;
        s.rate.date = SQLToDate(q.value(1).toString());
        s.rate.rate = q.value(2).toDouble();
        out.append(s);
    }
    return true;
}

// The deposit of the profile, read inside the caller's transaction.
CreditResult openDeposit(QSqlDatabase db, const QString &profile, qint64 id, DepositRecord *record,
                         const QString &title)
{
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral("SELECT D.ID, D.DNM, D.DAI, D.DSD, D.DED, D.DVL, D.DCM, '', '' FROM Deposits D "
                            "WHERE (D.ID = ?) AND (D.DWN = ?)"),
             {id, profile}))
        return queryFailed(q, kDepositsFailed);
    if (!q.next())
        return fail(CreditCode::NotFound, title, QStringLiteral("Nie zaznaczono lokaty do zmienienia"));
    *record = readDeposit(q);
    return {};
}

// Recomputes the inflow inside the caller's transaction.
CreditResult recompute(const TransactionGuard &tx, QSqlDatabase db, const QString &profile,
                       const DepositRecord &deposit, Money *inflow)
{
    QList<StoredRate> stored;
    CreditResult r;
    if (!readRates(db, deposit.id, stored, &r))
        return r;
    QList<DepositRate> rates;
    for (const StoredRate &s : stored)
        rates.append(s.rate);
    const Money value =
        deposit.principal + DepositInterest(deposit.principal, rates, deposit.start, deposit.end);
    if (inflow)
        *inflow = value;
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral("SELECT ID, DDT, DCF FROM Documents WHERE (DWN = ?) AND (DNB = ?) AND ") +
                 depositCondition() + QStringLiteral(" AND (DVL > 0) ORDER BY ID"),
             {profile, DepositMarker(deposit.id)}))
        return queryFailed(q, kDocumentsFailed);
    QList<std::tuple<qint64, QDate, double>> documents;
    while (q.next())
        documents.append({q.value(0).toLongLong(), SQLToDate(q.value(1).toString()), q.value(2).toDouble()});
    q.finish();
    Ledger::DocumentStore store(tx);
    for (const auto &[id, date, factor] : documents) {
        // Four decimals, the stored day and factor kept.
        const Ledger::StoreResult s =
            store.updateDateValue(id, profile, date, value, factor, Ledger::DocumentOrigin::Loan);
        if (!s.ok())
            return storeFailed(s, kDocumentsFailed);
    }
    return {};
}

// One rate change: the deposit and its rows read, `change` applied, the inflow recomputed and the
// whole committed together.
template <typename Change>
CreditResult changeRates(QSqlDatabase db, const QString &profile, qint64 depositId, const QString &title,
                         Money *inflow, Change change)
{
    TransactionGuard tx(db);
    if (!tx.ok())
        return guardFailed(tx);
    DepositRecord deposit;
    if (CreditResult r = openDeposit(db, profile, depositId, &deposit, title); !r.ok())
        return r;
    QList<StoredRate> rows;
    CreditResult r;
    if (!readRates(db, depositId, rows, &r))
        return r;
    if (!(r = change(deposit, rows)).ok())
        return r;
    if (!(r = recompute(tx, db, profile, deposit, inflow)).ok())
        return r;
    if (!tx.commit())
        return guardFailed(tx);
    return {};
}

CreditResult checkEditor(const DepositRecord &deposit, const QString &dateText, const QString &valueText,
                         QDate *date, double *value)
{
    *date = SQLToDate(dateText.trimmed());
    if (!date->isValid() || *date < deposit.start || *date > deposit.end)
        return fail(CreditCode::Invalid, kBadInformation, kBadRateDate);
    if (!readPercent(valueText, value) || *value <= 0)
        return fail(CreditCode::Invalid, kBadInformation, kBadRateValue);
    return {};
}

CreditResult writeRate(QSqlDatabase db, qint64 rowId, qint64 depositId, const QDate &date, double percent)
{
    QSqlQuery q(db);
    const bool ok = rowId > 0
                        ? run(q, QStringLiteral("UPDATE DepositRates SET DRD = ?, DRV = ? WHERE ID = ?"),
                              {DateToSQL(date), percent / 100.0, rowId})
                        : run(q, QStringLiteral("INSERT INTO DepositRates (DRI, DRD, DRV) VALUES (?, ?, ?)"),
                              {depositId, DateToSQL(date), percent / 100.0});
    if (!ok)
        return queryFailed(q, kDepositRatesFailed);
    return {};
}

} // namespace

QString DepositMarker(qint64 id)
{
    return kDepositMarkerPrefix + QString::number(id);
}

DepositPlan PlanDeposit(Money principal, double ratePercent, int months, const QDate &start)
{
    DepositPlan plan;
    plan.end = AddMonths(months, start);
    const double fraction = ratePercent / 100.0 / 12.0 * months;
    plan.inflow = principal * (1.0 + fraction);
    return plan;
}

CreditResult DepositForm::loadLists(QSqlDatabase db, const QString &profile)
{
    return loadPickLists(db, profile, m_contacts, m_categories, m_accounts);
}

DepositMarks DepositForm::marks() const
{
    DepositMarks m;
    const QString n = name.trimmed();
    m.name = n.isEmpty() || n.size() > kDepositNameWidth;
    m.contact = !IsListEntry(m_contacts, contact);
    m.category = !IsListEntry(m_categories, category);
    m.account = !IsListEntry(m_accounts, account);
    m.principal = principal <= Money();
    m.rate = !(rate > 0) || !std::isfinite(rate);
    m.startDate = !SQLToDate(startDate.trimmed()).isValid();
    m.months = months < kDepositMonthsMin || months > kDepositMonthsMax;
    return m;
}

CreditResult DepositForm::leaveStep(int step)
{
    const DepositMarks m = marks();
    bool marked = false;
    if (step == 2)
        marked = m.name || m.contact || m.category || m.account;
    else if (step == 3)
        marked = m.principal || m.rate;
    else if (step == 4)
        marked = m.startDate || m.months;
    if (marked)
        return fail(CreditCode::Invalid, kBadInformation, kStarredFields);
    if (step == 4)
        m_plan = PlanDeposit(principal, rate, months, SQLToDate(startDate.trimmed()));
    return {};
}

CreditResult SaveDeposit(QSqlDatabase db, const QString &profile, const DepositForm &form,
                         DepositSaved *saved)
{
    const DepositMarks m = form.marks();
    if (m.name || m.principal || m.rate || m.startDate || m.months)
        return fail(CreditCode::Invalid, kBadInformation, kStarredFields);
    const QString name = form.name.trimmed();
    const QDate start = SQLToDate(form.startDate.trimmed());
    const DepositPlan plan = PlanDeposit(form.principal, form.rate, form.months, start);

    TransactionGuard tx(db);
    if (!tx.ok())
        return guardFailed(tx);
    CreditResult r;
    const int account =
        lookUp(db, QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ANS = ?) ORDER BY ID"),
               profile, form.account.trimmed(), &r);
    const int category =
        r.ok() ? lookUp(db,
                        QStringLiteral("SELECT ID FROM Categories WHERE (CWN = ?) AND (CNM = ?) ORDER BY ID"),
                        profile, form.category.trimmed(), &r)
               : 0;
    const int contact =
        r.ok()
            ? lookUp(db, QStringLiteral("SELECT ID FROM Contacts WHERE (CWN = ?) AND (CSN = ?) ORDER BY ID"),
                     profile, form.contact.trimmed(), &r)
            : 0;
    if (!r.ok())
        return r;
    if (account <= 0 || category <= 0 || contact <= 0)
        return fail(CreditCode::Invalid, kBadInformation, kStarredFields);

    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral(
                 "INSERT INTO Deposits (DWN, DNM, DAI, DSD, DED, DVL, DCM) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {profile, name, account, DateToSQL(start), DateToSQL(plan.end), form.principal.raw(),
              form.comment.trimmed().left(255)})) {
        CreditResult f = queryFailed(q, kDepositsFailed);
        f.title = kBadInformation;
        return f;
    }
    // The key of this very row: names may repeat.
    const qint64 id = SqlDialect::lastInsertId(db, q);
    if (id <= 0) {
        CreditResult f = fail(CreditCode::Failed, kBadInformation, kDepositsFailed);
        return f;
    }
    if (CreditResult f = writeRate(db, 0, id, start, form.rate); !f.ok()) {
        f.title = kBadInformation;
        return f;
    }

    Ledger::DocumentRow payment;
    payment.profile = profile;
    payment.account = account;
    payment.category = category;
    payment.contact = contact;
    payment.reference = DepositMarker(id);
    payment.method = kCashPayment;
    payment.origin = Ledger::DocumentOrigin::Deposit;
    payment.name = documentName(QStringLiteral("Lokata "), name);
    payment.date = start;
    payment.value = -form.principal.abs();
    payment.paid = payment.value;
    Ledger::DocumentRow inflow = payment;
    inflow.name = documentName(QStringLiteral("Zysk lokaty "), name);
    inflow.date = plan.end;
    inflow.value = plan.inflow;
    inflow.paid = Money();
    for (Ledger::DocumentRow *row : {&payment, &inflow}) {
        if (CreditResult f = factorOf(db, profile, account, row->value, &row->factor); !f.ok())
            return f;
    }
    Ledger::DocumentStore store(tx);
    for (Ledger::DocumentRow *row : {&payment, &inflow}) {
        const Ledger::StoreResult s = store.insert(*row);
        if (!s.ok()) {
            CreditResult f = storeFailed(s, kDocumentsFailed);
            f.title = kBadInformation;
            return f;
        }
    }
    if (!tx.commit())
        return guardFailed(tx);
    if (saved) {
        saved->id = id;
        saved->payment = payment.id;
        saved->inflow = inflow.id;
    }
    return {};
}

QList<DepositRecord> LoadDeposits(QSqlDatabase db, const QString &profile, DepositOrder order,
                                  CreditResult *result)
{
    QList<DepositRecord> out;
    QString orderBy;
    switch (order) {
    case DepositOrder::Name:
        orderBy = QStringLiteral(" ORDER BY D.DNM, D.ID");
        break;
    case DepositOrder::Date:
        orderBy = QStringLiteral(" ORDER BY D.DSD, D.ID");
        break;
    case DepositOrder::Value:
        orderBy = QStringLiteral(" ORDER BY D.DVL, D.ID");
        break;
    }
    QSqlQuery q(db);
    if (!run(q, kDepositColumns + orderBy, {profile})) {
        if (result)
            *result = queryFailed(q, kDepositsFailed);
        return out;
    }
    while (q.next())
        out.append(readDeposit(q));
    if (result)
        *result = {};
    return out;
}

DepositRecord FindDeposit(QSqlDatabase db, const QString &profile, qint64 id, CreditResult *result)
{
    QSqlQuery q(db);
    if (!run(q, kDepositColumns + QStringLiteral(" AND (D.ID = ?)"), {profile, id})) {
        if (result)
            *result = queryFailed(q, kDepositsFailed);
        return {};
    }
    if (result)
        *result = {};
    return q.next() ? readDeposit(q) : DepositRecord();
}

QString DepositListHeader(DepositOrder order)
{
    switch (order) {
    case DepositOrder::Date:
        return QStringLiteral("Lokaty sortowane według daty");
    case DepositOrder::Value:
        return QStringLiteral("Lokaty sortowane według wartości");
    case DepositOrder::Name:
        break;
    }
    return QStringLiteral("Lokaty sortowane według nazwy");
}

QStringList DepositItems(const QList<DepositRecord> &records)
{
    QStringList items;
    for (const DepositRecord &r : records)
        items << QStringLiteral(
                     "<:%1:><b>Lokata %2</b> Złożona na koncie: %3 Od dnia %4 do dnia %5<br>Wartość: %6")
                     .arg(r.id)
                     .arg(r.name.toHtmlEscaped(), r.account.toHtmlEscaped(), DateToSQL(r.start),
                          DateToSQL(r.end), CurrencyToText(r.principal, r.currency).toHtmlEscaped());
    if (items.isEmpty())
        items << QStringLiteral("<:-1:>Kartoteka nie zawiera żadnych lokat. Lokatę możesz utworzyć za pomocą "
                                "<a href=\"deposit-create\">polecenie</a>");
    return items;
}

QList<DepositRate> LoadDepositRates(QSqlDatabase db, const QString &profile, qint64 depositId,
                                    CreditResult *result)
{
    QList<DepositRate> out;
    CreditResult r;
    DepositRecord deposit;
    QList<StoredRate> rows;
    if ((r = openDeposit(db, profile, depositId, &deposit, kQueryProblem)).ok() &&
        readRates(db, depositId, rows, &r))
        for (const StoredRate &s : rows)
            out.append(s.rate);
    if (result)
        *result = r;
    return out;
}

QString DepositRateText(double rate)
{
    return QString::asprintf("%2.2f%%", rate * 100.0);
}

Money DepositInterest(Money principal, const QList<DepositRate> &rates, const QDate &start, const QDate &end)
{
    // Each period is clamped to the deposit's term, so a stored row outside it adds no interest
    // before the start and never a negative last period.
    const auto clamp = [&](const QDate &d) { return d < start ? start : (d > end ? end : d); };
    const auto period = [&](double rate, const QDate &from, const QDate &to) {
        const int days = DaysBetween(from, to);
        if (days <= 0)
            return Money();
        return Money::fromRaw(qint64(std::nearbyint(double(principal.raw()) * rate * days / 365.0)));
    };
    Money interest;
    double rate = 0;
    QDate from = start;
    for (const DepositRate &r : rates) {
        const QDate at = clamp(r.date);
        interest += period(rate, from, at);
        rate = r.rate;
        from = std::max(from, at);
    }
    interest += period(rate, from, end);
    return interest;
}

CreditResult AddDepositRate(QSqlDatabase db, const QString &profile, qint64 depositId,
                            const QString &dateText, const QString &valueText, Money *inflow)
{
    return changeRates(db, profile, depositId, QStringLiteral("Zmiana lokaty"), inflow,
                       [&](const DepositRecord &deposit, const QList<StoredRate> &rows) {
                           QDate date;
                           double value = 0;
                           if (CreditResult r = checkEditor(deposit, dateText, valueText, &date, &value);
                               !r.ok())
                               return r;
                           qint64 rowId = 0;
                           for (const StoredRate &s : rows)
                               if (s.rate.date == date)
                                   rowId = s.rowId;
                           return writeRate(db, rowId, depositId, date, value);
                       });
}

CreditResult ChangeDepositRate(QSqlDatabase db, const QString &profile, qint64 depositId, int number,
                               const QString &dateText, const QString &valueText, Money *inflow)
{
    return changeRates(db, profile, depositId, QStringLiteral("Zmiana lokaty"), inflow,
                       [&](const DepositRecord &deposit, const QList<StoredRate> &rows) {
                           if (CreditResult r = DepositRateChangeable(number, int(rows.size())); !r.ok())
                               return r;
                           QDate date;
                           double value = 0;
                           if (CreditResult r = checkEditor(deposit, dateText, valueText, &date, &value);
                               !r.ok())
                               return r;
                           const StoredRate &row = rows.at(number - 1);
                           // The first rate holds from the start; another row's date stays that row's.
                           bool clash = number == 1 && date != row.rate.date;
                           for (const StoredRate &s : rows)
                               clash = clash || (s.rowId != row.rowId && s.rate.date == date);
                           if (clash)
                               return fail(CreditCode::Invalid, kBadInformation, kBadRateDate);
                           return writeRate(db, row.rowId, depositId, date, value);
                       });
}

CreditResult DepositRateChangeable(int number, int count)
{
    if (number < 1 || number > count)
        return fail(CreditCode::NotFound, QStringLiteral("Zmienienie zmiany"),
                    QStringLiteral("Nie zaznaczono zmiany oprocentowania przeznaczonej do zmiany."));
    return {};
}

CreditResult DepositRateDeletable(int number, int count)
{
    if (number < 1 || number > count)
        return fail(CreditCode::NotFound, QStringLiteral("Usuwanie zmiany"),
                    QStringLiteral("Nie zaznaczono zmiany oprocentowania przeznaczonej do usunięcia."));
    if (number == 1)
        return fail(CreditCode::Invalid, QStringLiteral("Usuwanie zmiany"),
                    QStringLiteral("Usunięcie początkowego oprocentowania jest niemożliwe."));
    return {};
}

CreditResult DeleteDepositRate(QSqlDatabase db, const QString &profile, qint64 depositId, int number,
                               Money *inflow)
{
    return changeRates(
        db, profile, depositId, QStringLiteral("Usuwanie zmiany"), inflow,
        [&](const DepositRecord &, const QList<StoredRate> &rows) {
            if (CreditResult r = DepositRateDeletable(number, int(rows.size())); !r.ok())
                return r;
            QSqlQuery q(db);
            if (!run(q, QStringLiteral("DELETE FROM DepositRates WHERE ID = ?"), {rows.at(number - 1).rowId}))
                return queryFailed(q, kDepositRatesFailed);
            return CreditResult();
        });
}

CreditResult RecomputeDeposit(QSqlDatabase db, const QString &profile, qint64 depositId, Money *inflow)
{
    return changeRates(db, profile, depositId, QStringLiteral("Zmiana lokaty"), inflow,
                       [](const DepositRecord &, const QList<StoredRate> &) { return CreditResult(); });
}

CreditResult DeleteDeposit(QSqlDatabase db, const QString &profile, qint64 depositId)
{
    TransactionGuard tx(db);
    if (!tx.ok())
        return guardFailed(tx);
    QSqlQuery q(db);
    if (!run(q, QStringLiteral("DELETE FROM Deposits WHERE (ID = ?) AND (DWN = ?)"), {depositId, profile}))
        return queryFailed(q, kDepositsFailed);
    if (q.numRowsAffected() <= 0)
        return fail(CreditCode::NotFound, QStringLiteral("Usuwanie lokaty"),
                    QStringLiteral("Nie zaznaczono lokaty do usunięcia"));
    if (!run(q, QStringLiteral("DELETE FROM DepositRates WHERE (DRI = ?)"), {depositId}))
        return queryFailed(q, kDepositRatesFailed);
    Ledger::DocumentStore store(tx);
    const Ledger::StoreResult s =
        store.removeOfReference(profile, DepositMarker(depositId), depositCondition());
    if (!s.ok())
        return storeFailed(s, kDocumentsFailed);
    if (!tx.commit())
        return guardFailed(tx);
    return {};
}

DepositOrder ReadDepositOrder()
{
    const QString section = QStringLiteral("Sorting");
    const auto read = [&](const QString &key, bool def) {
        return SettingExists(section, key) ? ReadSettingBool(section, key, def) : def;
    };
    if (read(kDepositOrderValue, false))
        return DepositOrder::Value;
    if (read(kDepositOrderDate, false))
        return DepositOrder::Date;
    return DepositOrder::Name;
}

bool WriteDepositOrder(DepositOrder order)
{
    const QString section = QStringLiteral("Sorting");
    const bool a = WriteSettingBool(section, kDepositOrderName, order == DepositOrder::Name);
    const bool b = WriteSettingBool(section, kDepositOrderDate, order == DepositOrder::Date);
    const bool c = WriteSettingBool(section, kDepositOrderValue, order == DepositOrder::Value);
    return a && b && c;
}

} // namespace Credit
