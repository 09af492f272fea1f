#include "currency_routines.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when every run of digits after the first separator has three digits ("1.234.567").
bool isGrouping(std::string_view body, char sep)
{
    const size_t first = body.find(sep);
    if (first == 0)
        return false;
    size_t run = 0;
    for (size_t j = first + 1; j < body.size(); ++j) {
        if (body[j] == sep) {
            if (run != 3)
                return false;
            run = 0;
        } else {
            ++run;
        }
    }
    return run == 3;
}

// Statement text to plain decimal text with "." ("-1234.56"); empty when it is not an amount.
// strict: a second sign makes the text unreadable instead of being read.
std::string normalizeAmount(const QString &text, bool strict = false)
{
    // Blanks (no-break ones included) and apostrophes group thousands; no amount holds any other
    // character outside ASCII but the minus sign.
    std::string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\'' || c.isSpace())
            continue;
        if (u == 0x2212) {
            s += '-';
            continue;
        }
        if (u >= 128)
            return {};
        s += char(u);
    }

    size_t i = 0;
    bool negative = false;
    if (i < s.size() && s[i] == '+')
        ++i;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    // A second sign is read by the number conversion itself; a value already negative stays so.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (strict)
            return {};
        negative = negative || s[i] == '-';
        ++i;
    }
    const std::string_view body = std::string_view(s).substr(i);

    size_t lastDot = std::string_view::npos, lastComma = std::string_view::npos;
    int dots = 0, commas = 0;
    for (size_t j = 0; j < body.size(); ++j) {
        const char ch = body[j];
        if (ch == '.') {
            lastDot = j;
            ++dots;
        } else if (ch == ',') {
            lastComma = j;
            ++commas;
        } else if (!isDigit(ch)) {
            return {};
        }
    }
    char decimal = 0; // the decimal mark, 0 when there is none
    char group = 0;   // the grouping mark, 0 when there is none
    if (dots > 0 && commas > 0) {
        // Both kinds: the rightmost is the decimal mark, the others group digits.
        decimal = lastDot > lastComma ? '.' : ',';
        group = decimal == '.' ? ',' : '.';
    } else if (dots + commas == 1) {
        decimal = dots > 0 ? '.' : ',';
    } else if (dots + commas > 1) {
        // Repeated alone, a mark can only group thousands.
        group = dots > 0 ? '.' : ',';
        if (!isGrouping(body, group))
            return {};
    }

    std::string out;
    out.reserve(body.size() + 2);
    if (negative)
        out += '-';
    const size_t digitsFrom = out.size();
    bool point = false;
    bool anyDigit = false;
    for (const char ch : body) {
        if (isDigit(ch)) {
            out += ch;
            anyDigit = true;
        } else if (ch == decimal) {
            if (point)
                return {};
            point = true;
            // ".50" is 0.50
            if (out.size() == digitsFrom)
                out += '0';
            out += '.';
        }
    }
    if (!anyDigit)
        return {};
    // "12." is 12
    if (out.back() == '.')
        out.pop_back();
    return out;
}

// Beyond this no money value holds the amount: such text is not an amount.
constexpr double kLargestAmount = 922337203685477.0;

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
    const std::string s = normalizeAmount(text);
    if (s.empty())
        return Money();
    return Money::fromDecimalText(QString::fromLatin1(s.data(), qsizetype(s.size()))).value_or(Money());
}

std::optional<Money> ReadAmountMoney(const QString &text)
{
    const std::string s = normalizeAmount(text, true);
    if (s.empty())
        return std::nullopt;
    return Money::fromDecimalText(QString::fromLatin1(s.data(), qsizetype(s.size())));
}

double ParseAmount(const QString &text)
{
    const std::string s = normalizeAmount(text);
    if (s.empty())
        return 0.0;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || std::fabs(v) > kLargestAmount)
        return 0.0;
    return v;
}

Money TextToCurrency(const QString &text, QChar decimalSeparator)
{
    if (decimalSeparator != u'.' && decimalSeparator != u',')
        throw std::runtime_error("Invalid decimal symbol");
    // Either mark becomes the decimal separator; the conversion below reads it as ".".
    QString s = text;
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

namespace
{

const QLocale &polishLocale()
{
    static const QLocale polish(QLocale::Polish, QLocale::Poland);
    return polish;
}

QChar &processDecimalSeparator()
{
    static QChar separator = PolishDecimalSeparator();
    return separator;
}

} // namespace

QChar PolishDecimalSeparator()
{
    const QString point = polishLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

QChar DecimalSeparator()
{
    return processDecimalSeparator();
}

void SetDecimalSeparator(QChar separator)
{
    processDecimalSeparator() = separator;
}

QString CurrencyToText(const Money &value, const QString &symbol)
{
    const QChar decimal = DecimalSeparator();
    const QString minus = polishLocale().negativeSign();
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
