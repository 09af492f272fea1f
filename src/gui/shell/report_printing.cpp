#include "report_printing.h"

#include "common/message_routines.h"

#include <QFileInfo>
#include <QFont>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {

void reportPrintFailure(const QString &reason)
{
    ShowInfoDialog(QStringLiteral("Problem wydruku"), QStringLiteral("Wydrukowanie dokumentu jest niemożliwe."),
                   QStringLiteral("Upewnij się że drukarka jest prawidłowo zainstalowana."), reason);
}

} // namespace

bool PrintHtmlReport(QPrinter *printer, const QString &title, const QString &html)
{
    if (!printer || !printer->isValid()) {
        reportPrintFailure(QStringLiteral("Brak drukarki."));
        return false;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    document.setHtml(html);
    printer->setDocName(title);
    document.print(printer);
    if (printer->printerState() == QPrinter::Error) {
        reportPrintFailure(QStringLiteral("Błąd drukarki."));
        return false;
    }
    return true;
}

bool PrintReportToPdf(const QString &fileName, const std::function<bool(QPrinter *)> &print)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!print(&printer))
        return false;
    if (!QFileInfo(fileName).isFile() || QFileInfo(fileName).size() == 0) {
        reportPrintFailure(QStringLiteral("Nie można zapisać pliku ") + fileName);
        return false;
    }
    return true;
}

void PreviewReport(QWidget *parent, const QString &objectName, const QString &title,
                   const std::function<void(QPrinter *)> &print)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(objectName);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, parent, print);
    preview.exec();
}
