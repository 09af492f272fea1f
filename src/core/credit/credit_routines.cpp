#include "credit_routines.h"

#include "credit_internal.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/string_routines.h"
#include "core/shell/startup_routines.h"
#include "datastore/database_routines.h"
#include "datastore/ledger/document_store.h"
#include "datastore/settings_file.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace Credit
{

namespace detail
{

// A composed document name, cut to its column.
QString documentName(const QString &prefix, const QString &name)
{
    return QString(prefix + name).left(Ledger::kNameWidth);
}

const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kBadInformation = QStringLiteral("Nieprawidłowe informacje");
const QString kDocumentsFailed = QStringLiteral(
    "Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");
const QString kLeasingsFailed = QStringLiteral(
    "Otwarcie kartoteki kredytów jest niemożliwe. Sprawdź czy baza danych nie została zablokowana.");
const QString kAccountsFailed = QStringLiteral(
    "Otwarcie kartoteki kont jest niemożliwe. Sprawdź czy baza danych nie została zablokowana.");
const QString kRatesFailed = QStringLiteral(
    "Odczytanie kartoteki kursów walut jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");
const QString kBaseCurrency = QStringLiteral("PLN");

CreditResult fail(CreditCode code, const QString &title, const QString &message, const QString &details)
{
    CreditResult r;
    r.code = code;
    r.title = title;
    r.message = message;
    r.details = details;
    return r;
}

CreditResult queryFailed(const QSqlQuery &q, const QString &message)
{
    return fail(CreditCode::Failed, kQueryProblem, message, q.lastError().text() + u'\n' + q.lastQuery());
}

CreditResult storeFailed(const Ledger::StoreResult &s, const QString &message)
{
    QString details = s.message;
    if (!s.engineError.isEmpty())
        details += u'\n' + s.engineError;
    if (!s.statement.isEmpty())
        details += u'\n' + s.statement;
    return fail(CreditCode::Failed, kQueryProblem, message, details);
}

CreditResult guardFailed(const TransactionGuard &tx)
{
    return fail(CreditCode::Failed, kQueryProblem, tx.message(), tx.details());
}

bool run(QSqlQuery &q, const QString &sql, const QList<QVariant> &values)
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

bool loadChoices(QSqlDatabase db, const QString &sql, const QList<QVariant> &values, QList<Choice> &out,
                 CreditResult *failure, const QString &message)
{
    out.clear();
    QSqlQuery q(db);
    if (!run(q, sql, values)) {
        if (failure)
            *failure = queryFailed(q, message);
        return false;
    }
    while (q.next()) {
        Choice c;
        c.id = q.value(0).toInt();
        c.name = q.value(1).toString();
        if (q.record().count() > 2)
            c.currency = q.value(2).toString().trimmed().toUpper();
        out.append(c);
    }
    return true;
}

bool readRate(QSqlDatabase db, const QString &profile, const QString &currency, Rate &rate,
              CreditResult *failure)
{
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral(
                 "SELECT CBV, CSV FROM CurrencyRates WHERE (CWN = ?) AND (UPPER(CNM) = ?) ORDER BY ID"),
             {profile, currency.trimmed().toUpper()})) {
        if (failure)
            *failure = queryFailed(q, kRatesFailed);
        return false;
    }
    rate = Rate();
    if (q.next()) {
        rate.found = true;
        rate.buy = Money::fromRaw(q.value(0).toLongLong()).toDouble();
        rate.sell = Money::fromRaw(q.value(1).toLongLong()).toDouble();
    }
    return true;
}

QString accountCurrency(QSqlDatabase db, const QString &profile, int accountId, bool *found,
                        CreditResult *failure)
{
    QSqlQuery q(db);
    *found = false;
    if (!run(q, QStringLiteral("SELECT ACR FROM Accounts WHERE (ID = ?) AND (AWN = ?)"),
             {accountId, profile})) {
        if (failure)
            *failure = queryFailed(q, kAccountsFailed);
        return {};
    }
    if (!q.next())
        return {};
    *found = true;
    const QString acr = q.value(0).toString().trimmed().toUpper();
    return acr.isEmpty() ? kBaseCurrency : acr;
}

int categoryByName(QSqlDatabase db, const QString &profile, const QString &name)
{
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral(
                 "SELECT ID FROM Categories WHERE (CWN = ?) AND (UPPER(CNM) = UPPER(?)) ORDER BY ID"),
             {profile, name}) ||
        !q.next())
        return 0;
    return q.value(0).toInt();
}

