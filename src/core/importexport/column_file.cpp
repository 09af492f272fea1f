#include "column_file.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"

#include <algorithm>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// Whether the text holds a NUL character; eight characters at a time, as this runs over every
// line of a statement.
bool containsNul(QStringView text)
{
    const char16_t *c = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    if (n >= 8) {
        const __m128i zero = _mm_setzero_si128();
        __m128i found = zero;
        for (; i + 8 <= n; i += 8)
            found = _mm_or_si128(
                found, _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(c + i)), zero));
        // The last (up to) seven characters within the last full eight.
        if (i < n)
            found = _mm_or_si128(
                found, _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(c + n - 8)), zero));
        return _mm_movemask_epi8(found) != 0;
    }
#endif
    for (; i < n; ++i)
        if (c[i] == 0)
            return true;
    return false;
}

} // namespace

void FieldSplitter::split(QStringView line)
{
    m_fields.clear();
    m_unescaped.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        if (m_quoted) {
            qsizetype j = i;
            while (j < n && (line[j] == u' ' || line[j] == u'\t') && line[j] != m_separator)
                ++j;
            if (j < n && line[j] == u'"') {
                i = quotedField(line, j);
                if (i < 0)
                    return;
                continue;
            }
        }
        const qsizetype sep = line.indexOf(m_separator, i);
        if (sep < 0) {
            m_fields.append(line.mid(i));
            return;
        }
        m_fields.append(line.mid(i, sep - i));
        i = sep + 1;
    }
}

// Reads the quoted field opening at from; returns where the next field starts, -1 at the end.
qsizetype FieldSplitter::quotedField(QStringView line, qsizetype from)
{
    const qsizetype n = line.size();
    const qsizetype start = from + 1;
    QString unescaped;
    bool escaped = false;
    qsizetype pos = start;
    qsizetype end = n; // one past the value
    qsizetype after = n;
    while (true) {
        const qsizetype q = line.indexOf(u'"', pos);
        if (q < 0) {
            end = n;
            after = n;
            break;
        }
        if (q + 1 < n && line[q + 1] == u'"') {
            if (!escaped) {
                unescaped = line.mid(start, q - start + 1).toString();
                escaped = true;
            } else {
                unescaped += line.mid(pos, q - pos + 1);
            }
            pos = q + 2;
            continue;
        }
        end = q;
        after = q + 1;
        break;
    }
    // Text between the closing quote and the separator stays with the value.
    const qsizetype sep = after < n ? line.indexOf(m_separator, after) : -1;
    const qsizetype tailEnd = sep < 0 ? n : sep;
    const QStringView tail = after < tailEnd ? line.mid(after, tailEnd - after) : QStringView();
    if (escaped || !tail.isEmpty()) {
        if (!escaped)
            unescaped = line.mid(start, end - start).toString();
        else
            unescaped += line.mid(pos, end - pos);
        unescaped += tail;
        m_unescaped.append(unescaped);
        m_fields.append(QStringView(m_unescaped.last()));
    } else {
        m_fields.append(line.mid(start, end - start));
    }
    return sep < 0 ? -1 : sep + 1;
}

ColumnFile::ColumnFile(std::vector<ColumnSpec> columns, QChar separator, bool quoted)
    : m_columns(std::move(columns)), m_splitter(separator, quoted)
{
    m_fieldOf.resize(m_columns.size());
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_fieldOf[c] = int(c);
}

void ColumnFile::mapHeader(QStringView line)
{
    m_splitter.split(line);
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        for (qsizetype f = 0; f < m_splitter.count(); ++f) {
            QStringView name = m_splitter.field(f).trimmed();
            if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
                name = name.mid(1, name.size() - 2).trimmed();
            if (name.compare(m_columns[c].name, Qt::CaseInsensitive) == 0) {
                m_fieldOf[c] = int(f);
                break;
            }
        }
    }
}

int ColumnFile::column(const QString &name) const
{
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

void ColumnFile::read(QStringView line, int recordNumber)
{
    m_splitter.split(line);
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        if (!m_columns[c].integer)
            continue;
        const QStringView v = m_splitter.field(m_fieldOf[c]).trimmed();
        bool ok = v.isEmpty();
        if (!ok)
            (void)v.toLongLong(&ok);
        if (!ok)
            throw ImportError(QStringLiteral("Rekord %1 pliku: wartość \"%2\" w kolumnie \"%3\" nie jest "
                                             "liczbą całkowitą.")
                                  .arg(recordNumber)
                                  .arg(v.left(64).toString(), m_columns[c].name));
    }
}

