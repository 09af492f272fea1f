#include "rate_file_reader.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"

#include <QRegularExpression>
#include <stdexcept>

bool IsValidRateSymbol(const QString &symbol)
{
    if (symbol.size() != 3)
        return false;
    for (const QChar c : symbol)
        if (c < u'A' || c > u'Z')
            return false;
    return true;
}

void RateFileReader::reset()
{
    m_first = m_line;
    m_symbol.clear();
    m_buy = Money();
    m_sell = Money();
    m_date = QDate();
    m_buySeen = false;
    m_sellSeen = false;
    m_errors.clear();
}

std::optional<RateBlock> RateFileReader::feedLine(const QString &rawLine)
{
    ++m_line;
    const QString line = rawLine.toUpper().trimmed();
    if (line == QLatin1String("{")) {
        reset();
        return std::nullopt;
    }
    if (line == QLatin1String("}")) {
        RateBlock block;
        block.symbol = m_symbol;
        block.buy = m_buy;
        block.sell = m_sell;
        block.date = m_date;
        block.firstLine = m_first;
        block.lastLine = m_line;
        QStringList problems = m_errors;
        if (m_symbol.isEmpty())
            problems << QStringLiteral("brak symbolu waluty (NAME)");
        else if (!IsValidRateSymbol(m_symbol))
            problems << QStringLiteral("nieprawidłowy symbol waluty \"%1\"").arg(m_symbol);
        if (!m_buySeen)
            problems << QStringLiteral("brak ceny kupna (BUY VALUE)");
        else if (m_buy <= Money())
            problems << QStringLiteral("cena kupna nie jest większa od zera");
        if (!m_sellSeen)
            problems << QStringLiteral("brak ceny sprzedaży (SELL VALUE)");
        else if (m_sell <= Money())
            problems << QStringLiteral("cena sprzedaży nie jest większa od zera");
        block.problem = problems.join(QStringLiteral("; "));
        reset();
        m_first = 0;
        return block;
    }
    QString key, value;
    if (!SplitRateLine(line, key, value))
        return std::nullopt;
    auto amount = [&](Money &target, bool &seen, const char *name) {
        seen = true;
        try {
            target = TextToCurrency(value);
        } catch (const std::exception &) {
            target = Money();
            m_errors << QStringLiteral("nieprawidłowa wartość %1 \"%2\"").arg(QLatin1String(name), value);
        }
    };
    if (key == QLatin1String("NAME"))
        m_symbol = value;
    else if (key == QLatin1String("DATE"))
        m_date = SQLToDate(value);
    else if (key == QLatin1String("BUY VALUE"))
        amount(m_buy, m_buySeen, "BUY VALUE");
    else if (key == QLatin1String("SELL VALUE"))
        amount(m_sell, m_sellSeen, "SELL VALUE");
    return std::nullopt;
}

bool SplitRateLine(const QString &line, QString &key, QString &value)
{
    const int eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    key = line.left(eq);
    value = line.mid(eq + 1).trimmed();
    return true;
}

QStringList RateFileLines(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

RateFileContents ParseRateFile(const QString &text)
{
    RateFileContents contents;
    RateFileReader reader;
    const QStringList lines = RateFileLines(text);
    contents.lineCount = int(lines.size());
    for (const QString &line : lines) {
        if (auto block = reader.feedLine(line)) {
            if (block->valid())
                contents.rates.append(*block);
            else
                contents.skipped.append(*block);
        }
    }
    return contents;
}

bool HoldsRateBlocks(const QByteArray &body)
{
    if (body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF") || body.contains('\0'))
        return false;
    const QByteArray head = body.left(512).trimmed().toLower();
    if (head.startsWith('<') || head.contains("<html") || head.contains("<!doctype"))
        return false;
    const RateFileContents contents = ParseRateFile(QString::fromUtf8(body));
    return !contents.rates.isEmpty() || !contents.skipped.isEmpty();
}