QString cleaned(const QString &text)
{
    return CleanName(text.trimmed()).trimmed();
}

} // namespace detail

using namespace detail;

bool IsListEntry(const QList<Choice> &list, const QString &text)
{
    return FindEntry(list, text) != nullptr;
}

const Choice *FindEntry(const QList<Choice> &list, const QString &text)
{
    const QString t = text.trimmed();
    for (const Choice &c : list)
        if (c.name.trimmed().compare(t, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// ---- Loans --------------------------------------------------------------------------------------

QDate LoanStartDate(const QDate &intervalFirst, const QDate &today)
{
    return DefaultDocumentDate(intervalFirst, today);
}

QDate LoanReturnDate(const QDate &start)
{
    return AddMonths(1, start);
}

QStringList LoanForm::accountNames() const
{
    return LeasingForm::names(m_accounts);
}

QStringList LoanForm::contactNames() const
{
    return LeasingForm::names(m_contacts);
}

CreditResult LoanForm::loadLists(QSqlDatabase db, const QString &profile)
{
    CreditResult r;
    const int kind = method.trimmed() == kTransferPayment ? 1 : 6;
    if (!loadChoices(
            db,
            QStringLiteral("SELECT ID, ANS, ACR FROM Accounts WHERE (AWN = ?) AND (ATI = ?) ORDER BY ANS"),
            {profile, kind}, m_accounts, &r, QStringLiteral("Wystąpił problem wykonywania kwerendy")))
        return r;
    if (!loadChoices(db, QStringLiteral("SELECT ID, CSN FROM Contacts WHERE (CWN = ?) ORDER BY CSN"),
                     {profile}, m_contacts, &r, QStringLiteral("Wystąpił problem wykonywania kwerendy")))
        return r;
    if (kind == 1 && !IsListEntry(m_accounts, account) && !m_accounts.isEmpty())
        account = m_accounts.first().name;
    return r;
}

bool LoanForm::defaultAccount(QSqlDatabase db, const QString &profile, Choice *account, CreditResult *failure)
{
    const QString sql =
        QStringLiteral("SELECT ID, ANS FROM Accounts WHERE (AWN = ?) AND (ADF <> 0) ORDER BY ID");
    WriteLog(QStringLiteral("CreateLoanDirect: [%1]").arg(sql));
    QList<Choice> found;
    if (!loadChoices(db, sql, {CleanName(profile)}, found, failure,
                     QStringLiteral("Wystąpił problem wykonywania kwerendy")))
        return false;
    if (found.isEmpty()) {
        WriteLog(
            QStringLiteral("CreateLoanDirect: <-- %1").arg(QStringLiteral("could not find default account")));
        if (failure)
            *failure =
                fail(CreditCode::NotFound, QStringLiteral("Nieprawidłowe konto"),
                     QStringLiteral("Nie zaznaczono żadnego konta jako domyślne. Ustaw domyślne konto w "
                                    "module \"Konta\" i spróbuj ponownie."));
        return false;
    }
    if (account)
        *account = found.first();
    return true;
}

CreditResult LoanForm::setMethod(QSqlDatabase db, const QString &profile, const QString &form)
{
    method = form;
    return loadLists(db, profile);
}

void LoanForm::setValue(Money amount)
{
    value = amount;
    if (amount.isNegative())
        borrowing = false;
    else if (amount > Money())
        borrowing = true;
    paid = amount;
}

void LoanForm::setBorrowing(bool borrow)
{
    borrowing = borrow;
    value = borrow ? value.abs() : -value.abs();
    paid = borrow ? paid.abs() : -paid.abs();
}

LoanMarks LoanForm::marks() const
{
    LoanMarks m;
    m.name = name.trimmed().isEmpty();
    m.contact = contact.trimmed().isEmpty();
    m.account = !IsListEntry(m_accounts, account);
    m.method = !methods().contains(method.trimmed());
    m.startDate = !SQLToDate(startDate.trimmed()).isValid();
    m.finishDate = !SQLToDate(finishDate.trimmed()).isValid();
    m.value = value.isZero();
    return m;
}

CreditResult LoanForm::confirm(QSqlDatabase db, const QString &profile)
{
    const bool valid = !name.trimmed().isEmpty() && SQLToDate(startDate.trimmed()).isValid() &&
                       SQLToDate(finishDate.trimmed()).isValid() && IsListEntry(m_accounts, account) &&
                       !contact.trimmed().isEmpty() && methods().contains(method.trimmed()) &&
                       !value.isZero();
    if (!valid)
        return fail(
            CreditCode::Invalid, QStringLiteral("Nieprawidłowe dane"),
            QStringLiteral("Wprowadzone parametry pożyczki są nieprawidłowe.\r\n\r\nPopraw pola oznaczone "
                           "gwiazdkami i ponownie zatwierdź zmiany."));
    method = cleaned(method);
    account = cleaned(account);
    name = cleaned(name);
    contact = cleaned(contact);
    startDate = cleaned(startDate);
    finishDate = cleaned(finishDate);
    QSqlQuery q(db);
    if (!run(
            q,
            QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (UPPER(ANS) = UPPER(?)) ORDER BY ID"),
            {profile, account}))
        return queryFailed(q, QStringLiteral("Wystąpił problem wykonywania kwerendy"));
    if (!q.next() || name.isEmpty() || contact.isEmpty())
        return fail(
            CreditCode::Invalid, QStringLiteral("Wystąpił problem dostępu do bazy danych"),
            QStringLiteral("Wprowadzone oznaczenie konta jest nieprawidłowe.\r\n\r\nUpewnij się że nazwa "
                           "konta została podana prawidłowo oraz że nie została wcześniej wykorzystana."));
    accountId = q.value(0).toInt();
    return {};
}

CreditResult SaveLoan(QSqlDatabase db, const QString &profile, LoanForm &form, LoanDocuments *written)
{
    const QDate start = SQLToDate(form.startDate);
    const QDate finish = SQLToDate(form.finishDate);
    WriteLog(QStringLiteral("CreateLoanDirect(%1,%2) --> ").arg(DateToSQL(start), DateToSQL(finish)));
    auto failed = [](const CreditResult &r) {
        WriteLog(QStringLiteral("CreateLoanDirect: <-- %1").arg(QStringLiteral("Could not post record")));
        return r;
    };
    TransactionGuard tx(db);
    if (!tx.ok())
        return failed(guardFailed(tx));
    CreditResult rateFailure;
    bool found = false;
    const QString currency = accountCurrency(db, profile, form.accountId, &found, &rateFailure);
    if (!found)
        return failed(rateFailure.ok() ? fail(CreditCode::NotFound, kQueryProblem, kAccountsFailed)
                                       : rateFailure);
    Rate rate;
    if (currency != kBaseCurrency && !readRate(db, profile, currency, rate, &rateFailure))
        return failed(rateFailure);
    // The base currency and a currency without a rate row count as they are (factor 0).
    auto factorOf = [&](Money value) {
        return Ledger::FactorBySign(
            value, [&] { return rate.found ? rate.buy : 0.0; }, [&] { return rate.found ? rate.sell : 0.0; });
    };
    Ledger::DocumentStore store(tx);
    const Ledger::StoreResult contact = store.findOrCreateContact(profile, form.contact);
    if (!contact.ok())
        return failed(storeFailed(contact, kDocumentsFailed));
    form.contactId = int(contact.id);

    Ledger::DocumentRow loan;
    loan.profile = profile;
    loan.account = form.accountId;
    loan.category = categoryByName(db, profile, QStringLiteral("Dochody"));
    loan.method = form.method;
    loan.name = documentName(QStringLiteral("Zaciągnięcie pożyczki "), form.name);
    loan.contact = form.contactId;
    loan.date = start;
    loan.value = form.value;
    loan.paid = form.paid;
    loan.factor = factorOf(loan.value);
    loan.origin = Ledger::DocumentOrigin::Loan;

    Ledger::DocumentRow back = loan;
    back.category = categoryByName(db, profile, QStringLiteral("Wydatki"));
    back.name = documentName(QStringLiteral("Spłata pożyczki "), form.name);
    back.date = finish;
    back.value = -form.value;
    back.paid = -form.paid;
    back.factor = factorOf(back.value);

    const QString pageTwo = QStringLiteral("Zapisanie pożyczki (strona 2) zostało anulowane.");
    for (Ledger::DocumentRow *row : {&loan, &back}) {
        const Ledger::StoreResult s = store.insert(*row);
        if (!s.ok()) {
            CreditResult r = storeFailed(s, kDocumentsFailed);
            r.details = pageTwo + u'\n' + r.details;
            return failed(r);
        }
    }
    if (!tx.commit())
        return failed(guardFailed(tx));
    if (written) {
        written->loanId = loan.id;
        written->repaymentId = back.id;
    }
    WriteLog(QStringLiteral("CreateLoanDirect: <-- %1").arg(QStringLiteral("True")));
    return {};
}

// ---- Credits ------------------------------------------------------------------------------------

const QList<RepaymentInterval> &RepaymentIntervals()
{
    static const QList<RepaymentInterval> list{{QStringLiteral("miesiąc"), 1},
                                               {QStringLiteral("kwartał"), 3},
                                               {QStringLiteral("półrocze"), 6},
                                               {QStringLiteral("rok"), 12}};
    return list;
}

int IntervalMonths(const QString &name)
{
    for (const RepaymentInterval &i : RepaymentIntervals())
        if (i.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i.months;
    return 0;
}

QString LeasingMarker(const QString &name)
{
    return kLeasingMarkerPrefix + name.trimmed();
}

SchedulePlan ComputeSchedule(Money amount, double rate, int months, int intervalMonths, RepaymentKind kind,
                             const QDate &start)
{
    SchedulePlan plan;
    if (months <= 0 || intervalMonths <= 0 || months % intervalMonths != 0 || !start.isValid())
        return plan;
    const int n = months / intervalMonths;
    const double p = intervalMonths;
    const double P = amount.toDouble();
    QList<QDate> dates;
    QDate d = start;
    for (int k = 0; k < n; ++k) {
        d = AddMonths(intervalMonths, d);
        dates.append(d);
    }
    switch (kind) {
    case RepaymentKind::Decreasing: {
        const double w = P / n;
        double rest = P;
        for (int k = 0; k < n; ++k) {
            const double interest = rate / 100.0 * p / 12.0 * rest;
            plan.entries.append({k + 1, dates[k], Money::fromDouble(w + interest)});
            rest -= w;
        }
        break;
    }
    case RepaymentKind::Equal: {
        double installment = P / n;
        if (rate != 0) {
            const double i = rate / 100.0 * p / 12.0;
            const double g = std::pow(1.0 + i, n);
            installment = P * i * g / (g - 1.0);
        }
        const Money a = Money::fromDouble(installment);
        for (int k = 0; k < n; ++k)
            plan.entries.append({k + 1, dates[k], a});
        break;
    }
    case RepaymentKind::Single: {
        double v = P;
        for (int k = 0; k < n; ++k)
            v = v + v * (rate / 100.0 / 12.0 * p);
        plan.entries.append({1, dates.last(), Money::fromDouble(v)});
        break;
    }
    }
    for (const ScheduleEntry &e : plan.entries)
        plan.total += e.amount;
    return plan;
}

QDate LeasingEndDate(const QDate &start, int months)
{
    return start.addDays(30LL * months);
}

QStringList LeasingForm::names(const QList<Choice> &list)
{
    QStringList out;
    for (const Choice &c : list)
        out << c.name;
    return out;
}

CreditResult detail::loadPickLists(QSqlDatabase db, const QString &profile, QList<Choice> &contacts,
                                   QList<Choice> &categories, QList<Choice> &accounts)
{
    CreditResult r;
    const QString message = QStringLiteral("Wystąpił problem wykonywania kwerendy");
    const bool ok =
        loadChoices(db, QStringLiteral("SELECT ID, CSN FROM Contacts WHERE (CWN = ?) ORDER BY CSN"),
                    {profile}, contacts, &r, message) &&
        loadChoices(db, QStringLiteral("SELECT ID, CNM FROM Categories WHERE (CWN = ?) ORDER BY CNM ASC"),
                    {profile}, categories, &r, message) &&
        loadChoices(db, QStringLiteral("SELECT ID, ANS, ACR FROM Accounts WHERE (AWN = ?) ORDER BY ANS"),
                    {profile}, accounts, &r, message);
    return ok ? CreditResult() : r;
}

CreditResult LeasingForm::loadLists(QSqlDatabase db, const QString &profile)
{
    const CreditResult r = loadPickLists(db, profile, m_lenders, m_categories, m_accounts);
    if (!r.ok())
        return r;
    m_usedNames = LeasingNames(db, profile);
    return r;
}

RepaymentKind LeasingForm::kind() const
{
    if (single)
        return RepaymentKind::Single;
    return equal ? RepaymentKind::Equal : RepaymentKind::Decreasing;
}

LeasingMarks LeasingForm::marks() const
{
    LeasingMarks m;
    const QString n = name.trimmed();
    m.name = n.isEmpty() || n.size() > kLeasingNameWidth || m_usedNames.contains(n, Qt::CaseInsensitive);
    m.lender = !IsListEntry(m_lenders, lender);
    m.category = !IsListEntry(m_categories, category);
    m.account = !IsListEntry(m_accounts, account);
    m.amount = amount <= Money();
    m.rate = !(rate >= 0 && rate <= kLeasingRateMax);
    m.months = months <= 0 || months > kLeasingMonthsMax;
    m.startDate = !SQLToDate(startDate.trimmed()).isValid();
    m.interval = IntervalMonths(interval) == 0;
    return m;
}

CreditResult LeasingForm::leaveStep(int step)
{
    const LeasingMarks m = marks();
    bool marked = false;
    if (step == 2)
        marked = m.name || m.lender || m.category || m.account;
    else if (step == 4)
        marked = m.amount || m.rate;
    else if (step == 5)
        marked = m.months || m.startDate || m.interval;
    if (marked)
        return fail(CreditCode::Invalid, kBadInformation,
                    QStringLiteral("Jedno lub więcej pól oznaczonych symbolem gwiazdki nie zostało poprawnie "
                                   "wypełnionych."));
    if (step != 5)
        return {};
    const int every = IntervalMonths(interval);
    if (months % every != 0)
        return fail(
            CreditCode::Invalid, kBadInformation,
            QStringLiteral("Częstotliwość spłat kredytu powinna być wielokrotnością okresu kredytowania."));
    // The names must still be entries of their lists: otherwise no schedule, and the wizard stays.
    m_plan = SchedulePlan();
    const Choice *acc = FindEntry(m_accounts, account);
    const Choice *cat = FindEntry(m_categories, category);
    const Choice *len = FindEntry(m_lenders, lender);
    if (!acc || !cat || !len)
        return fail(CreditCode::Invalid, kBadInformation,
                    QStringLiteral("Jedno lub więcej pól oznaczonych symbolem gwiazdki nie zostało poprawnie "
                                   "wypełnionych."));
    m_accountId = acc->id;
    m_currency = acc->currency.isEmpty() ? kBaseCurrency : acc->currency;
    m_categoryId = cat->id;
    m_lenderId = len->id;
    m_plan = ComputeSchedule(amount, rate, months, every, kind(), SQLToDate(startDate.trimmed()));
    return {};
}

CreditResult SaveLeasing(QSqlDatabase db, const QString &profile, const LeasingForm &form,
                         LeasingSaved *saved)
{
    const QString name = form.name.trimmed();
    const QDate start = SQLToDate(form.startDate.trimmed());
    if (form.plan().entries.isEmpty() || form.accountId() <= 0 || !start.isValid())
        return fail(CreditCode::Invalid, kBadInformation,
                    QStringLiteral("Jedno lub więcej pól oznaczonych symbolem gwiazdki nie zostało poprawnie "
                                   "wypełnionych."));
    if (name.isEmpty() || name.size() > kLeasingNameWidth)
        return fail(CreditCode::Invalid, kBadInformation,
                    QStringLiteral("Oznaczenie kredytu jest puste albo dłuższe niż %1 znaki.")
                        .arg(kLeasingNameWidth));
    TransactionGuard tx(db);
    if (!tx.ok())
        return guardFailed(tx);
    // Checked inside the transaction, so two programs cannot both take the name.
    CreditResult found;
    if (FindLeasing(db, profile, name, &found).id > 0)
        return fail(
            CreditCode::Invalid, kBadInformation,
            QStringLiteral("Kredyt o podanym oznaczeniu już istnieje. Wprowadź inne oznaczenie kredytu."));
    if (!found.ok())
        return found;
    Rate rate;
    CreditResult rateFailure;
    if (!readRate(db, profile, form.currency(), rate, &rateFailure))
        return fail(CreditCode::Failed, kBadInformation, kRatesFailed, rateFailure.details);
    const double buy = rate.found ? rate.buy : 1.0;
    const double sell = rate.found ? rate.sell : 1.0;

    QList<Ledger::DocumentRow> rows;
    Ledger::DocumentRow inflow;
    inflow.profile = profile;
    inflow.account = form.accountId();
    inflow.category = form.categoryId();
    inflow.contact = form.lenderId();
    inflow.reference = LeasingMarker(name);
    inflow.method = kCashPayment;
    inflow.origin = Ledger::DocumentOrigin::Credit;
    inflow.name = documentName(QStringLiteral("Kredyt "), name);
    inflow.date = start;
    inflow.value = form.amount;
    inflow.paid = form.amount;
    inflow.factor = Ledger::FactorBySign(
        inflow.value, [&] { return buy; }, [&] { return sell; });
    rows.append(inflow);
    for (const ScheduleEntry &e : form.plan().entries) {
        Ledger::DocumentRow r = inflow;
        r.name = documentName(QStringLiteral("Spłata kredytu "), name);
        r.date = e.date;
        r.value = -e.amount.abs();
        r.paid = Money();
        r.factor = Ledger::FactorBySign(
            r.value, [&] { return buy; }, [&] { return sell; });
        rows.append(r);
    }
    Ledger::DocumentStore store(tx);
    LeasingSaved result;
    for (Ledger::DocumentRow &r : rows) {
        const Ledger::StoreResult s = store.insert(r);
        if (!s.ok()) {
            CreditResult f = storeFailed(s, kDocumentsFailed);
            f.title = kBadInformation;
            return f;
        }
        result.documents.append(r.id);
    }
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral("INSERT INTO Leasings (LWN, LNM, LAI, LSD, LED, LCM) VALUES (?, ?, ?, ?, ?, ?)"),
             {profile, name, form.accountId(), DateToSQL(start),
              DateToSQL(LeasingEndDate(start, form.months)), form.comment.trimmed().left(255)})) {
        CreditResult f = queryFailed(q, kLeasingsFailed);
        f.title = kBadInformation;
        return f;
    }
    result.id = int(SqlDialect::lastInsertId(db, q));
    if (!tx.commit())
        return guardFailed(tx);
    if (saved)
        *saved = result;
    return {};
}

namespace
{

LeasingRecord readRecord(const QSqlQuery &q)
{
    LeasingRecord r;
    r.id = q.value(0).toInt();
    r.name = q.value(1).toString();
    r.accountId = q.value(2).toInt();
    r.start = SQLToDate(q.value(3).toString());
    r.end = SQLToDate(q.value(4).toString());
    r.comment = q.value(5).toString();
    r.account = q.value(6).toString();
    return r;
}

const QString kLeasingColumns =
    QStringLiteral("SELECT L.ID, L.LNM, L.LAI, L.LSD, L.LED, L.LCM, A.ANS FROM Leasings L "
                   "JOIN Accounts A ON A.ID = L.LAI WHERE (L.LWN = ?)");

} // namespace

QList<LeasingRecord> LoadLeasings(QSqlDatabase db, const QString &profile, bool byName, CreditResult *result)
{
    QList<LeasingRecord> out;
    QSqlQuery q(db);
    if (!run(q,
             kLeasingColumns +
                 (byName ? QStringLiteral(" ORDER BY L.LNM, L.ID") : QStringLiteral(" ORDER BY L.LSD, L.ID")),
             {profile})) {
        if (result)
            *result = queryFailed(q, kLeasingsFailed);
        return out;
    }
    while (q.next())
        out.append(readRecord(q));
    if (result)
        *result = {};
    return out;
}

QStringList LeasingItems(const QList<LeasingRecord> &records)
{
    QStringList items;
    for (const LeasingRecord &r : records)
        items << QStringLiteral("<:%1:><b>Kredyt %2</b> Zaciągnięty z rachunku: %3 Od dnia %4 do dnia %5")
                     .arg(r.id)
                     .arg(r.name.toHtmlEscaped(), r.account.toHtmlEscaped(), DateToSQL(r.start),
                          DateToSQL(r.end));
    if (items.isEmpty())
        items << QStringLiteral(
            "<:-1:>Kartoteka nie zawiera żadnych kredytów. Kredyt możesz utworzyć za pomocą "
            "<a href=\"leasing-create\">polecenie</a>");
    return items;
}

LeasingRecord FindLeasing(QSqlDatabase db, const QString &profile, const QString &name, CreditResult *result)
{
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral(
                 "SELECT L.ID, L.LNM, L.LAI, L.LSD, L.LED, L.LCM, COALESCE(A.ANS, '') FROM Leasings L "
                 "LEFT JOIN Accounts A ON A.ID = L.LAI WHERE (L.LWN = ?) "
                 "AND (UPPER(TRIM(L.LNM)) = UPPER(?)) ORDER BY L.ID"),
             {profile, name.trimmed()})) {
        if (result)
            *result = queryFailed(q, kLeasingsFailed);
        return {};
    }
    if (result)
        *result = {};
    return q.next() ? readRecord(q) : LeasingRecord();
}

