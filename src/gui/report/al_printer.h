#pragma once
// Paper mode of the report engine: runs a report on the default printer (the printer's resolution
// and printable area, its unprintable offsets taken into account), with progress and Anuluj.

#include "core/report/al_report.h"

#include <QString>

class QWidget;

class TAlPrinter
{
public:
    // The one instance of the process.
    static TAlPrinter &instance();

    // Prints the report; the job is named after ReportTitle. Done, Cancelled (the job is aborted),
    // or Failed with the printer's reason in *error. Nothing is shown.
    TAlRunResult Print(TAlReport &report, QWidget *parent = nullptr, QString *error = nullptr);

    // Sends paper mode into a PDF file instead of the default printer (tests, a machine without
    // a printer set up); empty: the default printer.
    void setOutputFileName(const QString &fileName) { m_outputFileName = fileName; }
    const QString &outputFileName() const { return m_outputFileName; }

private:
    TAlPrinter() = default;
    QString m_outputFileName;
};
