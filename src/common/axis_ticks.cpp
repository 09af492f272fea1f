#include "axis_ticks.h"

#include "common/currency_routines.h"
#include "common/money.h"

#include <algorithm>
#include <cmath>

QList<double> AxisTicks::values() const
{
    QList<double> ticks;
    if (!(step > 0))
        return ticks;
    const auto steps = qint64(std::llround((high - low) / step));
    for (qint64 i = 0; i <= steps; ++i) {
        const double v = std::round((low + double(i) * step) / step) * step;
        ticks << (std::abs(v) < step / 2 ? 0.0 : v);
    }
    return ticks;
}

AxisTicks RoundAxisTicks(double low, double high, int count, double finest)
{
    if (!std::isfinite(low) || !std::isfinite(high))
        low = high = 0;
    if (low > high)
        std::swap(low, high);
    // Zero stays in sight, so that bars and areas stand on it.
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high - low <= 0)
        high = low + 1;
    count = std::max(1, count);
    const double raw = (high - low) / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * magnitude;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= raw * (1 - 1e-9)) {
            step = factor * magnitude;
            break;
        }
    }
    step = std::max(step, finest);
    AxisTicks ticks;
    ticks.step = step;
    ticks.low = std::floor(low / step + 1e-9) * step;
    ticks.high = std::ceil(high / step - 1e-9) * step;
    if (ticks.high <= ticks.low)
        ticks.high = ticks.low + step;
    return ticks;
}

QString AxisTickText(double value, double step)
{
    // The amount text, without its currency: the axis names no currency.
    const QString symbol = QStringLiteral("PLN");
    QString text = CurrencyToText(Money::fromDouble(value), symbol);
    if (text.endsWith(symbol))
        text = text.chopped(symbol.size()).trimmed();
    const bool whole = std::abs(step - std::round(step)) < 1e-9 && step >= 1;
    // "1 200,00" → "1 200" (whatever the decimal mark is).
    if (whole && text.size() > 3 && text.endsWith(QLatin1String("00")) && !text.at(text.size() - 3).isDigit())
        text.chop(3);
    return text;
}
