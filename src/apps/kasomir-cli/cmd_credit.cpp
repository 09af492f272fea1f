// Commands over private loans and credits with their repayment schedules.
#include "cli.h"
#include "credit_cli.h"

#include "common/date_routines.h"
#include "core/credit/credit_routines.h"
#include "datastore/app_context.h"

#include <QSqlQuery>

namespace
{

using namespace Credit;

QString factorText(double factor)
{
    return QString::number(factor, 'g', 15);
}

// The documents as stored: id, date, name, category, value, paid, factor.
void emitDocuments(const cli::Context &ctx, const QList<qint64> &ids)
{
    for (const qint64 id : ids) {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral(
            "SELECT D.ID, D.DDT, D.DNM, COALESCE(C.CNM, ''), D.DVL, D.DPD, D.DCF FROM Documents D "
            "LEFT JOIN Categories C ON C.ID = D.DCT WHERE D.ID = ?"));
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            continue;
        cli::emitRecord(ctx,
                        {{QStringLiteral("id"), q.value(0).toLongLong()},
                         {QStringLiteral("date"), q.value(1).toString()},
                         {QStringLiteral("name"), q.value(2).toString()},
                         {QStringLiteral("category"), q.value(3).toString()},
                         {QStringLiteral("value"), Money::fromRaw(q.value(4).toLongLong()).toDecimalText(4)},
                         {QStringLiteral("paid"), Money::fromRaw(q.value(5).toLongLong()).toDecimalText(4)},
                         {QStringLiteral("factor"), factorText(q.value(6).toDouble())}});
    }
}

bool readDate(const QString &text, QDate &date)
{
    return cli::dateValue(text, date);
}

const QString kLoanUsage =
    QStringLiteral("loan add --name N --value V [--paid P] --contact C --account A [--method \"Płatność "
                   "gotówką\"|\"Płatność "
                   "przelewem\"] [--date D] [--return D] [--month YYYY-MM] [--today D]");

