#include "csv_mapping.h"

#include "statement_formats.h"

#include <algorithm>
#include <tuple>

namespace
{

QString charText(QChar c)
{
    if (c.isNull())
        return QString();
    if (c == u'\t')
        return QStringLiteral("\\t");
    return QString(c);
}

std::optional<QChar> charFrom(const QString &text)
{
    if (text.isEmpty())
        return QChar();
    if (text == QLatin1String("\\t") || text.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0)
        return QChar(u'\t');
    if (text.size() == 1)
        return text[0];
    return std::nullopt;
}

QString columnsText(const QList<int> &columns)
{
    QStringList parts;
    for (int c : columns)
        parts << QString::number(c);
    return parts.join(u',');
}

std::optional<QList<int>> columnsFrom(const QString &text)
{
    QList<int> out;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (!ok || v < 1)
            return std::nullopt;
        out << v;
    }
    return out;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

const QList<std::pair<QString, CodePage>> &MappingCodePages()
{
    static const QList<std::pair<QString, CodePage>> pages = {
        {QStringLiteral("Windows-1250"), CodePage::Windows1250},
        {QStringLiteral("UTF-8"), CodePage::Utf8},
        {QStringLiteral("ISO-8859-2"), CodePage::ISO8859_2},
        {QStringLiteral("IBM 852"), CodePage::IBM852},
    };
    return pages;
}

QString MappingCodePageName(CodePage page)
{
    for (const auto &p : MappingCodePages())
        if (p.second == page)
            return p.first;
    return QString();
}

std::optional<CodePage> MappingCodePageByName(const QString &name)
{
    QString wanted = name.trimmed().toLower();
    wanted.remove(u'-').remove(u' ');
    for (const auto &p : MappingCodePages()) {
        QString n = p.first.toLower();
        n.remove(u'-').remove(u' ');
        if (n == wanted || (wanted == QLatin1String("cp1250") && p.second == CodePage::Windows1250) ||
            (wanted == QLatin1String("cp852") && p.second == CodePage::IBM852))
            return p.second;
    }
    return std::nullopt;
}

QString CsvMapping::problem() const
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Nie wybrano własnego formatu CSV (podaj jego nazwę).");
    if (delimiter.isNull() || delimiter == u'\r' || delimiter == u'\n')
        return QStringLiteral("Nie wybrano separatora pól.");
    if (!quote.isNull() && quote == delimiter)
        return QStringLiteral("Znak cudzysłowu nie może być separatorem pól.");
    if (headerRows < 0 || headerRows > 1000)
        return QStringLiteral("Liczba pomijanych wierszy musi mieścić się w przedziale 0–1000.");
    if (dateColumn < 1)
        return QStringLiteral("Nie wybrano kolumny daty.");
    if (!datePattern.contains(u'd') || !datePattern.contains(u'M') ||
        !datePattern.contains(QLatin1String("yy")))
        return QStringLiteral("Wzorzec daty musi zawierać dzień (d), miesiąc (M) i rok (yy lub yyyy).");
    if (usesPair() && debitColumn < 1 && creditColumn < 1)
        return QStringLiteral("Nie wybrano kolumny kwoty ani kolumn obciążeń i uznań.");
    if (decimalMark != u',' && decimalMark != u'.')
        return QStringLiteral("Znak dziesiętny musi być przecinkiem albo kropką.");
    if (decimalMark == delimiter)
        return QStringLiteral("Znak dziesiętny nie może być separatorem pól.");
    return QString();
}

QString CsvMapping::toText() const
{
    QStringList l;
    l << QStringLiteral("delimiter=") + charText(delimiter) << QStringLiteral("quote=") + charText(quote)
      << QStringLiteral("codepage=") + MappingCodePageName(codePage)
      << QStringLiteral("skip=") + QString::number(headerRows)
      << QStringLiteral("date=") + QString::number(dateColumn) << QStringLiteral("datepattern=") + datePattern
      << QStringLiteral("amount=") + QString::number(amountColumn)
      << QStringLiteral("debit=") + QString::number(debitColumn)
      << QStringLiteral("credit=") + QString::number(creditColumn)
      << QStringLiteral("title=") + columnsText(titleColumns)
      << QStringLiteral("contact=") + QString::number(contactColumn)
      << QStringLiteral("decimal=") + charText(decimalMark);
    return l.join(u'\n');
}

