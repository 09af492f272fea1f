#pragma once
// TCalculator: the four-function calculator of the amount fields' pop-up, without its window.
// The display is a text; numbers are written to it in the shortest general form with 15
// significant digits (0.1 + 0.2 shows "0.3") and read back from it after every key.

#include "common/money.h"

#include <QChar>
#include <QString>
#include <optional>

class TCalculator {
public:
    // The display starts with the preloaded value in the general form.
    explicit TCalculator(double preset = 0);

    // "0".."9", "." or ",", "+", "-", "x" or "*", ":" or "/", "=" (Enter is the caller's "="),
    // "c" or "C". False for a character that is no key (nothing changes).
    bool pressKey(QChar key);

    void pressDigit(int digit);
    void pressSeparator();
    // '+', '-', 'x' or ':'.
    void pressOperation(QChar operation);
    void pressEquals();
    void pressClear();

    QString display() const { return m_display; }
    void setDisplay(const QString &text);
    double firstOperand() const { return m_first; }
    double currentValue() const { return m_current; }
    // The pending operation, or a null character when there is none.
    QChar pendingOperation() const { return m_pending; }

    // The display as a number (the general form and typed digits with "." or ",").
    double displayValue() const;

    // The number in the display's general form: 15 significant digits, no grouping, no fixed
    // decimals, "." as the separator.
    static QString GeneralFormat(double value);
    static constexpr QChar kDecimalSeparator = u'.';

private:
    void readCurrent();

    QString m_display;
    double m_first = 0;
    double m_current = 0;
    QChar m_pending;
};

// The amount a confirmed pop-up gives back to its field: the display read as money, when it lies
// within [minimum, maximum]; empty when the display holds no finite number or one outside that
// range (the field then keeps its amount).
std::optional<Money> CalculatorAmount(const QString &display, Money minimum, Money maximum);

// The widest range the money type holds, whole units.
Money MinimumAmount();
Money MaximumAmount();