int loanAdd(cli::Context &ctx)
{
    LoanForm form;
    form.name = ctx.option(QStringLiteral("name"));
    const QString valueText = ctx.option(QStringLiteral("value"));
    const QString paidText = ctx.option(QStringLiteral("paid"));
    form.contact = ctx.option(QStringLiteral("contact"));
    const QString account = ctx.option(QStringLiteral("account"));
    form.method = ctx.option(QStringLiteral("method"), kCashPayment);
    const QString dateText = ctx.option(QStringLiteral("date"));
    const QString returnText = ctx.option(QStringLiteral("return"));
    const QString monthText = ctx.option(QStringLiteral("month"));
    const QString todayText = ctx.option(QStringLiteral("today"));
    if (!ctx.args.isEmpty() || valueText.isEmpty())
        return cli::usage(kLoanUsage);
    const std::optional<Money> value = cli::moneyValue(valueText);
    if (!value)
        return cli::usage(QStringLiteral("--value V (kwota, ujemna gdy pożyczasz kontrahentowi)"));
    std::optional<Money> paid;
    if (!paidText.isEmpty() && !(paid = cli::moneyValue(paidText)))
        return cli::usage(QStringLiteral("--paid P (kwota)"));
    QDate today = QDate::currentDate();
    if (!todayText.isEmpty() && !readDate(todayText, today))
        return cli::usage(QStringLiteral("--today YYYY-MM-DD"));
    QDate monthFirst;
    if (!monthText.isEmpty()) {
        monthFirst = QDate::fromString(monthText + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (!monthFirst.isValid())
            return cli::usage(QStringLiteral("--month YYYY-MM"));
    }
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    if (!monthFirst.isValid())
        monthFirst = App().intervalFirst;
    QSqlDatabase db = App().db();
    const QString profile = App().profile;
    Choice defaultAccount;
    CreditResult r;
    if (!LoanForm::defaultAccount(db, profile, &defaultAccount, &r))
        return failWith(r);
    form.account = defaultAccount.name;
    if (!(r = form.loadLists(db, profile)).ok())
        return failWith(r);
    if (!account.isEmpty())
        form.account = account;
    if (valueText.trimmed().size() > kLoanAmountLength)
        return cli::fail(
            QStringLiteral("Nieprawidłowe dane"),
            QStringLiteral("Kwota pożyczki może mieć najwyżej %1 znaków.").arg(kLoanAmountLength));
    form.setValue(*value);
    if (paid)
        form.paid = form.borrowing ? paid->abs() : -paid->abs();
    const QDate start = LoanStartDate(monthFirst, today);
    form.startDate = dateText.isEmpty() ? DateToSQL(start) : dateText;
    const QDate loanDate = SQLToDate(form.startDate);
    form.finishDate = !returnText.isEmpty() ? returnText
                      : loanDate.isValid()  ? DateToSQL(LoanReturnDate(loanDate))
                                            : QString();
    if (!(r = form.confirm(db, profile)).ok())
        return failWith(r);
    LoanDocuments written;
    if (!(r = SaveLoan(db, profile, form, &written)).ok())
        return failWith(r);
    emitDocuments(ctx, {written.loanId, written.repaymentId});
    return cli::Ok;
}

const QString kPlanOptions =
    QStringLiteral("--value P --rate R --months Q --every miesiąc|kwartał|półrocze|rok --kind "
                   "decreasing|equal|single --start D");

// The plan options into the form; a usage text when one is wrong.
QString readPlan(cli::Context &ctx, LeasingForm &form)
{
    const QString value = ctx.option(QStringLiteral("value"));
    const QString rate = ctx.option(QStringLiteral("rate"), QStringLiteral("0"));
    const QString months = ctx.option(QStringLiteral("months"), QStringLiteral("12"));
    form.interval = ctx.option(QStringLiteral("every"));
    const QString kind = ctx.option(QStringLiteral("kind"), QStringLiteral("decreasing"));
    form.startDate = ctx.option(QStringLiteral("start"), DateToSQL(QDate::currentDate()));
    const std::optional<Money> amount = cli::moneyValue(value);
    const std::optional<double> r = cli::numberValue(rate);
    bool monthsOk = false;
    form.months = months.toInt(&monthsOk);
    if (!amount || !r || !monthsOk || form.interval.isEmpty())
        return kPlanOptions;
    form.amount = *amount;
    form.rate = *r;
    if (kind == QLatin1String("decreasing")) {
        form.single = false;
        form.equal = false;
    } else if (kind == QLatin1String("equal")) {
        form.single = false;
        form.equal = true;
    } else if (kind == QLatin1String("single")) {
        form.single = true;
    } else {
        return kPlanOptions;
    }
    return {};
}

// The checks of the wizard's steps 4 and 5 with the reason a mark shows.
CreditResult checkPlan(const LeasingForm &form)
{
    const LeasingMarks m = form.marks();
    const QString title = QStringLiteral("Nieprawidłowe informacje");
    auto bad = [&](const QString &message) {
        CreditResult r;
        r.code = CreditCode::Invalid;
        r.title = title;
        r.message = message;
        return r;
    };
    if (m.amount)
        return bad(QStringLiteral("Kwota kredytu musi być większa od zera."));
    if (m.rate)
        return bad(
            QStringLiteral("Oprocentowanie musi mieścić się w przedziale od 0 do %1.").arg(kLeasingRateMax));
    if (m.months)
        return bad(QStringLiteral("Okres kredytowania musi mieścić się w przedziale od 1 do %1 miesięcy.")
                       .arg(kLeasingMonthsMax));
    if (m.startDate)
        return bad(QStringLiteral("Data rozpoczęcia kredytu jest nieprawidłowa."));
    if (m.interval)
        return bad(QStringLiteral("Częstotliwość spłat: miesiąc, kwartał, półrocze albo rok."));
    if (form.months % IntervalMonths(form.interval) != 0)
        return bad(
            QStringLiteral("Częstotliwość spłat kredytu powinna być wielokrotnością okresu kredytowania."));
    return {};
}

int creditPlan(cli::Context &ctx)
{
    LeasingForm form;
    const QString wrong = readPlan(ctx, form);
    if (!wrong.isEmpty() || !ctx.args.isEmpty())
        return cli::usage(QStringLiteral("credit plan ") + kPlanOptions);
    if (const CreditResult r = checkPlan(form); !r.ok())
        return failWith(r);
    const SchedulePlan plan =
        ComputeSchedule(form.amount, form.rate, form.months, IntervalMonths(form.interval), form.kind(),
                        SQLToDate(form.startDate));
    for (const ScheduleEntry &e : plan.entries)
        cli::emitRecord(ctx, {{QStringLiteral("number"), e.number},
                              {QStringLiteral("date"), DateToSQL(e.date)},
                              {QStringLiteral("amount"), e.amount.toDecimalText(4)}});
    cli::emitRecord(ctx, {{QStringLiteral("number"), QStringLiteral("razem")},
                          {QStringLiteral("total"), plan.total.toDecimalText(4)}});
    return cli::Ok;
}

cli::Record leasingRecord(const LeasingRecord &l)
{
    return {{QStringLiteral("id"), l.id},
            {QStringLiteral("name"), l.name},
            {QStringLiteral("account"), l.account},
            {QStringLiteral("LSD"), DateToSQL(l.start)},
            {QStringLiteral("LED"), DateToSQL(l.end)}};
}

const QString kAddUsage =
    QStringLiteral("credit add --name N --lender C --category K --account A [--comment T] ") + kPlanOptions;

int creditAdd(cli::Context &ctx)
{
    LeasingForm form;
    form.name = ctx.option(QStringLiteral("name"));
    form.lender = ctx.option(QStringLiteral("lender"));
    form.category = ctx.option(QStringLiteral("category"));
    form.account = ctx.option(QStringLiteral("account"));
    form.comment = ctx.option(QStringLiteral("comment"));
    const QString wrong = readPlan(ctx, form);
    if (!wrong.isEmpty() || !ctx.args.isEmpty() || form.name.trimmed().isEmpty())
        return cli::usage(kAddUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    QSqlDatabase db = App().db();
    const QString profile = App().profile;
    CreditResult r = form.loadLists(db, profile);
    if (!r.ok())
        return failWith(r);
    const LeasingMarks m = form.marks();
    if (m.name)
        return cli::fail(QStringLiteral("Nieprawidłowe informacje"),
                         QStringLiteral("Oznaczenie kredytu jest puste, dłuższe niż %1 znaki albo już użyte.")
                             .arg(kLeasingNameWidth));
    if (m.lender || m.category || m.account)
        return cli::fail(QStringLiteral("Nieprawidłowe informacje"),
                         m.lender     ? QStringLiteral("Nie odnaleziono podmiotu kredytującego.")
                         : m.category ? QStringLiteral("Nie odnaleziono kategorii kredytu.")
                                      : QStringLiteral("Nie odnaleziono rachunku kredytu."));
    if (!(r = checkPlan(form)).ok() || !(r = form.leaveStep(5)).ok())
        return failWith(r);
    LeasingSaved saved;
    if (!(r = SaveLeasing(db, profile, form, &saved)).ok())
        return failWith(r);
    cli::emitRecord(ctx, leasingRecord(FindLeasing(db, profile, form.name, nullptr)));
    emitDocuments(ctx, saved.documents);
    return cli::Ok;
}

int creditList(cli::Context &ctx)
{
    const QString order = ctx.option(QStringLiteral("order"), QStringLiteral("name"));
    if (!ctx.args.isEmpty() || (order != QLatin1String("name") && order != QLatin1String("date")))
        return cli::usage(QStringLiteral("credit list [--order name|date]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    CreditResult r;
    const QList<LeasingRecord> list =
        LoadLeasings(App().db(), App().profile, order == QLatin1String("name"), &r);
    if (!r.ok())
        return failWith(r);
    for (const LeasingRecord &l : list)
        cli::emitRecord(ctx, leasingRecord(l));
    return cli::Ok;
}

// The credit named by the first argument; id 0 (reported) when there is none.
LeasingRecord namedCredit(const cli::Context &ctx)
{
    CreditResult r;
    const LeasingRecord l = FindLeasing(App().db(), App().profile, ctx.arg(0), &r);
    if (!r.ok())
        failWith(r);
    else if (l.id <= 0)
        cli::fail(QStringLiteral("Nieprawidłowe zaznaczenie"),
                  QStringLiteral("Nie odnaleziono kredytu: ") + ctx.arg(0));
    return l;
}

// The database, the named credit and its repayments; 0 when all are there, else the exit code.
int openRepayments(cli::Context &ctx, LeasingRecord &credit, QList<Repayment> &list)
{
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    credit = namedCredit(ctx);
    if (credit.id <= 0)
        return cli::Failure;
    CreditResult r;
    list = LoadRepayments(App().db(), App().profile, credit.name, &r);
    return r.ok() ? 0 : failWith(r);
}

int creditRepayments(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usage(QStringLiteral("credit repayments NAME"));
    LeasingRecord l;
    QList<Repayment> list;
    if (const int failed = openRepayments(ctx, l, list))
        return failed;
    for (const Repayment &p : list)
        cli::emitRecord(ctx, {{QStringLiteral("number"), p.number},
                              {QStringLiteral("date"), DateToSQL(p.date)},
                              {QStringLiteral("value"), p.value.toDecimalText(4)}});
    return cli::Ok;
}

int creditRepayment(cli::Context &ctx)
{
    const QString rowText = ctx.option(QStringLiteral("row"));
    const QString date = ctx.option(QStringLiteral("date"));
    const QString value = ctx.option(QStringLiteral("value"));
    bool rowOk = false;
    const int row = rowText.toInt(&rowOk);
    if (ctx.args.size() != 1 || !rowOk || date.isEmpty() || value.isEmpty())
        return cli::usage(QStringLiteral("credit repayment NAME --row N --date D --value V"));
    LeasingRecord l;
    QList<Repayment> list;
    if (const int failed = openRepayments(ctx, l, list))
        return failed;
    if (row < 1 || row > list.size())
        return cli::fail(QStringLiteral("Nieprawidłowe zaznaczenie"),
                         QStringLiteral("Kredyt nie ma spłaty numer %1.").arg(rowText));
    Repayment changed;
    CreditResult r;
    if (!(r = ChangeRepayment(App().db(), App().profile, l.name, list.at(row - 1).date, date, value,
                              &changed))
             .ok())
        return failWith(r);
    if (changed.documentId > 0)
        cli::emitRecord(ctx, {{QStringLiteral("id"), changed.documentId},
                              {QStringLiteral("date"), DateToSQL(changed.date)},
                              {QStringLiteral("value"), changed.value.toDecimalText(4)}});
    else
        cli::emitRecord(ctx, {{QStringLiteral("deleted"), row}});
    return cli::Ok;
}

int creditDelete(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usage(QStringLiteral("credit delete NAME"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const LeasingRecord l = namedCredit(ctx);
    if (l.id <= 0)
        return cli::Failure;
    if (const CreditResult r = DeleteLeasing(App().db(), App().profile, l.id); !r.ok())
        return failWith(r);
    cli::emitRecord(ctx, {{QStringLiteral("deleted"), l.id}, {QStringLiteral("name"), l.name}});
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("loan add"), kLoanUsage, QStringLiteral("nowa pożyczka (dwa dokumenty)"),
                     loanAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("credit plan"), QStringLiteral("credit plan ") + kPlanOptions,
                     QStringLiteral("harmonogram spłat kredytu (nic nie zapisuje)"), creditPlan});
KASOMIR_CLI_COMMAND({QStringLiteral("credit add"), kAddUsage,
                     QStringLiteral("nowy kredyt z harmonogramem spłat"), creditAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("credit list"), QStringLiteral("credit list [--order name|date]"),
                     QStringLiteral("kartoteka kredytów"), creditList});
KASOMIR_CLI_COMMAND({QStringLiteral("credit repayments"), QStringLiteral("credit repayments NAME"),
                     QStringLiteral("spłaty kredytu"), creditRepayments});
KASOMIR_CLI_COMMAND({QStringLiteral("credit repayment"),
                     QStringLiteral("credit repayment NAME --row N --date D --value V"),
                     QStringLiteral("zmiana spłaty kredytu (wartość 0 ją usuwa)"), creditRepayment});
KASOMIR_CLI_COMMAND({QStringLiteral("credit delete"), QStringLiteral("credit delete NAME"),
                     QStringLiteral("usunięcie kredytu wraz z jego płatnościami"), creditDelete});

} // namespace
