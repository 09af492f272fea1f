#include "money.h"

#include <cmath>
#include <limits>

namespace {

qint64 roundHalfEven(long double v)
{
    long double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    return static_cast<qint64>(r);
}

bool fitsMoney(long double v)
{
    return std::isfinite(static_cast<double>(v))
           && v < static_cast<long double>(std::numeric_limits<qint64>::max())
           && v > static_cast<long double>(std::numeric_limits<qint64>::min());
}

} // namespace

Money Money::fromDouble(double value)
{
    long double scaled = static_cast<long double>(value) * kScale;
    if (!fitsMoney(scaled))
        return Money();
    // A double such as 0.1 is not exact; round at 1e-9 of a unit first so that 2.00005 stays a tie.
    long double cleaned = std::nearbyint(scaled * 100000.0L) / 100000.0L;
    return fromRaw(roundHalfEven(cleaned));
}

std::optional<Money> Money::fromDecimalText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[i] == u'+' || t[i] == u'-') {
        negative = t[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    int wholeDigits = 0;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        if (whole > (std::numeric_limits<qint64>::max() / kScale) / 10)
            return std::nullopt;
        whole = whole * 10 + (t[i].unicode() - '0');
        ++i;
        ++wholeDigits;
    }
    qint64 frac = 0;
    int fracDigits = 0;
    int roundDigit = -1;
    bool stickyBeyond = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            int d = t[i].unicode() - '0';
            if (fracDigits < 4)
                frac = frac * 10 + d;
            else if (fracDigits == 4)
                roundDigit = d;
            else if (d != 0)
                stickyBeyond = true;
            ++fracDigits;
            ++i;
        }
    }
    if (i != t.size() || (wholeDigits == 0 && fracDigits == 0))
        return std::nullopt;
    // Room for the decimals and a rounding step up.
    if (whole > (std::numeric_limits<qint64>::max() - kScale) / kScale)
        return std::nullopt;
    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    qint64 raw = whole * kScale + frac;
    if (roundDigit > 5 || (roundDigit == 5 && (stickyBeyond || (raw % 2) != 0)))
        ++raw;
    return fromRaw(negative ? -raw : raw);
}

Money Money::roundedToCents() const
{
    const qint64 q = m_raw / 100;
    const qint64 r = m_raw % 100; // same sign as m_raw
    qint64 cents = q;
    if (r > 50 || (r == 50 && (q % 2) != 0))
        ++cents;
    else if (r < -50 || (r == -50 && (q % 2) != 0))
        --cents;
    return fromRaw(cents * 100);
}

QString Money::toDecimalText(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    Money v = *this;
    if (decimals < 4) {
        qint64 unit = 1;
        for (int k = decimals; k < 4; ++k)
            unit *= 10;
        const qint64 q = m_raw / unit;
        const qint64 r = m_raw % unit;
        qint64 n = q;
        if (2 * r > unit || (2 * r == unit && (q % 2) != 0))
            ++n;
        else if (2 * r < -unit || (2 * r == -unit && (q % 2) != 0))
            --n;
        v = fromRaw(n * unit);
    }
    const bool neg = v.m_raw < 0;
    const quint64 a = neg ? quint64(0) - quint64(v.m_raw) : quint64(v.m_raw);
    QString s = QString::number(a / kScale);
    if (decimals > 0) {
        QString f = QString::number(a % kScale).rightJustified(4, u'0');
        s += u'.' + f.left(decimals);
    }
    return neg ? u'-' + s : s;
}

Money Money::operator*(double factor) const
{
    long double v = static_cast<long double>(m_raw) * factor;
    if (!fitsMoney(v))
        return Money();
    return fromRaw(roundHalfEven(v));
}
