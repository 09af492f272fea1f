#pragma once
// Money, numbers and amounts in text.

#include "money.h"

#include <QString>
#include <optional>

// Amount of a statement column; never fails (0 for unreadable text). Reads "." and "," in either
// role: a leading separator is "0.", with both present the rightmost is the decimal mark and the
// others group digits; one mark repeated alone groups thousands ("1.234.567", groups of three, or
// the text is unreadable); blanks, no-break spaces and "'" are removed; "12." is 12. Text whose value
// no Money holds is unreadable too.
double ParseAmount(const QString &text);
Money ParseAmountMoney(const QString &text);
// The same reading without the fallback: nothing for a text that is not an amount (blank, a second
// sign, letters, an exponent, more digits than a Money holds), so no value is ever made up.
std::optional<Money> ReadAmountMoney(const QString &text);
// Typed or downloaded money in either decimal convention. Throws std::runtime_error on bad text.
Money TextToCurrency(const QString &text);
// The same under a given decimal separator: "." or "," (the other mark is turned into it);
// any other separator throws std::runtime_error("Invalid decimal symbol").
Money TextToCurrency(const QString &text, QChar decimalSeparator);
// "-1234.50": two decimals, "." separator, no grouping (half-even rounding of the fourth decimals).
QString CurrencyToSQL(const Money &value);
QString FloatToSQL(double value, int decimals);
// The process's decimal separator of money shown to the user: the Polish locale's until a program
// sets its own at start (Kasomir and kasomir-cli "."; Reminder keeps the Polish ",").
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);
QChar PolishDecimalSeparator();
// "1 234,50 PLN": two decimals after the process's decimal separator, thousands grouped by three
// with the Polish no-break space (U+00A0) so that an amount never wraps; one plain blank before the
// symbol. Empty symbol means PLN.
QString CurrencyToText(const Money &value, const QString &symbol = QString());
// x - 0.49 rounded to nearest, ties to even.
qint64 TruncRound(double x);
// Halves away from zero.
qint64 RoundHalfUp(double x);
double NegativeOf(double x);
bool IsNotPositive(double x);