QStringList LeasingNames(QSqlDatabase db, const QString &profile)
{
    QStringList out;
    QSqlQuery q(db);
    if (run(q, QStringLiteral("SELECT LNM FROM Leasings WHERE (LWN = ?)"), {profile}))
        while (q.next())
            out << q.value(0).toString().trimmed();
    return out;
}

QList<Repayment> LoadRepayments(QSqlDatabase db, const QString &profile, const QString &leasingName,
                                CreditResult *result)
{
    QList<Repayment> out;
    QSqlQuery q(db);
    // The marker by "=" on the credit documents' index (its condition named). The rows are put in date order
    // here: an ORDER BY on DDT would let the engine walk the profile's date index instead.
    if (!run(q,
             QStringLiteral(
                 "SELECT D.ID, D.DDT, D.DVL, A.ACR FROM Documents D JOIN Accounts A ON A.ID = D.DAI "
                 "WHERE (D.DWN = ?) AND (D.DNB = ?) AND (D.DVL < 0) AND ") +
                 QString::fromLatin1(kCreditDocumentsCondition)
                     .replace(QStringLiteral("DNB"), QStringLiteral("D.DNB")),
             {profile, LeasingMarker(leasingName)})) {
        if (result)
            *result = queryFailed(q, kDocumentsFailed);
        return out;
    }
    while (q.next()) {
        Repayment r;
        r.number = int(out.size()) + 1;
        r.documentId = q.value(0).toLongLong();
        r.date = SQLToDate(q.value(1).toString());
        r.value = Money::fromRaw(q.value(2).toLongLong()).abs();
        r.currency = q.value(3).toString().trimmed().toUpper();
        out.append(r);
    }
    std::sort(out.begin(), out.end(), [](const Repayment &a, const Repayment &b) {
        return a.date != b.date ? a.date < b.date : a.documentId < b.documentId;
    });
    for (int i = 0; i < out.size(); ++i)
        out[i].number = i + 1;
    if (result)
        *result = {};
    return out;
}

