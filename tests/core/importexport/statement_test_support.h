#pragma once
// Reading statements in tests: by format key, from bytes (the spreadsheet through a temporary
// file), with the scripted prompt catching what the import dialog would show.

#include "core/importexport/csv_mapping.h"
#include "core/importexport/payments_table.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
void PrintTo(const PaymentRow &row, std::ostream *os);
inline void PrintTo(const Money &m, std::ostream *os) { *os << m.toDecimalText().toStdString(); }

struct StatementResult {
    bool ok = false;           // no reader failure
    std::vector<PaymentRow> rows;
    QStringList debug;         // the processor's diagnostic lines
    int infoCount = 0;         // information dialogs shown
    QString infoTitle;
    QString infoText;   // the format's message
    QString infoDetail; // the error text
    int rejected = 0;   // rows left out as unreadable
    QStringList rejections;
};

// The mapping the "csv" key reads with in these tests: semicolons, double quotes, Windows-1250,
// one header line; date (yyyy-MM-dd) in 1, title in 2, contact in 3, amount in 4, decimal comma.
// The fixture "mapped.csv" is written for it.
CsvMapping TestCsvMapping();
// The mapping the next reads of the "csv" key use (TestCsvMapping() by default).
void SetTestCsvMapping(const CsvMapping &mapping);

// The date a cleared transaction starts with in these tests.
inline const QDate kToday(2020, 1, 1);

QByteArray ReadFixture(const QString &name);
StatementResult ReadStatement(const QString &key, const QByteArray &bytes);
StatementResult ReadStatementLines(const QString &key, const QStringList &lines);
// Bytes of a text in the format's code page.
QByteArray EncodeFor(const QString &key, const QString &text);

PaymentRow Row(int id, const QDate &date, const QString &name, const QString &contact, const char *value);