std::optional<CsvMapping> CsvMapping::fromText(const QString &name, const QString &text, QString *error)
{
    CsvMapping m;
    m.name = name;
    auto bad = [&](const QString &line) {
        if (error)
            *error = QStringLiteral("Nieprawidłowy zapis formatu CSV: \"%1\".").arg(line);
        return std::nullopt;
    };
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            return bad(line);
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1);
        bool ok = true;
        auto number = [&](int &target) {
            target = value.trimmed().toInt(&ok);
            ok = ok && target >= 0;
        };
        if (key == QLatin1String("delimiter") || key == QLatin1String("quote") ||
            key == QLatin1String("decimal")) {
            const std::optional<QChar> c = charFrom(value);
            ok = c.has_value();
            if (ok)
                (key == QLatin1String("delimiter") ? m.delimiter
                 : key == QLatin1String("quote")   ? m.quote
                                                   : m.decimalMark) = *c;
        } else if (key == QLatin1String("codepage")) {
            const std::optional<CodePage> page = MappingCodePageByName(value);
            ok = page.has_value();
            if (ok)
                m.codePage = *page;
        } else if (key == QLatin1String("skip")) {
            number(m.headerRows);
        } else if (key == QLatin1String("date")) {
            number(m.dateColumn);
        } else if (key == QLatin1String("datepattern")) {
            m.datePattern = value.trimmed();
        } else if (key == QLatin1String("amount")) {
            number(m.amountColumn);
        } else if (key == QLatin1String("debit")) {
            number(m.debitColumn);
        } else if (key == QLatin1String("credit")) {
            number(m.creditColumn);
        } else if (key == QLatin1String("title")) {
            const std::optional<QList<int>> columns = columnsFrom(value);
            ok = columns.has_value();
            if (ok)
                m.titleColumns = *columns;
        } else if (key == QLatin1String("contact")) {
            number(m.contactColumn);
        } // unknown keys come from a later version and are kept out of the way
        if (!ok)
            return bad(line);
    }
    return m;
}

QDate ReadPatternDate(QStringView text, QStringView pattern)
{
    qsizetype t = 0;
    int y = -1, m = -1, d = -1;
    // Reads at most max (at least min) digits at t.
    auto digits = [&](int min, int max, int &value) {
        int n = 0;
        value = 0;
        while (n < max && t < text.size() && isDigit(text[t])) {
            value = value * 10 + (text[t].unicode() - u'0');
            ++t;
            ++n;
        }
        return n >= min;
    };
    for (qsizetype p = 0; p < pattern.size();) {
        const QChar c = pattern[p];
        qsizetype run = 1;
        while (p + run < pattern.size() && pattern[p + run] == c)
            ++run;
        if (c == u'd' && run <= 2) {
            if (!digits(run, 2, d))
                return QDate();
        } else if (c == u'M' && run <= 2) {
            if (!digits(run, 2, m))
                return QDate();
        } else if (c == u'y' && (run == 2 || run == 4)) {
            if (!digits(int(run), int(run), y))
                return QDate();
            if (run == 2)
                y += 2000;
        } else if ((c == u'H' || c == u'h' || c == u'm' || c == u's') && run <= 2) {
            int ignored = 0; // the time of a date and time column
            if (!digits(1, 2, ignored))
                return QDate();
        } else {
            for (qsizetype i = 0; i < run; ++i, ++t)
                if (t >= text.size() || text[t] != c)
                    return QDate();
        }
        p += run;
    }
    if (t != text.size() || y < 1 || m < 1 || d < 1)
        return QDate();
    return QDate(y, m, d); // invalid for a day the month lacks
}

std::optional<Money> ReadMappedAmount(QStringView text, QChar decimalMark)
{
    const QChar group = decimalMark == u',' ? u'.' : u',';
    QString plain;
    plain.reserve(text.size());
    bool sign = false;
    bool digit = false;
    bool decimals = false;
    int sinceGroup = -1; // digits after the last grouping mark; -1 before the first
    for (QChar c : text) {
        if (c.isSpace() || c == u'\'')
            continue;
        if (c == group) {
            // A grouping mark stands between groups of three digits, never among the decimals: "12.5"
            // under a decimal comma is no amount (the file has another decimal mark).
            if (!digit || decimals || (sinceGroup >= 0 && sinceGroup != 3))
                return std::nullopt;
            sinceGroup = 0;
        } else if (c == u'-' || c == u'+' || c == QChar(0x2212)) {
            if (sign || digit)
                return std::nullopt;
            sign = true;
            if (c != u'+')
                plain += u'-';
        } else if (c == decimalMark) {
            if (decimals || (sinceGroup >= 0 && sinceGroup != 3))
                return std::nullopt;
            decimals = true;
            sinceGroup = -1;
            plain += u'.';
        } else if (isDigit(c)) {
            digit = true;
            if (sinceGroup >= 0)
                ++sinceGroup;
            plain += c;
        } else {
            return std::nullopt;
        }
    }
    if (!digit || (sinceGroup >= 0 && sinceGroup != 3))
        return std::nullopt;
    return Money::fromDecimalText(plain);
}

MappedCsvRecords::MappedCsvRecords(const QStringList &lines, qsizetype firstLine, QChar delimiter,
                                   QChar quote)
    : m_lines(lines), m_next(firstLine), m_delimiter(delimiter), m_quote(quote)
{
}

bool MappedCsvRecords::next()
{
    while (m_next < m_lines.size()) {
        const qsizetype start = m_next++;
        const QString &line = m_lines[start];
        if (line.trimmed().isEmpty())
            continue;
        m_recordLine = int(start + 1);
        if (parse(line))
            return true;
        // A quoted value runs over the line break: join the following lines until it closes.
        m_joined = line;
        while (m_next < m_lines.size()) {
            m_joined += u'\n';
            m_joined += m_lines[m_next++];
            if (parse(m_joined))
                return true;
        }
        return true; // an unclosed quote runs to the end of the file
    }
    return false;
}

