// Budget estimates and the budget balance: the estimate dialog's rules (estimate set), the
// comparison of the start page (budget month) and of the balance window (budget year), and the
// balance's export as a workbook, CSV or PDF.
#include "cli.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "core/planning/budget_export.h"
#include "core/planning/estimate_routines.h"
#include "core/shell/interval_routines.h"
#include "core/shell/start_page_routines.h"
#include "datastore/app_context.h"

#include <QFileInfo>
#include <QGuiApplication>

using namespace EstimateRoutines;

namespace
{

QString money(Money value)
{
    return value.toDecimalText(2);
}

void emitEstimate(const cli::Context &ctx, const QString &name, Money planned, const MonthValues &months)
{
    cli::Record record{{QStringLiteral("category"), name}, {QStringLiteral("planned"), money(planned)}};
    for (int m = 0; m < 12; ++m)
        record.push_back(
            {QStringLiteral("e%1").arg(m + 1, 2, 10, QLatin1Char('0')), money(months[std::size_t(m)])});
    cli::emitRecord(ctx, record);
}

// The name as the balance window passes it: Polish marks removed, trimmed.
QString categoryArgument(const cli::Context &ctx)
{
    return RemovePolishMarks(ctx.arg(0)).trimmed();
}

// Through the command line's prompt: "title: text (detail) [second detail]" on stderr.
bool failNotices(const QList<SupportNotice> &notices)
{
    for (const SupportNotice &n : notices)
        ShowInfoDialog(n.title, n.text, n.detail, n.secondDetail);
    return notices.isEmpty();
}

// The row of the category argument; false after the failure was told.
bool readForm(const cli::Context &ctx, EstimateForm *form)
{
    SupportNotice failure;
    if (ReadEstimateForm(App().db(), App().profile, categoryArgument(ctx), form, &failure))
        return true;
    failNotices({failure});
    return false;
}

int estimateList(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("estimate list [--json]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    QList<SupportNotice> notices;
    if (!LoadEstimates(App().db(), App().profile, &notices)) {
        failNotices(notices);
        return cli::Failure;
    }
    failNotices(notices);
    for (const TCategoryEstimate &e : CachedEstimates())
        emitEstimate(ctx, e.CategoryName, e.PlannedEstimate, e.MonthEstimate);
    return cli::Ok;
}

int estimateShow(cli::Context &ctx)
{
    if (ctx.args.size() != 1 || categoryArgument(ctx).isEmpty())
        return cli::usage(QStringLiteral("estimate show CATEGORY [--json]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    EstimateForm form;
    if (!readForm(ctx, &form))
        return cli::Failure;
    emitEstimate(ctx, form.name, form.planned, form.months);
    return cli::Ok;
}

const QString kSetUsage =
    QStringLiteral("estimate set CATEGORY [--planned V] [--e01 V] ... [--e12 V] [--apply-all]");

int estimateSet(cli::Context &ctx)
{
    const bool applyAll = ctx.flag(QStringLiteral("apply-all"));
    std::optional<QString> given[13];
    given[0] = ctx.args.contains(QStringLiteral("--planned"))
                   ? std::optional(ctx.option(QStringLiteral("planned")))
                   : std::nullopt;
    for (int m = 1; m <= 12; ++m) {
        const QString name = QStringLiteral("e%1").arg(m, 2, 10, QLatin1Char('0'));
        if (ctx.args.contains(QStringLiteral("--") + name))
            given[m] = ctx.option(name);
    }
    if (ctx.args.size() != 1 || categoryArgument(ctx).isEmpty())
        return cli::usage(kSetUsage);
    Money values[13];
    for (int i = 0; i <= 12; ++i) {
        if (!given[i])
            continue;
        const std::optional<Money> v = cli::moneyValue(*given[i]);
        if (!v || *v < MinimumEstimate() || *v > MaximumEstimate())
            return cli::fail(
                QStringLiteral("Nieprawidłowe informacje"),
                QStringLiteral("Kwota \"%1\" jest nieprawidłowa: podaj liczbę od -999999999 do 999999999.")
                    .arg(*given[i]));
        values[i] = *v;
    }
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    EstimateForm form;
    if (!readForm(ctx, &form))
        return cli::Failure;
    if (given[0])
        form.planned = values[0];
    for (int m = 1; m <= 12; ++m)
        if (given[m])
            form.months[std::size_t(m - 1)] = values[m];
    if (applyAll && !ApplyEqual(form))
        return cli::fail(kZeroAmountTitle, kZeroAmountText);
    // Some months at zero: the dialog's question, answered "Tak" by the command line.
    ConfirmEstimateForm(form);
    SupportNotice failure;
    if (!SaveEstimateForm(App().db(), App().profile, form, &failure)) {
        failNotices({failure});
        return cli::Failure;
    }
    emitEstimate(ctx, form.name, form.planned, form.months);
    return cli::Ok;
}

void emitBalance(const cli::Context &ctx, const TdtmBalance &balance)
{
    int index = 0;
    for (const SummaryRow &row : balance.mtbSummary) {
        for (const int m : balance.shownMonths) {
            const std::size_t i = std::size_t(m - 1);
            cli::emitRecord(ctx, {{QStringLiteral("category"), QStringLiteral("category")},
                                  {QStringLiteral("row"), index},
                                  {QStringLiteral("name"), row.CategoryName},
                                  {QStringLiteral("level"), row.CategoryLevel},
                                  {QStringLiteral("month"), m},
                                  {QStringLiteral("actual"), money(row.SummaryValue[i])},
                                  {QStringLiteral("estimate"), money(row.EstimateValue[i])},
                                  {QStringLiteral("remaining"), money(row.CategoryValue[i])}});
        }
        ++index;
    }
    if (!balance.hasSavings())
        return;
    for (const int m : balance.shownMonths) {
        const std::size_t i = std::size_t(m - 1);
        cli::emitRecord(
            ctx, {{QStringLiteral("savings"), QStringLiteral("savings")},
                  {QStringLiteral("month"), m},
                  {QStringLiteral("planned"), money(balance.mtbBalance.BalancePlanned[i])},
                  {QStringLiteral("planned_running"), money(balance.mtbBalance.BalancePlannedRunning[i])},
                  {QStringLiteral("actual_running"), money(balance.mtbBalance.BalanceCalculatedRunning[i])}});
    }
}

// The year of the budget month: the one the month dialog starts with (the newest), else today's.
int budgetYear()
{
    if (App().intervalFirst.isValid())
        return App().intervalFirst.year();
    bool ok = true;
    const QList<QDate> months = LoadIntervals(&ok);
    return ok && !months.isEmpty() ? months.first().year() : QDate::currentDate().year();
}

bool yearArgument(const QString &text, int *year)
{
    bool ok = false;
    *year = text.toInt(&ok);
    return ok && text.size() == 4 && *year > 1900 && *year < 2100;
}

// The balance window's computation of a year; its notices told.
EstimatesResult yearBalance(int year)
{
    const EstimatesResult result = ShowTodayEstimates(
        App().db(), App().profile,
        EstimatesRequestFor(EstimateMode::Balance, QDate(year, 1, 1), QDate(year, 12, 31)));
    failNotices(result.notices);
    return result;
}

int budgetYearCommand(cli::Context &ctx)
{
    if (ctx.args.size() > 1)
        return cli::usage(QStringLiteral("budget year [YYYY] [--json]"));
    int year = 0;
    if (!ctx.args.isEmpty() && !yearArgument(ctx.arg(0), &year))
        return cli::usage(QStringLiteral("budget year [YYYY] [--json]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    if (year == 0)
        year = budgetYear();
    const EstimatesResult result = yearBalance(year);
    if (!result.ok)
        return cli::Failure;
    emitBalance(ctx, result.balance);
    return cli::Ok;
}

int budgetMonthCommand(cli::Context &ctx)
{
    const QString usageText = QStringLiteral("budget month [YYYY-MM] [--page FILE] [--json]");
    const QString page = ctx.option(QStringLiteral("page"));
    if (ctx.args.size() > 1)
        return cli::usage(usageText);
    QDate first = FirstDayOfMonth(QDate::currentDate());
    if (!ctx.args.isEmpty()) {
        first = QDate::fromString(ctx.arg(0) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (!first.isValid() || ctx.arg(0).size() != 7)
            return cli::usage(usageText);
    }
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    EstimatesRequest req = EstimatesRequestFor(EstimateMode::Startup, first, LastDayOfMonth(first));
    if (!page.isEmpty())
        req.pageFile = QFileInfo(page).absoluteFilePath();
    const EstimatesResult result = ShowTodayEstimates(App().db(), App().profile, req);
    const bool clean = failNotices(result.notices);
    if (!result.ok)
        return cli::Failure;
    emitBalance(ctx, result.balance);
    return clean || page.isEmpty() ? cli::Ok : cli::Failure;
}

int budgetExport(cli::Context &ctx)
{
    const QString usageText = QStringLiteral("budget export --year YYYY --format csv|xlsx|pdf FILE");
    const QString yearText = ctx.option(QStringLiteral("year"));
    const QString formatText = ctx.option(QStringLiteral("format")).toLower();
    int year = 0;
    if (ctx.args.size() != 1 || ctx.arg(0).isEmpty() || !yearArgument(yearText, &year))
        return cli::usage(usageText);
    BudgetFormat format = BudgetFormat::Xlsx;
    if (formatText == QLatin1String("csv"))
        format = BudgetFormat::Csv;
    else if (formatText == QLatin1String("pdf"))
        format = BudgetFormat::Pdf;
    else if (formatText != QLatin1String("xlsx"))
        return cli::usage(usageText);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const EstimatesResult result = yearBalance(year);
    if (!result.ok)
        return cli::Failure;
    const QString file = BudgetFileName(ctx.arg(0), format);
    SupportNotice failure;
    if (!ExportBudget(result.balance, year, format, file, &failure)) {
        failNotices({failure});
        return cli::Failure;
    }
    cli::emitRecord(ctx, {{QStringLiteral("file"), QFileInfo(file).absoluteFilePath()},
                          {QStringLiteral("categories"), int(result.balance.mtbSummary.size())}});
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("estimate list"), QStringLiteral("estimate list [--json]"),
                     QStringLiteral("budżety kategorii profilu"), estimateList});
KASOMIR_CLI_COMMAND({QStringLiteral("estimate show"), QStringLiteral("estimate show CATEGORY [--json]"),
                     QStringLiteral("budżet jednej kategorii"), estimateShow});
KASOMIR_CLI_COMMAND({QStringLiteral("estimate set"), kSetUsage,
                     QStringLiteral("zmiana budżetu kategorii (reguły okna estymacji)"), estimateSet});
KASOMIR_CLI_COMMAND({QStringLiteral("budget year"), QStringLiteral("budget year [YYYY] [--json]"),
                     QStringLiteral("bilans budżetu roku: kategorie i oszczędności miesięcy"),
                     budgetYearCommand});
KASOMIR_CLI_COMMAND({QStringLiteral("budget month"),
                     QStringLiteral("budget month [YYYY-MM] [--page FILE] [--json]"),
                     QStringLiteral("budżet miesiąca jak na stronie startowej"), budgetMonthCommand});
KASOMIR_CLI_GUI_COMMAND({QStringLiteral("budget export"),
                     QStringLiteral("budget export --year YYYY --format csv|xlsx|pdf FILE"),
                     QStringLiteral("zapis bilansu roku do pliku"), budgetExport});
// The PDF's fonts need a GUI application (on the offscreen platform when there is no display).

} // namespace
