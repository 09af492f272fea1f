#pragma once
// Reader of the day's rate file of the product web site ("exc/YYYY-MM-DD.cur"): blocks between
// "{" and "}", one per currency, each line a key directly followed by "=" and a value:
//
//   {
//   NAME=USD
//   DATE=2008-03-05
//   BUY VALUE=3,0000
//   SELL VALUE=3.1000
//   }
//
// Lines are upper-cased and trimmed before use; unknown lines are ignored, and so is a key with a
// blank before the "=". A block is kept only when its symbol has three letters and both prices are
// above zero (the rules of the rate register); the others are reported with the reason and the rest
// of the file is still read.

#include "common/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct RateBlock {
    QString symbol;
    Money buy;
    Money sell;
    QDate date;       // table date as read; not stored
    int firstLine = 0; // 1-based line of "{" (0: no "{" before the "}")
    int lastLine = 0;  // line of "}"
    QString problem;  // empty when the block is good
    bool valid() const { return problem.isEmpty(); }
};

// The register's own rule for a symbol: exactly three letters (A-Z after upper-casing).
bool IsValidRateSymbol(const QString &symbol);

class RateFileReader {
public:
    // One line of the file; returns the block that a "}" on this line ends.
    std::optional<RateBlock> feedLine(const QString &line);
    int lineNumber() const { return m_line; }

private:
    void reset();
    int m_line = 0;
    int m_first = 0;
    QString m_symbol;
    Money m_buy;
    Money m_sell;
    QDate m_date;
    bool m_buySeen = false;
    bool m_sellSeen = false;
    QStringList m_errors;
};

struct RateFileContents {
    QList<RateBlock> rates;   // good blocks in file order
    QList<RateBlock> skipped; // blocks refused, with their problem
    int lineCount = 0;
};

// The file split into lines (CR LF, LF or CR) as the download reads it.
QStringList RateFileLines(const QString &text);
// A line of a block: the key is the text directly before the first "=" (so "NAME =" is no "NAME"),
// the value the trimmed rest. False when the line has no "=".
bool SplitRateLine(const QString &line, QString &key, QString &value);
RateFileContents ParseRateFile(const QString &text);

// Whether a downloaded rate or quote file is one: plain text (no UTF-16, no NUL bytes), not a page
// of HTML or XML (an error or log-in page of a proxy), holding at least one "{" ... "}" block.
bool HoldsRateBlocks(const QByteArray &body);