QString RepaymentValueText(const Repayment &repayment)
{
    return CurrencyToText(repayment.value, repayment.currency);
}

CreditResult ChangeRepayment(QSqlDatabase db, const QString &profile, const QString &leasingName,
                             const QDate &shownDate, const QString &dateText, const QString &valueText,
                             Repayment *changed)
{
    const QDate date = SQLToDate(dateText.trimmed());
    if (!date.isValid())
        return fail(CreditCode::Invalid, kBadInformation,
                    QStringLiteral("Data spłaty kredytu jest nieprawidłowa."));
    const std::optional<Money> value = ReadAmountMoney(valueText.trimmed());
    if (!value || value->isNegative())
        return fail(CreditCode::Invalid, kBadInformation,
                    QStringLiteral("Wartość spłaty kredytu jest nieprawidłowa."));
    TransactionGuard tx(db);
    if (!tx.ok())
        return guardFailed(tx);
    // The row's own repayment: the marker, an expense and the day the row shows.
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral("SELECT ID, DAI FROM Documents WHERE (DWN = ?) AND (DNB = ?) AND (DVL < 0) AND "
                            "(DDT = ?) AND ") +
                 QString::fromLatin1(kCreditDocumentsCondition) + QStringLiteral(" ORDER BY ID"),
             {profile, LeasingMarker(leasingName), DateToSQL(shownDate)}))
        return queryFailed(q, kDocumentsFailed);
    if (!q.next())
        return fail(CreditCode::NotFound, kQueryProblem, kDocumentsFailed,
                    QStringLiteral("Nie odnaleziono rekordu źródłowego."));
    const qint64 id = q.value(0).toLongLong();
    const int accountId = q.value(1).toInt();
    q.finish();
    Ledger::DocumentStore store(tx);
    Repayment row;
    if (value->isZero()) {
        const Ledger::StoreResult s = store.remove(id);
        if (!s.ok())
            return storeFailed(s, QStringLiteral("Wystąpił problem wykonywania kwerendy"));
    } else {
        bool found = false;
        CreditResult failure;
        const QString currency = accountCurrency(db, profile, accountId, &found, &failure);
        if (!found)
            return failure.ok() ? fail(CreditCode::NotFound, kQueryProblem, kAccountsFailed,
                                       QStringLiteral("Nie odnaleziono rekordu źródłowego."))
                                : failure;
        Rate rate;
        if (!readRate(db, profile, currency, rate, &failure))
            return failure;
        const Money newValue = -*value;
        const double factor = Ledger::FactorBySign(
            newValue, [&] { return rate.found ? rate.buy : 1.0; },
            [&] { return rate.found ? rate.sell : 1.0; });
        const Ledger::StoreResult s =
            store.updateDateValue(id, profile, date, newValue, factor, Ledger::DocumentOrigin::Edited);
        if (!s.ok())
            return storeFailed(s, kDocumentsFailed);
        row.documentId = id;
        row.date = date;
        row.value = *value;
        row.currency = currency;
    }
    if (!tx.commit())
        return guardFailed(tx);
    if (changed)
        *changed = row;
    return {};
}

