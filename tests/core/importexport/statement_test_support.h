#pragma once
// Reading statements in tests: by format key, from bytes (the spreadsheet through a temporary
// file), with the scripted prompt catching what the import dialog would show.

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
    QString infoText;          // the format's message
    QString infoDetail;        // the error text
};

// The date a cleared transaction starts with in these tests.
inline const QDate kToday(2020, 1, 1);

QByteArray ReadFixture(const QString &name);
StatementResult ReadStatement(const QString &key, const QByteArray &bytes);
StatementResult ReadStatementLines(const QString &key, const QStringList &lines);
// Bytes of a text in the format's code page.
QByteArray EncodeFor(const QString &key, const QString &text);

PaymentRow Row(int id, const QDate &date, const QString &name, const QString &contact, const char *value);
