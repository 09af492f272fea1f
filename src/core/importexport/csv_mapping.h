#pragma once
// The user's own CSV format ("Własny format CSV"): how the columns of a bank's export become a
// payment. Saved per profile under a name (import_mappings.h); the reader and the mapping dialog's
// preview read records with the same routine (ReadMappedRecord).

#include "common/codepage.h"
#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>

struct CsvMapping {
    QString name;
    QChar delimiter = u';';
    QChar quote = u'"'; // QChar() when values are never quoted
    CodePage codePage = CodePage::Windows1250;
    int headerRows = 1; // lines skipped before the records
    int dateColumn = 1; // columns count from 1
    QString datePattern = QStringLiteral("yyyy-MM-dd");
    int amountColumn = 0;    // one signed amount, or (when 0) the pair below
    int debitColumn = 0;     // expenses
    int creditColumn = 0;    // incomes
    QList<int> titleColumns; // joined with single blanks
    int contactColumn = 0;   // 0: none
    QChar decimalMark = u',';

    bool usesPair() const { return amountColumn <= 0; }
    // Empty when the mapping can read a file; else the Polish reason.
    QString problem() const;
    // The stored form: one "key=value" a line.
    QString toText() const;
    // Reads the stored form; missing keys keep their defaults. Nothing (and the reason) for a value
    // that cannot be read.
    static std::optional<CsvMapping> fromText(const QString &name, const QString &text,
                                              QString *error = nullptr);
    bool operator==(const CsvMapping &) const = default;
};

// The code pages a mapping may name, with their names as shown and stored.
const QList<std::pair<QString, CodePage>> &MappingCodePages();
QString MappingCodePageName(CodePage page);
std::optional<CodePage> MappingCodePageByName(const QString &name);

// A date by a pattern of "d", "dd", "M", "MM", "yy" (2000 + yy), "yyyy", a time ("HH", "mm",
// "ss", read and left) and other characters that must stand as written; invalid when the text does
// not match or the day does not exist.
QDate ReadPatternDate(QStringView text, QStringView pattern);
// An amount with the given decimal mark (the other of "," and "." groups thousands and is dropped,
// blanks and "'" too); nothing when the text is not a number or too large for Money.
std::optional<Money> ReadMappedAmount(QStringView text, QChar decimalMark);

// The records of a CSV text: fields split at the delimiter, a quoted value may hold the delimiter,
// doubled quotes and line breaks (it then runs on over the next lines).
class MappedCsvRecords
{
public:
    // The lines are read where they are: they must outlive the records (no temporary list).
    MappedCsvRecords(const QStringList &lines, qsizetype firstLine, QChar delimiter, QChar quote);
    MappedCsvRecords(QStringList &&, qsizetype, QChar, QChar) = delete;
    // Loads the next record that is not blank; false at the end.
    bool next();
    int line() const { return m_recordLine; } // 1-based line where the record starts
    int fieldCount() const { return int(m_fields.size()); }
    // Field by 1-based column; empty when the record has no such column.
    QStringView field(int column) const
    {
        return column >= 1 && column <= m_fields.size() ? m_fields[column - 1] : QStringView();
    }

private:
    bool parse(QStringView text); // false when a quoted value is still open at the end

    const QStringList &m_lines;
    qsizetype m_next;
    QChar m_delimiter;
    QChar m_quote;
    int m_recordLine = 0;
    QList<QStringView> m_fields;
    QList<QString> m_store; // unescaped or joined values the views point into
    QString m_joined;
};

// One record read by a mapping: the payment, or the field that could not be read.
struct MappedRecord {
    QDate date;
    QString title;
    QString contact;
    Money amount;
    QString badField; // empty when the record gives a payment
    QString badText;
};
MappedRecord ReadMappedRecord(const MappedCsvRecords &record, const CsvMapping &mapping);

// The mapping dialog's preview: the first records of a file as read by the mapping.
struct MappedPreview {
    QList<QStringList> fields; // the record's fields as split
    QList<MappedRecord> rows;
    QList<int> lines;
    int columns = 0; // the most fields of a record
    QString problem; // the mapping's problem, if any (then no rows)
};
MappedPreview PreviewMappedCsv(const QByteArray &bytes, const CsvMapping &mapping, int rows = 20);
// The lines of a file decoded as the mapping says (a byte-order mark wins).
QStringList DecodeMappedLines(const QByteArray &bytes, const CsvMapping &mapping);