QStringView ColumnFile::value(int column) const
{
    if (column < 0 || std::size_t(column) >= m_columns.size())
        return QStringView();
    const QStringView v = m_splitter.field(m_fieldOf[std::size_t(column)]);
    const int width = m_columns[std::size_t(column)].width;
    return width > 0 && v.size() > width ? v.left(width) : v;
}

void ColumnFile::requireText(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (containsNul(lines[i]))
            throw ImportError(QStringLiteral("Plik nie jest plikiem tekstowym albo został zapisany w innym kodowaniu "
                                             "znaków (znak o kodzie 0 w wierszu %1).")
                                  .arg(i + 1));
}

int ColumnFile::countRecords(const QStringList &lines, int first)
{
    int count = 0;
    for (qsizetype i = first; i < lines.size(); ++i)
        if (!isBlank(lines[i]))
            ++count;
    return count;
}

void WriteColumnRowDebug(TImportProcessor &p, QStringView prefix, int number, const QDate &date, QStringView title,
                         QStringView counterparty, const Money &amount)
{
    if (!p.debugEnabled())
        return;
    p.writeDebug(prefix % DebugNumberText(number).view() % u", " % DebugDateText(date).view() % u", " % title % u", "
                 % counterparty % u", " % DebugMoneyText(amount).view() % u')');
}

void AppendCheckedPayment(TImportProcessor &p, const QString &prefix, int number, int line,
                          const QString &dateText, const QString &dateFormat, const QString &title,
                          const QString &contact, const QString &amountText)
{
    p.ClearPayment();
    QDate date;
    try {
        date = StringToDate(dateText, dateFormat);
    } catch (const std::exception &) {
        date = QDate();
    }
    if (!date.isValid()) {
        p.writeDebug(prefix % QStringLiteral(": invalid payment date: \"") % dateText % u'"');
        p.RejectLine(line, QStringLiteral("data"), dateText);
        return;
    }
    Money amount;
    if (!p.ReadRowAmount(line, QStringLiteral("kwota"), amountText, amount))
        return;
    if (!amount.isZero()) {
        if (p.debugEnabled())
            p.writeDebug(prefix % u": AppendPayment(" % DebugNumberText(number).view() % u", "
                         % DebugDateText(date).view() % u", " % title % u", " % contact % u", "
                         % DebugMoneyText(amount).view() % u')');
        p.AppendPayment(number, title, amount, contact, date);
    } else if (p.debugEnabled()) {
        p.writeDebug(prefix % u": skipping payment (" % DebugNumberText(number).view() % u", " % dateText % u", "
                     % title % u", " % contact % u", " % amountText % u')');
    }
}

DebugText DebugNumberText(qint64 number)
{
    DebugText t;
    quint64 a = number < 0 ? quint64(0) - quint64(number) : quint64(number);
    char16_t digits[24];
    int at = 24;
    do {
        digits[--at] = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a);
    if (number < 0)
        t.text[t.size++] = u'-';
    while (at < 24)
        t.text[t.size++] = digits[at++];
    return t;
}

DebugText DebugDateText(const QDate &date)
{
    DebugText t;
    if (!date.isValid())
        return t;
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 0 || y > 9999) {
        const QString sql = DateToSQL(date);
        t.size = std::min<qsizetype>(sql.size(), qsizetype(std::size(t.text)));
        std::copy_n(sql.utf16(), t.size, t.text);
        return t;
    }
    char16_t *c = t.text;
    c[0] = char16_t(u'0' + y / 1000);
    c[1] = char16_t(u'0' + y / 100 % 10);
    c[2] = char16_t(u'0' + y / 10 % 10);
    c[3] = char16_t(u'0' + y % 10);
    c[4] = u'-';
    c[5] = char16_t(u'0' + m / 10);
    c[6] = char16_t(u'0' + m % 10);
    c[7] = u'-';
    c[8] = char16_t(u'0' + d / 10);
    c[9] = char16_t(u'0' + d % 10);
    t.size = 10;
    return t;
}

DebugText DebugMoneyText(const Money &value)
{
    const qint64 raw = value.raw();
    quint64 a = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    char16_t buffer[32];
    int at = 32;
    for (int i = 0; i < 4; ++i) {
        buffer[--at] = char16_t(u'0' + a % 10);
        a /= 10;
    }
    buffer[--at] = u'.';
    do {
        buffer[--at] = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a);
    if (raw < 0)
        buffer[--at] = u'-';
    DebugText t;
    t.size = 32 - at;
    std::copy_n(buffer + at, t.size, t.text);
    return t;
}
