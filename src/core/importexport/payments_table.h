#pragma once
// The in-memory payments table (kbmPayments): one row per transaction of a statement, shown by
// the import dialog and posted from there. No database behind it.

#include "common/money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

struct PaymentRow {
    int ID = 0;
    QDate Date;        // invalid stands for an unreadable date (the dialog refuses to post it)
    QString Name;      // title
    QString Contact;   // counterparty
    QString Category;  // left empty by the readers
    Money Value;       // income positive, expense negative
    QString Comment;   // left empty by the readers
    bool Import = true;
    bool Template = false;

    bool operator==(const PaymentRow &) const = default;
};

class PaymentsTable {
public:
    // Width of the text columns Name, Contact, Category and Comment; longer texts are cut.
    static constexpr int kTextWidth = 255;
    // The column names in table order (also the header of the CSV form).
    static const QStringList &fieldNames();

    bool isOpen() const { return m_open; }
    void open() { m_open = true; }
    void close() { m_open = false; }

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const PaymentRow &row(int index) const { return m_rows.at(std::size_t(index)); }
    PaymentRow &row(int index) { return m_rows.at(std::size_t(index)); }
    const std::vector<PaymentRow> &rows() const { return m_rows; }

    // Appends in order; texts longer than their column are cut.
    void append(PaymentRow row);
    void removeRow(int index);
    // Deletes every row; the table stays open.
    void clear() { m_rows.clear(); }
    void reserve(int count) { m_rows.reserve(std::size_t(count)); }

    // CSV form: a header line naming the fields, then one line per row; comma-separated, texts in
    // double quotes (a quote inside doubled), dates YYYY-MM-DD (empty for an unreadable date),
    // money with "." and four decimals, flags True/False. Lines end with CR LF.
    QByteArray toCsv() const;
    // Replaces the rows by those of a CSV text in the form above (fields found by the header's
    // names, without regard to case). On failure the rows are left unchanged and error says why.
    bool fromCsv(const QByteArray &csv, QString *error = nullptr);

private:
    std::vector<PaymentRow> m_rows;
    bool m_open = false;
};
