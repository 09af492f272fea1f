#pragma once
// Money: a fixed-point value with four decimal places, held as a 64-bit count of
// ten-thousandths. Incomes are positive, expenses negative.

#include <QString>
#include <QtGlobal>
#include <compare>
#include <cstdint>
#include <optional>

class Money {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    static constexpr Money fromUnits(qint64 units) { return fromRaw(units * kScale); }
    // Nearest ten-thousandth, halves to even.
    static Money fromDouble(double value);
    // Decimal text with "." (an optional sign, digits, an optional point and up to any number of
    // decimals, rounded half to even to four). Empty when the text is not such a number or is out of
    // range.
    static std::optional<Money> fromDecimalText(const QString &text);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(kScale); }
    // Rounded to two decimals, halves to even (what SQL text with "0.00" keeps).
    Money roundedToCents() const;
    // "-1234.5000": all four decimals, "." separator, no grouping.
    QString toDecimalText(int decimals = 4) const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    constexpr Money abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }

    constexpr Money operator-() const { return fromRaw(-m_raw); }
    constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    Money &operator+=(Money o) { m_raw += o.m_raw; return *this; }
    Money &operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    // Multiplication by a factor (currency factor, per cent) rounds half to even.
    Money operator*(double factor) const;
    constexpr auto operator<=>(const Money &) const = default;

private:
    qint64 m_raw = 0;
};
