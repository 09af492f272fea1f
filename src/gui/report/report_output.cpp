#include "report_output.h"

#include "al_preview.h"
#include "al_printer.h"
#include "preview_interface.h"
#include "report_progress.h"

#include "common/message_routines.h"

#include <QGuiApplication>

namespace
{

void tellFailure(const TPrintFailure &failure, const QString &reason)
{
    ShowInfoDialog(failure.title, failure.text, failure.detail, reason);
}

} // namespace

TPrintFailure ListPrintFailure()
{
    return {QStringLiteral("Problem wydruku"), QStringLiteral("Wydrukowanie dokumentu jest niemożliwe."),
            QStringLiteral("Upewnij się że drukarka jest prawidłowo zainstalowana.")};
}

TPrintFailure DocumentPrintFailure()
{
    return {
        QStringLiteral("Drukowanie dokumentu"), QStringLiteral("Wydrukowanie dokumentu jest niemożliwe."),
        QStringLiteral(
            "Upewnij się że domyślna drukarka systemowa jest prawidłowo zainstalowana i gotowa do pracy.")};
}

bool PrintReport(TAlReport &report, QWidget *parent, const TPrintFailure &failure)
{
    QString error;
    const TAlRunResult result = TAlPrinter::instance().Print(report, parent, &error);
    if (result == TAlRunResult::Failed)
        tellFailure(failure, error);
    return result == TAlRunResult::Done;
}

bool PrintReportToPdf(TAlReport &report, const QString &fileName, QWidget *parent,
                      const TPrintFailure &failure)
{
    TReportProgress progress(parent, report.ReportTitle);
    QString error;
    const TAlRunResult result = report.WritePdf(
        fileName, [&](int done, int total) { return progress.step(done, total); }, &error);
    if (result == TAlRunResult::Failed)
        tellFailure(failure, error);
    return result == TAlRunResult::Done;
}

bool PreviewReport(TAlReport &report, QWidget *parent, const TPrintFailure &failure, bool offerPrint)
{
    QList<QPicture> pages;
    {
        TReportProgress progress(parent, report.ReportTitle);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const TAlRunResult result =
            report.RenderPages(pages, [&](int done, int total) { return progress.step(done, total); });
        QGuiApplication::restoreOverrideCursor();
        if (result != TAlRunResult::Done)
            return false;
    }
    TfrmPreviewInterface preview(parent);
    preview.rptPreview()->Title = report.ReportTitle;
    preview.showPages(pages);
    if (offerPrint)
        preview.setPrintHandler([&report, &preview, failure] { PrintReport(report, &preview, failure); });
    preview.exec();
    return true;
}
