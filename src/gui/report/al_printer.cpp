#include "al_printer.h"

#include "report_progress.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

TAlPrinter &TAlPrinter::instance()
{
    static TAlPrinter printer;
    return printer;
}

TAlRunResult TAlPrinter::Print(TAlReport &report, QWidget *parent, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return TAlRunResult::Failed;
    };
    QPrinter printer(QPrinter::HighResolution);
    if (!m_outputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_outputFileName);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        return fail(QStringLiteral("Brak domyślnej drukarki systemowej."));
    }
    if (!printer.isValid())
        return fail(QStringLiteral("Drukarka jest niedostępna."));
    printer.setDocName(report.ReportTitle);
    printer.setCreator(QStringLiteral("Kasomir"));
    printer.setFullPage(false);
    const QSizeF mm = AlPaperSizeMM(report.Papersize);
    printer.setPageSize(QPageSize(mm, QPageSize::Millimeter));
    printer.setPageOrientation(report.Orientation == alr_Landscape ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);

    QPainter painter;
    if (!painter.begin(&printer))
        return fail(QStringLiteral("Nie można rozpocząć wydruku."));
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    // Device coordinates start at the printable area's corner; the paper's corner lies before it.
    TPainterCanvas canvas(&painter, printable.size(), dpiX, dpiY, printable.topLeft());
    canvas.setNewPageHandler([&printer] { return printer.newPage(); });
    TReportProgress progress(parent, report.ReportTitle);
    QString reason;
    TAlRunResult result = report.Run(
        canvas, false, [&](int done, int total) { return progress.step(done, total); }, &reason);
    if (result == TAlRunResult::Cancelled)
        printer.abort();
    painter.end();
    if (result == TAlRunResult::Done && printer.printerState() == QPrinter::Error)
        return fail(QStringLiteral("Błąd drukarki."));
    if (result == TAlRunResult::Failed)
        return fail(reason);
    return result;
}
