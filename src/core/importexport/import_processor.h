#pragma once
// The statement processor: reads one statement file in one of the twelve formats into the
// in-memory payments table. It never touches the database; the import dialog shows the rows.

#include "common/money.h"
#include "csv_mapping.h"

#include <QDate>
#include <QString>
#include <QStringBuilder>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

class PaymentsTable;

// A reader's failure that ends the import (the caller shows it with the format's message; the
// rows appended before it stay in the table).
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The transaction being assembled and the reading position of the readers.
struct TransactionState {
    QString dateText;
    QDate date;
    QString amountText;
    Money amount;
    QString title;
    QString counterparty;
    QString transactionType;
    bool inTransactionList = false;
    bool inTransaction = false;
    // What the next character data of the XML reader is.
    bool xmlDate = false;
    bool xmlTitle = false;
    bool xmlAmount = false;
    bool xmlContact = false;
    int lineCount = 0;
    int transactionCount = 0;
};

class TImportProcessor {
public:
    // lines: the statement file's lines as loaded by the caller (none for the spreadsheet format,
    // which is read from spreadsheetPath()).
    TImportProcessor(const QStringList &lines, int format);

    void setPaymentDataSet(PaymentsTable *table) { m_table = table; }
    PaymentsTable *paymentDataSet() const { return m_table; }
    void setSpreadsheetPath(const QString &path) { m_spreadsheetPath = path; }
    const QString &spreadsheetPath() const { return m_spreadsheetPath; }
    void setFileName(const QString &name) { m_fileName = name; }
    const QString &fileName() const { return m_fileName; }

    const QStringList &inputLines() const { return m_lines; }
    int format() const { return m_format; }
    const QString &importerName() const { return m_importerName; }

    // The date a cleared transaction starts with (today unless set).
    void setToday(const QDate &today) { m_today = today; }
    const QDate &today() const { return m_today; }

    // The diagnostic list (DebugObject); collecting is on by default.
    const QStringList &debugLines() const;
    void setDebugEnabled(bool enabled) { m_debugEnabled = enabled; }
    bool debugEnabled() const { return m_debugEnabled; }
    // Lines of the diagnostic list made only when the list is read, in their place among the others
    // (a reader that can repeat its steps saves writing a million lines that may never be read).
    void writeDebugLater(std::function<QStringList()> lines);
    void writeDebug(QStringView text);
    void writeDebug(QLatin1StringView text);
    void writeDebug(const QString &text) { writeDebug(QStringView(text)); }
    // A % expression is written straight into the diagnostic buffer.
    template <typename A, typename B>
    void writeDebug(const QStringBuilder<A, B> &text)
    {
        if (!m_debugEnabled)
            return;
        QChar *start = debugSpace(QConcatenable<QStringBuilder<A, B>>::size(text));
        QChar *end = start;
        QConcatenable<QStringBuilder<A, B>>::appendTo(text, end);
        debugWritten(end - start);
    }

    // Runs the reader of the format number. A reader's ImportError (or a date routine's
    // std::runtime_error) leaves this function; rows appended before it stay.
    void ProcessStatement();

    // Appends a row; an id below 1 is replaced by the number of rows already in the table.
    // Throws ImportError when no payments table is assigned.
    void AppendPayment(int id, const QString &title, Money amount, const QString &counterparty,
                       const QDate &date);
    // Resets the transaction being assembled: texts emptied, date today, amount 0, XML marks off.
    void ClearPayment();

    // A row left out because a value in it is not one the format holds (an amount that is not a
    // number, a date that does not exist): a diagnostic line naming the place, the field and the
    // text, and one more in the count. The first kMaxRejectionTexts messages are also kept for the
    // caller (the command line prints them without the diagnostic list).
    static constexpr int kMaxRejectionTexts = 1000;
    void RejectRow(const QString &where, const QString &field, QStringView text);
    void RejectLine(int line, const QString &field, QStringView text);
    int rejectedRows() const { return m_rejected; }
    // Forgets the rejections after the first count (a reading that is started again).
    void DropRejectionsAfter(int count);
    const QStringList &rejections() const { return m_rejections; }
    // The amount of a row's field, or false after RejectLine.
    bool ReadRowAmount(int line, const QString &field, const QString &text, Money &amount);

    // The user's mapping the own CSV format reads with.
    void setCsvMapping(const CsvMapping &mapping) { m_csvMapping = mapping; }
    const CsvMapping &csvMapping() const { return m_csvMapping; }

    TransactionState &state() { return m_state; }
    const TransactionState &state() const { return m_state; }

    // The lines after the first n, each trimmed.
    static QStringList CropImportFile(const QStringList &lines, int n);
    // The non-empty trimmed lines after the first line containing startMarker and before the first
    // later line containing endMarker (both found without regard to case).
    // lineNumbers, when given, receives the 1-based line of every line kept.
    static QStringList CropImportFile(const QStringList &lines, const QString &startMarker,
                                      const QString &endMarker, QList<int> *lineNumbers = nullptr);
    // Every trimmed line with each occurrence of oldText replaced by newText, without regard to case.
    static QStringList ReplaceImportFile(const QStringList &lines, const QString &oldText,
                                         const QString &newText);

private:
    QStringList m_lines;
    int m_format;
    QString m_fileName;
    QString m_spreadsheetPath;
    QString m_importerName;
    PaymentsTable *m_table = nullptr;
    // Room for a diagnostic line of up to n characters and the NUL after it.
    QChar *debugSpace(qsizetype n);
    void debugWritten(qsizetype length);

    // The diagnostic lines one after another in blocks of text, each line ended by a NUL; the list
    // is made of slices of the blocks when asked for (a million lines cost no million allocations).
    std::vector<QString> m_debugBlocks;
    std::vector<qsizetype> m_debugBlockFirst; // index of the first line of every block
    std::vector<quint32> m_debugLengths; // of every line; kDebugLater for lines made later
    std::vector<std::function<QStringList()>> m_debugLater;
    mutable QStringList m_debugLines;
    mutable std::size_t m_listed = 0; // entries of m_debugLengths in m_debugLines
    mutable std::size_t m_listedBlock = 0;
    mutable qsizetype m_listedOffset = 0;
    mutable std::size_t m_listedLater = 0;
    bool m_debugEnabled = true;
    QDate m_today;
    TransactionState m_state;
    int m_rejected = 0;
    QStringList m_rejections;
    CsvMapping m_csvMapping;
};

// The message of a left-out row: "Pominięto <where>: pole "<field>" zawiera "<text>", co nie jest
// prawidłową wartością." (a long text cut to 64 characters).
QString RejectionText(const QString &where, const QString &field, QStringView text);

// Runs ProcessStatement as the import dialog does: a reader's failure is shown with
// ShowInfoDialog ("Importowanie płatności", the format's message, the error text) and the rows
// read so far stay. Returns false after a failure.
bool ProcessStatementReporting(TImportProcessor &processor);