CreditResult DeleteLeasing(QSqlDatabase db, const QString &profile, int leasingId)
{
    TransactionGuard tx(db);
    if (!tx.ok())
        return guardFailed(tx);
    QSqlQuery q(db);
    if (!run(q, QStringLiteral("SELECT LNM FROM Leasings WHERE (ID = ?) AND (LWN = ?)"),
             {leasingId, profile}))
        return queryFailed(q, kLeasingsFailed);
    if (!q.next())
        return fail(CreditCode::NotFound, QStringLiteral("Usuwanie kredytu"),
                    QStringLiteral("Nie zaznaczono kredytu do usunięcia."));
    const QString name = q.value(0).toString();
    q.finish();
    if (!run(q, QStringLiteral("DELETE FROM Leasings WHERE (ID = ?) AND (LWN = ?)"), {leasingId, profile}))
        return queryFailed(q, kLeasingsFailed);
    Ledger::DocumentStore store(tx);
    const Ledger::StoreResult s =
        store.removeOfReference(profile, LeasingMarker(name), QString::fromLatin1(kCreditDocumentsCondition));
    if (!s.ok())
        return storeFailed(s, kDocumentsFailed);
    if (!tx.commit())
        return guardFailed(tx);
    return {};
}

bool ReadLeasingOrderByName()
{
    const QString section = QStringLiteral("Sorting");
    bool byName = true;
    if (SettingExists(section, kLeasingOrderName))
        byName = ReadSettingBool(section, kLeasingOrderName, true);
    if (SettingExists(section, kLeasingOrderDate) && ReadSettingBool(section, kLeasingOrderDate, false))
        byName = false;
    return byName;
}

