#pragma once
// The comma-separated form of the program's in-memory tables: a header line naming the fields,
// then one line per row; texts in double quotes (a quote inside doubled), lines ending with CR LF.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Appends the text in double quotes, a quote inside doubled.
void AppendCsvQuoted(QString &out, const QString &text);
// Splits a CSV text into records; a quoted value may hold separators and line breaks.
std::vector<QStringList> ParseCsv(const QString &text);
// The position of each named field in the header record (names compared without regard to case).
// False with "Brak kolumny \"NAME\"." when one is missing.
bool CsvColumns(const QStringList &header, const QStringList &names, std::vector<int> *at, QString *error);
// ParseCsv of UTF-8 text and CsvColumns of its header: records[0] is the header. False with the
// reason ("Brak wiersza nagłówka.", a missing column).
bool ReadCsvTable(const QByteArray &csv, const QStringList &names, std::vector<QStringList> *records,
                  std::vector<int> *at, QString *error);
