#pragma once
// Printing a view's list as an HTML report: to a printer, to a PDF file, or through the print
// preview. Failures are told the user with the printing problem's information dialog.

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Prints the report on the printer; false (and the user told why) when there is no usable printer
// or the printer fails.
bool PrintHtmlReport(QPrinter *printer, const QString &title, const QString &html);
// Prints through `print` into a PDF file; false when printing fails or no file with content results.
bool PrintReportToPdf(const QString &fileName, const std::function<bool(QPrinter *)> &print);
// Shows the print preview (A4, high resolution) whose pages `print` draws.
void PreviewReport(QWidget *parent, const QString &objectName, const QString &title,
                   const std::function<void(QPrinter *)> &print);
