#include "currency_routines.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

bool isMinus(QChar c)
{
    return c == u'-' || c == u'\u2212';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// True when every group of digits after the first separator has three digits ("1.234.567").
bool isGrouping(const QString &s, QChar sep)
{
    const QStringList groups = s.split(sep);
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return false;
    return !groups.first().isEmpty();
}

// Statement text to plain decimal text with "." ("-1234.56"); empty when it is not an amount.
QString normalizeAmount(const QString &text)
{
    // Blanks (no-break ones included) and apostrophes group thousands.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u'\'' && !c.isSpace())
            s += c;

    bool negative = false;
    if (s.startsWith(u'+'))
        s.remove(0, 1);
    if (!s.isEmpty() && isMinus(s[0])) {
        s.remove(0, 1);
        negative = true;
    }
    // A second sign is read by the number conversion itself; a value already negative stays so.
    if (!s.isEmpty() && (s[0] == u'+' || isMinus(s[0]))) {
        if (isMinus(s[0]))
            negative = true;
        s.remove(0, 1);
    }

    const qsizetype lastDot = s.lastIndexOf(u'.');
    const qsizetype lastComma = s.lastIndexOf(u',');
    if (lastDot >= 0 && lastComma >= 0) {
        // Both kinds: the rightmost is the decimal mark, the others group digits.
        const QChar group = lastDot > lastComma ? u',' : u'.';
        s.remove(group);
        s.replace(u',', u'.');
    } else if (lastDot >= 0 || lastComma >= 0) {
        const QChar sep = lastDot >= 0 ? u'.' : u',';
        if (s.count(sep) > 1) {
            // Repeated alone it can only group thousands.
            if (!isGrouping(s, sep))
                return QString();
            s.remove(sep);
        } else {
            s.replace(sep, u'.');
        }
    }
    // "12." is 12, ".50" is 0.50.
    if (s.endsWith(u'.'))
        s.chop(1);
    if (s.startsWith(u'.'))
        s.prepend(u'0');

    if (s.isEmpty())
        return QString();
    bool point = false;
    for (QChar c : s) {
        if (c == u'.') {
            if (point)
                return QString();
            point = true;
        } else if (!isDigit(c)) {
            return QString();
        }
    }
    return negative ? u'-' + s : s;
}

qint64 clampToInt64(long double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<long double>(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (v <= static_cast<long double>(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(v);
}

} // namespace

Money ParseAmountMoney(const QString &text)
{
    const QString s = normalizeAmount(text);
    if (s.isEmpty())
        return Money();
    return Money::fromDecimalText(s).value_or(Money());
}

double ParseAmount(const QString &text)
{
    const QString s = normalizeAmount(text);
    if (s.isEmpty())
        return 0.0;
    // Out of the range of money: unreadable as an amount.
    if (!Money::fromDecimalText(s).has_value())
        return 0.0;
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

Money TextToCurrency(const QString &text, QChar decimalSeparator)
{
    QString s = text;
    if (decimalSeparator == u'.')
        s.replace(u',', u'.');
    else if (decimalSeparator == u',')
        s.replace(u'.', u',');
    else
        throw std::runtime_error("Invalid decimal symbol");
    if (decimalSeparator == u',')
        s.replace(u',', u'.');
    const std::optional<Money> m = Money::fromDecimalText(s);
    if (!m)
        throw std::runtime_error(QString(QStringLiteral("Nieprawidłowa kwota: ") + text).toStdString());
    return *m;
}

Money TextToCurrency(const QString &text)
{
    // The process decimal separator is "." (set at start).
    return TextToCurrency(text, u'.');
}

QString CurrencyToSQL(const Money &value)
{
    return value.toDecimalText(2);
}

QString FloatToSQL(double value, int decimals)
{
    if (decimals <= 0)
        decimals = 2;
    if (decimals > 30)
        decimals = 30;
    if (!std::isfinite(value))
        value = 0.0; // never write "nan" or "inf" into a statement
    return QString::number(value, 'f', decimals);
}

QString CurrencyToText(const Money &value, const QString &symbol)
{
    static const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QString decimal = polish.decimalPoint();
    const QString minus = polish.negativeSign();
    const QString digits = value.abs().toDecimalText(2); // "1234.50"
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = digits.left(point);
    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3 + 4);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QChar(0x00A0);
        grouped += whole[i];
    }
    QString result;
    if (value.roundedToCents().isNegative())
        result += minus;
    result += grouped + decimal + digits.mid(point + 1);
    result += u' ' + (symbol.isEmpty() ? QStringLiteral("PLN") : symbol);
    return result.trimmed();
}

qint64 TruncRound(double x)
{
    return clampToInt64(std::nearbyint(x - 0.49));
}

qint64 RoundHalfUp(double x)
{
    const long double whole = std::trunc(static_cast<long double>(x));
    const long double fraction = static_cast<long double>(x) - whole;
    return clampToInt64(whole + std::trunc(2.0L * fraction));
}

double NegativeOf(double x)
{
    return -std::fabs(x);
}

bool IsNotPositive(double x)
{
    return x <= 0.0;
}
