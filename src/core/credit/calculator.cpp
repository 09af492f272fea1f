#include "calculator.h"

#include "common/currency_routines.h"

#include <cmath>
#include <limits>

TCalculator::TCalculator(double preset) : m_display(GeneralFormat(preset)) {}

QString TCalculator::GeneralFormat(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0)
        return QStringLiteral("0"); // no "-0"
    return QString::number(value, 'g', 15);
}

double TCalculator::displayValue() const
{
    bool ok = false;
    const double value = m_display.toDouble(&ok);
    if (ok)
        return value;
    return ParseAmount(m_display);
}

void TCalculator::setDisplay(const QString &text)
{
    m_display = text.trimmed().isEmpty() ? QStringLiteral("0") : text.trimmed();
}

void TCalculator::readCurrent()
{
    m_current = displayValue();
}

bool TCalculator::pressKey(QChar key)
{
    if (key >= u'0' && key <= u'9')
        pressDigit(key.unicode() - u'0');
    else if (key == u'.' || key == u',')
        pressSeparator();
    else if (key == u'+' || key == u'-')
        pressOperation(key);
    else if (key == u'x' || key == u'X' || key == u'*')
        pressOperation(u'x');
    else if (key == u':' || key == u'/')
        pressOperation(u':');
    else if (key == u'=' || key == u'\r' || key == u'\n')
        pressEquals();
    else if (key == u'c' || key == u'C')
        pressClear();
    else
        return false;
    return true;
}

void TCalculator::pressDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    const QChar c = QChar(u'0' + digit);
    if (m_display == QLatin1String("0"))
        m_display = c;
    else
        m_display += c;
    readCurrent();
}

void TCalculator::pressSeparator()
{
    if (m_display.contains(kDecimalSeparator))
        return;
    m_display += kDecimalSeparator;
    readCurrent();
}

void TCalculator::pressOperation(QChar operation)
{
    pressEquals();
    m_first = displayValue();
    m_current = 0;
    m_pending = operation;
    m_display = QStringLiteral("0");
}

void TCalculator::pressEquals()
{
    readCurrent();
    double result = m_current;
    if (m_pending == u'+')
        result = m_first + m_current;
    else if (m_pending == u'-')
        result = m_first - m_current;
    else if (m_pending == u'x')
        result = m_first * m_current;
    else if (m_pending == u':')
        // A division by zero gives 0, never an infinite or undefined number.
        result = m_current == 0 ? 0 : m_first / m_current;
    if (!std::isfinite(result))
        result = 0;
    m_current = result;
    m_display = GeneralFormat(result);
    m_pending = QChar();
}

void TCalculator::pressClear()
{
    m_display = QStringLiteral("0");
    m_pending = QChar();
}

Money MinimumAmount()
{
    return Money::fromRaw(std::numeric_limits<qint64>::min() / Money::kScale * Money::kScale);
}

Money MaximumAmount()
{
    return Money::fromRaw(std::numeric_limits<qint64>::max() / Money::kScale * Money::kScale);
}

std::optional<Money> CalculatorAmount(const QString &display, Money minimum, Money maximum)
{
    TCalculator reader;
    reader.setDisplay(display);
    const double value = reader.displayValue();
    if (!std::isfinite(value))
        return std::nullopt;
    // Compared as floating values first: a number beyond the money type cannot be converted.
    if (value < minimum.toDouble() || value > maximum.toDouble())
        return std::nullopt;
    const Money amount = Money::fromDouble(value);
    if (amount < minimum || amount > maximum)
        return std::nullopt;
    return amount;
}