bool MappedCsvRecords::parse(QStringView text)
{
    m_fields.clear();
    m_store.clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool closed = true;
    while (true) {
        if (!m_quote.isNull() && i < n && text[i] == m_quote) {
            // Quoted: up to the closing quote, a doubled quote standing for one.
            QString value;
            qsizetype from = i + 1;
            qsizetype j = from;
            bool escaped = false;
            closed = false;
            while (j < n) {
                if (text[j] == m_quote) {
                    if (j + 1 < n && text[j + 1] == m_quote) {
                        value += text.mid(from, j - from + 1);
                        escaped = true;
                        j += 2;
                        from = j;
                        continue;
                    }
                    closed = true;
                    break;
                }
                ++j;
            }
            const qsizetype end = j;
            // Text between the closing quote and the delimiter stays with the value.
            qsizetype k = closed ? end + 1 : n;
            const qsizetype sep = k < n ? text.indexOf(m_delimiter, k) : -1;
            const qsizetype tailEnd = sep < 0 ? n : sep;
            if (escaped || tailEnd > k) {
                value += text.mid(from, end - from);
                if (tailEnd > k)
                    value += text.mid(k, tailEnd - k);
                m_store.append(value);
                m_fields.append(QStringView(m_store.last()));
            } else {
                m_fields.append(text.mid(i + 1, end - i - 1));
            }
            if (sep < 0)
                return closed;
            i = sep + 1;
            continue;
        }
        const qsizetype sep = text.indexOf(m_delimiter, i);
        if (sep < 0) {
            m_fields.append(text.mid(i));
            return true;
        }
        m_fields.append(text.mid(i, sep - i));
        i = sep + 1;
    }
}

MappedRecord ReadMappedRecord(const MappedCsvRecords &record, const CsvMapping &m)
{
    MappedRecord r;
    const QStringView dateText = record.field(m.dateColumn).trimmed();
    r.date = ReadPatternDate(dateText, m.datePattern);
    if (!r.date.isValid()) {
        r.badField = QStringLiteral("data");
        r.badText = dateText.toString();
        return r;
    }
    if (!m.usesPair()) {
        const QStringView text = record.field(m.amountColumn).trimmed();
        const std::optional<Money> amount = ReadMappedAmount(text, m.decimalMark);
        if (!amount) {
            r.badField = QStringLiteral("kwota");
            r.badText = text.toString();
            return r;
        }
        r.amount = *amount;
    } else {
        // The pair: an income in the credit column, else an expense in the debit column (either
        // sign written); both blank is no amount at all.
        const QStringView credit = record.field(m.creditColumn).trimmed();
        const QStringView debit = record.field(m.debitColumn).trimmed();
        if (credit.isEmpty() && debit.isEmpty()) {
            r.badField = QStringLiteral("kwota");
            return r;
        }
        Money total;
        for (const auto &[text, field, sign] : {std::tuple{credit, QStringLiteral("uznania"), 1},
                                                std::tuple{debit, QStringLiteral("obciążenia"), -1}}) {
            if (text.isEmpty())
                continue;
            const std::optional<Money> v = ReadMappedAmount(text, m.decimalMark);
            if (!v) {
                r.badField = field;
                r.badText = text.toString();
                return r;
            }
            total += sign > 0 ? v->abs() : -v->abs();
        }
        r.amount = total;
    }
    for (int c : m.titleColumns) {
        const QStringView part = record.field(c).trimmed();
        if (part.isEmpty())
            continue;
        if (!r.title.isEmpty())
            r.title += u' ';
        const qsizetype from = r.title.size();
        r.title += part;
        // A quoted value over several lines makes one line of the title.
        for (qsizetype i = r.title.indexOf(u'\n', from); i >= 0; i = r.title.indexOf(u'\n', i + 1))
            r.title[i] = u' ';
    }
    if (m.contactColumn > 0)
        r.contact = record.field(m.contactColumn).trimmed().toString();
    return r;
}

QStringList DecodeMappedLines(const QByteArray &bytes, const CsvMapping &mapping)
{
    return DecodeStatementLines(bytes, mapping.codePage);
}

MappedPreview PreviewMappedCsv(const QByteArray &bytes, const CsvMapping &mapping, int rows)
{
    MappedPreview preview;
    preview.problem = mapping.problem();
    CsvMapping m = mapping;
    if (m.delimiter.isNull())
        m.delimiter = u';';
    const QStringList lines = DecodeMappedLines(bytes, m);
    MappedCsvRecords records(lines, std::max(0, m.headerRows), m.delimiter, m.quote);
    while (preview.fields.size() < rows && records.next()) {
        QStringList fields;
        for (int c = 1; c <= records.fieldCount(); ++c)
            fields << records.field(c).toString();
        preview.columns = std::max(preview.columns, records.fieldCount());
        preview.fields << fields;
        preview.lines << records.line();
        if (preview.problem.isEmpty())
            preview.rows << ReadMappedRecord(records, m);
    }
    return preview;
}
