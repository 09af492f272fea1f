#pragma once
// Synthetic statement files of every format, for the benchmarks (and the workbook writer that
// makes the spreadsheet ones: FreeXL only reads).

#include "core/importexport/csv_mapping.h"

#include <QByteArray>
#include <QString>
#include <vector>

// A file of the format (by number) with the given number of transactions, as the bank would write
// it (its code page). Deterministic for a given seed.
QByteArray GenerateStatement(int format, int rows, unsigned seed = 1);
// The mapping the generated file of the own CSV format is read with.
CsvMapping GeneratedCsvMapping();

struct XlsCell {
    enum Kind { Empty, Text, Number } kind = Empty;
    QString text;
    double number = 0.0;
    static XlsCell fromText(const QString &t) { return {Text, t, 0.0}; }
    static XlsCell fromNumber(double v) { return {Number, QString(), v}; }
};

// A workbook (BIFF8 in a compound file, the .xls form) with one sheet holding the rows
// (at most 65536 rows, 256 columns).
QByteArray WriteXlsWorkbook(const std::vector<std::vector<XlsCell>> &rows);