bool WriteLeasingOrder(bool byName)
{
    const QString section = QStringLiteral("Sorting");
    const bool a = WriteSettingBool(section, kLeasingOrderName, byName);
    const bool b = WriteSettingBool(section, kLeasingOrderDate, !byName);
    return a && b;
}

QString LeasingFieldHint(const QString &field)
{
    static const QHash<QString, QString> hints{
        {QStringLiteral("name"),
         QStringLiteral(
             "Wprowadź w to pole nazwę kredytu, którą będziesz posługiwał się w przyszłości. Możesz "
             "wpisać na przykład nazwę celu kredytu.")},
        {QStringLiteral("comment"),
         QStringLiteral("Wprowadź w to pole opcjonalny komentarz dla kredytu, który pozwoli na szybsze "
                        "identyfikowanie niniejszego kredytu.")},
        {QStringLiteral("lender"),
         QStringLiteral(
             "Wprowadź w to pole podmiot udzielający kredytu. Jeżeli podmiot nie istnieje wprowadź nowy "
             "za pomocą przycisku po prawej stronie.")},
        {QStringLiteral("category"),
         QStringLiteral(
             "Wprowadź w to pole kategorię rejestrowania kredytu. Jeżeli kategoria nie istnieje utwórz "
             "nową za pomocą przycisku po prawej stronie.")},
        {QStringLiteral("account"),
         QStringLiteral(
             "Wprowadź w to pole nazwę konta, w którym zaciągasz kredyt. Jeżeli konto nie istnieje, "
             "utwórz nowe za pomocą przycisku po prawej stronie.")},
        {QStringLiteral("amount"),
         QStringLiteral("Wprowadź w to pole kwotę pobieranego kredytu nie zawierającą kosztów kredytu oraz "
                        "prowizji operacyjnych.")},
        {QStringLiteral("rate"),
         QStringLiteral("Wprowadź nominalne oprocentowanie, czyli oprocentowanie w skali roku, na które "
                        "udzielony został kredyt.")},
        {QStringLiteral("months"),
         QStringLiteral(
             "Wprowadź w to pole ilość miesięcy, podczas których zaciągnięty kredyt będzie spłacany.")},
        {QStringLiteral("startDate"),
         QStringLiteral(
             "Wprowadź w to pole datę rozpoczęcia, czyli od kiedy otrzymasz kredyt oraz rozpoczniesz "
             "jego spłacanie. Możesz wpisać na przykład nazwę datę dzisiejszą.")},
        {QStringLiteral("interval"),
         QStringLiteral("Wprowadź w to pole okres kapitalizacji kredytu, czyli przedział czasu co który "
                        "kredytujący będzie naliczał odsetki od kredytu.")},
    };
    return hints.value(field);
}

} // namespace Credit
