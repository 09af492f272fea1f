#pragma once
// The loader of the column formats (banks' CSV and tab-separated exports): one record a line,
// fields found by position or, where the file has a header, by the header's names. Values are cut
// to their column's width as the readers' table would hold them. Works on views of the input
// lines; nothing is copied until a reader takes a value.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <vector>

struct ColumnSpec {
    QString name;
    int width = 0;        // characters; 0 for the integer column
    bool integer = false; // the value must be a whole number (or blank)
};

// Splits one record into fields. With quoting, a field whose first non-blank character is a double
// quote runs to the closing quote ("" inside stands for one quote; text after the closing quote up
// to the separator is kept; an unclosed quote runs to the end of the line).
class FieldSplitter {
public:
    FieldSplitter(QChar separator, bool quoted) : m_separator(separator), m_quoted(quoted) {}
    void split(QStringView line);
    qsizetype count() const { return m_fields.size(); }
    QStringView field(qsizetype i) const { return i >= 0 && i < m_fields.size() ? m_fields[i] : QStringView(); }

private:
    qsizetype quotedField(QStringView line, qsizetype from);

    QChar m_separator;
    bool m_quoted;
    QVarLengthArray<QStringView, 16> m_fields;
    QList<QString> m_unescaped; // storage of fields that held "" (views point into it)
};

class ColumnFile {
public:
    ColumnFile(std::vector<ColumnSpec> columns, QChar separator, bool quoted);

    // Maps the columns to the fields of a header line by name (without regard to case, blanks and
    // quotes around the name ignored); a column the header does not name keeps its position.
    void mapHeader(QStringView line);
    // The column's index by its name (without regard to case); -1 when there is none.
    int column(const QString &name) const;

    // Throws ImportError when a line holds a NUL character: a binary file or one written in a
    // two-byte encoding gives no rows at all.
    static void requireText(const QStringList &lines);
    // Reads one record. Throws ImportError when an integer column holds something else than a
    // whole number.
    void read(QStringView line, int recordNumber);
    // The column's value cut to its width (not trimmed).
    QStringView value(int column) const;
    QString trimmed(int column) const { return value(column).trimmed().toString(); }
    // The trimmed value without a copy: valid only until the next read (for parsing).
    QString peek(int column) const
    {
        const QStringView v = value(column).trimmed();
        return QString::fromRawData(v.data(), v.size());
    }

    static bool isBlank(QStringView line) { return line.trimmed().isEmpty(); }
    // Lines from first on that are not blank.
    static int countRecords(const QStringList &lines, int first);

private:
    std::vector<ColumnSpec> m_columns;
    std::vector<int> m_fieldOf; // field index of every column
    FieldSplitter m_splitter;
};

// Reads the records of lines from first on, skipping blank lines, and calls handle(number, index)
// for each with the record loaded in file; numbers count from 1, index is the line's in lines.
template <typename Handle>
void ForEachRecord(const QStringList &lines, qsizetype first, ColumnFile &file, Handle &&handle)
{
    int number = 0;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (ColumnFile::isBlank(line))
            continue;
        file.read(line, number + 1);
        handle(++number, int(i));
    }
}

// A short text of a diagnostic line (a number, a date, an amount) formed without an allocation.
struct DebugText {
    char16_t text[40];
    qsizetype size = 0;
    QStringView view() const { return QStringView(text, size); }
};

DebugText DebugNumberText(qint64 number);
// YYYY-MM-DD (empty for an unreadable date).
DebugText DebugDateText(const QDate &date);
// The amount with "." and four decimals (as Money::toDecimalText).
DebugText DebugMoneyText(const Money &value);
inline QString DebugDate(const QDate &date)
{
    return date.isValid() ? DebugDateText(date).view().toString() : QString();
}
inline QString DebugMoney(const Money &value) { return DebugMoneyText(value).view().toString(); }

class TImportProcessor;

// "prefix" + "number, date, title, counterparty, amount)" as the column readers write it.
void WriteColumnRowDebug(TImportProcessor &processor, QStringView prefix, int number, const QDate &date,
                         QStringView title, QStringView counterparty, const Money &amount);

// A row of the Pekao and spreadsheet readers: the date read by the format; an unreadable date
// (logged as "<prefix>: invalid payment date: "..."") or an amount that is not a number leaves the
// row out, reported with its line; an amount of 0 is skipped as the format's rule says.
void AppendCheckedPayment(TImportProcessor &processor, const QString &prefix, int number, int line,
                          const QString &dateText, const QString &dateFormat, const QString &title,
                          const QString &contact, const QString &amountText);
