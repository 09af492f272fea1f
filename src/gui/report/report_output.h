#pragma once
// The one report printer of the program: every report, list or form, is previewed, printed on
// the default printer or written as PDF through the engine (core/report), with progress and
// Anuluj on long runs. A failure is told the user with the information dialog the caller names.

#include "core/report/al_report.h"

#include <QString>

class QWidget;

// Title, text and hint of the information dialog a failed printout shows (the reason follows).
struct TPrintFailure {
    QString title;
    QString text;
    QString detail;
};
// "Problem wydruku" / "Wydrukowanie dokumentu jest niemożliwe." / "Upewnij się że drukarka jest
// prawidłowo zainstalowana." (the list reports).
TPrintFailure ListPrintFailure();
// "Drukowanie dokumentu" / ... / "Upewnij się że domyślna drukarka systemowa ..." (the forms).
TPrintFailure DocumentPrintFailure();

// Paper mode. True when printed; false when cancelled or after the failure's dialog.
bool PrintReport(TAlReport &report, QWidget *parent, const TPrintFailure &failure);
// The report as a PDF file. True when written; false when cancelled or after the dialog.
bool PrintReportToPdf(TAlReport &report, const QString &fileName, QWidget *parent,
                      const TPrintFailure &failure);
// Renders the pages (progress, Anuluj) and shows them in TfrmPreviewInterface, modally. With
// `offerPrint` the preview's "&Drukuj" prints the report. False when the rendering was cancelled.
bool PreviewReport(TAlReport &report, QWidget *parent, const TPrintFailure &failure, bool offerPrint);
