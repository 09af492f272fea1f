#include "payments_table.h"

#include "common/csv_text.h"

#include <optional>

#include <QHash>

namespace {

void cut(QString &text)
{
    if (text.size() > PaymentsTable::kTextWidth)
        text.truncate(PaymentsTable::kTextWidth);
}

bool parseFlag(const QString &text, bool &flag)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")) {
        flag = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0") || t.isEmpty()) {
        flag = false;
        return true;
    }
    return false;
}

} // namespace

const QStringList &PaymentsTable::fieldNames()
{
    static const QStringList names{QStringLiteral("ID"),      QStringLiteral("Date"),     QStringLiteral("Name"),
                                   QStringLiteral("Contact"), QStringLiteral("Category"), QStringLiteral("Value"),
                                   QStringLiteral("Comment"), QStringLiteral("Import"),   QStringLiteral("Template")};
    return names;
}

void PaymentsTable::append(PaymentRow row)
{
    cut(row.Name);
    cut(row.Contact);
    cut(row.Category);
    cut(row.Comment);
    m_rows.push_back(std::move(row));
}

void PaymentsTable::removeRow(int index)
{
    if (index >= 0 && std::size_t(index) < m_rows.size())
        m_rows.erase(m_rows.begin() + index);
}

QByteArray PaymentsTable::toCsv() const
{
    QString out = fieldNames().join(u',') + QStringLiteral("\r\n");
    for (const PaymentRow &r : m_rows) {
        out += QString::number(r.ID) + u',';
        if (r.Date.isValid())
            out += r.Date.toString(QStringLiteral("yyyy-MM-dd"));
        out += u',';
        AppendCsvQuoted(out, r.Name);
        out += u',';
        AppendCsvQuoted(out, r.Contact);
        out += u',';
        AppendCsvQuoted(out, r.Category);
        out += u',' + r.Value.toDecimalText() + u',';
        AppendCsvQuoted(out, r.Comment);
        out += r.Import ? QStringLiteral(",True,") : QStringLiteral(",False,");
        out += r.Template ? QStringLiteral("True\r\n") : QStringLiteral("False\r\n");
    }
    return out.toUtf8();
}

bool PaymentsTable::fromCsv(const QByteArray &csv, QString *error)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    std::vector<QStringList> records;
    std::vector<int> at;
    if (!ReadCsvTable(csv, fieldNames(), &records, &at, error))
        return false;
    std::vector<PaymentRow> rows;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const QStringList &f = records[r];
        auto value = [&](int column) { return at[std::size_t(column)] < f.size() ? f[at[std::size_t(column)]] : QString(); };
        PaymentRow row;
        bool ok = false;
        row.ID = value(0).trimmed().toInt(&ok);
        if (!ok)
            return failed(QStringLiteral("Wiersz %1: nieprawidłowy numer \"%2\".").arg(r + 1).arg(value(0)));
        const QString date = value(1).trimmed();
        if (!date.isEmpty()) {
            row.Date = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
            if (!row.Date.isValid())
                return failed(QStringLiteral("Wiersz %1: nieprawidłowa data \"%2\".").arg(r + 1).arg(date));
        }
        row.Name = value(2);
        row.Contact = value(3);
        row.Category = value(4);
        const std::optional<Money> money = Money::fromDecimalText(value(5));
        if (!money)
            return failed(QStringLiteral("Wiersz %1: nieprawidłowa kwota \"%2\".").arg(r + 1).arg(value(5)));
        row.Value = *money;
        row.Comment = value(6);
        if (!parseFlag(value(7), row.Import) || !parseFlag(value(8), row.Template))
            return failed(QStringLiteral("Wiersz %1: nieprawidłowa wartość logiczna.").arg(r + 1));
        cut(row.Name);
        cut(row.Contact);
        cut(row.Category);
        cut(row.Comment);
        rows.push_back(std::move(row));
    }
    m_rows = std::move(rows);
    m_open = true;
    return true;
}
