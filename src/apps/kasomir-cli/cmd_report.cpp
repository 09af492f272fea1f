// Printouts without a printer: the payment forms of a document and the two list reports, as PDF
// files; --layout lists what the recording canvas drew on a 96-dpi page.
#include "cli.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/accounts/account_view_routines.h"
#include "core/planning/restriction_routines.h"
#include "core/report/document_print.h"
#include "core/report/list_reports.h"
#include "datastore/app_context.h"

#include <QFileInfo>

using namespace AccountViewRoutines;

namespace
{

const QString kFieldsUsage = QStringLiteral("form fields ID --form przelew|wplata [--json]");
const QString kFormPdfUsage = QStringLiteral("form pdf ID --form przelew|wplata FILE [--layout] [--json]");
const QString kReportUsage =
    QStringLiteral("report pdf accounts|restrictions FILE [--layout] [--today YYYY-MM-DD] [--json]");

bool formKind(const QString &text, DocumentForm &form)
{
    if (text == QLatin1String("przelew"))
        form = DocumentForm::Transfer;
    else if (text == QLatin1String("wplata") || text == QStringLiteral("wpłata"))
        form = DocumentForm::Payment;
    else
        return false;
    return true;
}

// The filled form of the document, or nothing after the refusal on stderr.
std::unique_ptr<TfrmDocumentPrint> filledForm(const cli::Context &ctx, int id, DocumentForm kind)
{
    if (!cli::openProfileDatabase(ctx))
        return nullptr;
    const DocumentPrintFill fill = FillDocumentPrint(App().db(), App().profile, id, kind);
    if (!fill.ok) {
        cli::fail(fill.title, fill.message);
        return nullptr;
    }
    auto form = CreateDocumentPrintForm(kind);
    ApplyDocumentPrint(*form, fill);
    return form;
}

int formFields(cli::Context &ctx)
{
    DocumentForm kind;
    bool number = false;
    const int id = ctx.arg(0).toInt(&number);
    if (!formKind(ctx.option(QStringLiteral("form")), kind) || ctx.args.size() != 1 || !number)
        return cli::usage(kFieldsUsage);
    const auto form = filledForm(ctx, id, kind);
    if (!form)
        return cli::Failure;
    for (tAlBand *band : {form->bndDefault1, form->bndDefault2}) {
        const QString copy = band == form->bndDefault1 ? QStringLiteral("1") : QStringLiteral("2");
        for (const QString &base : form->fillableNames()) {
            const TAlLabel *label = form->label(base + copy);
            cli::emitRecord(
                ctx, {{QStringLiteral("name"), label->name()}, {QStringLiteral("text"), label->Caption}});
        }
    }
    return cli::Ok;
}

// Writes the report; with --layout also lists the recording of a 96-dpi page.
int writeReport(const cli::Context &ctx, TAlReport &report, const QString &file, bool layout)
{
    QString error;
    if (report.WritePdf(file, {}, &error) != TAlRunResult::Done)
        return cli::fail(QStringLiteral("Problem wydruku"),
                         QStringLiteral("Wydrukowanie dokumentu jest niemożliwe. (") + error + u')');
    if (layout) {
        TRecordingCanvas canvas(report.paperSize(kAlDesignDpi, kAlDesignDpi));
        report.Run(canvas, true);
        for (const TRecordedItem &i : canvas.items())
            cli::emitRecord(ctx, {{QStringLiteral("page"), i.page},
                                  {QStringLiteral("control"), i.control},
                                  {QStringLiteral("left"), i.rect.left()},
                                  {QStringLiteral("top"), i.rect.top()},
                                  {QStringLiteral("width"), i.rect.width()},
                                  {QStringLiteral("height"), i.rect.height()},
                                  {QStringLiteral("text"), i.text}});
    } else {
        cli::emitRecord(ctx, {{QStringLiteral("file"), QFileInfo(file).absoluteFilePath()}});
    }
    return cli::Ok;
}

int formPdf(cli::Context &ctx)
{
    DocumentForm kind;
    const bool layout = ctx.flag(QStringLiteral("layout"));
    bool number = false;
    const int id = ctx.arg(0).toInt(&number);
    if (!formKind(ctx.option(QStringLiteral("form")), kind) || ctx.args.size() != 2 || !number ||
        ctx.arg(1).isEmpty())
        return cli::usage(kFormPdfUsage);
    const auto form = filledForm(ctx, id, kind);
    if (!form)
        return cli::Failure;
    return writeReport(ctx, *form, ctx.arg(1), layout);
}

int reportPdf(cli::Context &ctx)
{
    const bool layout = ctx.flag(QStringLiteral("layout"));
    const QString todayText = ctx.option(QStringLiteral("today"));
    QDate today = QDate::currentDate();
    if ((!todayText.isNull() && !cli::dateValue(todayText, today)) || ctx.args.size() != 2 ||
        ctx.arg(1).isEmpty())
        return cli::usage(kReportUsage);
    const QString which = ctx.arg(0);
    if (which != QLatin1String("accounts") && which != QLatin1String("restrictions"))
        return cli::usage(kReportUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    std::unique_ptr<TAlReport> report;
    if (which == QLatin1String("accounts")) {
        const AccountViewList list = LoadAccountView(AccountOrder::ByName, today);
        if (!list.ok)
            return cli::Failure;
        QList<QStringList> lines;
        for (const auto &e : list.entries)
            lines << e.lines;
        report = std::make_unique<TfrmAccountOutput>(lines, list.header, today);
    } else {
        RestrictionListOptions options;
        options.order = RestrictOrder::ByName;
        options.today = today;
        options.month = CalendarMonthBounds(today);
        bool ok = true;
        const QStringList items = BuildRestrictionItems(options, &ok);
        if (!ok)
            return cli::Failure;
        report =
            std::make_unique<TfrmRestrictOutput>(items, RestrictOrderHeader(RestrictOrder::ByName), today);
    }
    return writeReport(ctx, *report, ctx.arg(1), layout);
}

} // namespace

KASOMIR_CLI_GUI_COMMAND({QStringLiteral("form fields"), kFieldsUsage,
                         QStringLiteral("pola formularza płatności dokumentu (obie kopie)"), formFields});
KASOMIR_CLI_GUI_COMMAND({QStringLiteral("form pdf"), kFormPdfUsage,
                         QStringLiteral("formularz płatności dokumentu jako PDF"), formPdf});
KASOMIR_CLI_GUI_COMMAND({QStringLiteral("report pdf"), kReportUsage,
                         QStringLiteral("wydruk listy kont lub ograniczeń jako PDF"), reportPdf});
