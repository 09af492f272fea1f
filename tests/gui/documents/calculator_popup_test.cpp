// The calculator pop-up offscreen: the keyboard before the buttons, the buttons, confirming only with
// the close button, and PickAmount placing and reading it.
#include "gui/pickers/calculate_interface.h"
#include "gui/pickers/pickers.h"
#include "support/scripted_prompt.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct KeyboardCase {
    const char *typed; // sent as key presses; '\r' is Enter
    const char *display;
};

class CalculatorKeyboard : public ::testing::TestWithParam<KeyboardCase> {};

TEST_P(CalculatorKeyboard, TypedKeysShowInTheDisplay)
{
    TfrmCalculateInterface calculator;
    calculator.setDisplay(QStringLiteral("0"));
    calculator.show();
    for (const char *k = GetParam().typed; *k; ++k) {
        if (*k == '\r')
            QTest::keyClick(&calculator, Qt::Key_Return);
        else
            QTest::keyClicks(&calculator, QString(QChar::fromLatin1(*k)));
    }
    EXPECT_EQ(calculator.findChild<QLabel *>(QStringLiteral("lblDisplay"))->text().toStdString(),
              std::string(GetParam().display));
    EXPECT_TRUE(calculator.isVisible()); // Enter is "=", not a close
}

INSTANTIATE_TEST_SUITE_P(Keys, CalculatorKeyboard,
                         ::testing::Values(KeyboardCase{"12.5*2\r", "25"}, KeyboardCase{"12,5x2=", "25"},
                                           KeyboardCase{"0.1+0.2\r", "0.3"}, KeyboardCase{"9/3=", "3"},
                                           KeyboardCase{"9:0\r", "0"}, KeyboardCase{"7+1c", "0"},
                                           KeyboardCase{"7+1C2\r", "2"}, KeyboardCase{"1..2", "1.2"},
                                           KeyboardCase{"abc", "0"}));

TEST(CalculatorPopup, ButtonsPressTheirKeys)
{
    TfrmCalculateInterface calculator;
    calculator.setDisplay(QStringLiteral("100"));
    calculator.show();
    for (const char *name : {"btnDigit5", "btnSubtract", "btnDigit5", "btnSeparator", "btnDigit5", "btnEquals"})
        calculator.findChild<QPushButton *>(QString::fromLatin1(name))->click();
    EXPECT_EQ(calculator.display(), QStringLiteral("999.5"));
    for (const char *name : {"btnMultiply", "btnDigit2", "btnEquals"})
        calculator.findChild<QPushButton *>(QString::fromLatin1(name))->click();
    EXPECT_EQ(calculator.display(), QStringLiteral("1999"));
    for (const char *name : {"btnDivide", "btnDigit0", "btnEquals"})
        calculator.findChild<QPushButton *>(QString::fromLatin1(name))->click();
    EXPECT_EQ(calculator.display(), QStringLiteral("0"));
    for (const char *name : {"btnDigit4", "btnAdd", "btnDigit1", "btnClear"})
        calculator.findChild<QPushButton *>(QString::fromLatin1(name))->click();
    EXPECT_EQ(calculator.display(), QStringLiteral("0"));
    // No button takes the focus away from the pop-up's own keyboard.
    for (QPushButton *b : calculator.findChildren<QPushButton *>())
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
}

TEST(CalculatorPopup, OnlyTheCloseButtonConfirms)
{
    TfrmCalculateInterface a;
    a.show();
    a.findChild<QToolButton *>(QStringLiteral("btnClose"))->click();
    EXPECT_EQ(a.result(), int(QDialog::Accepted));
    EXPECT_TRUE(a.findChild<QToolButton *>(QStringLiteral("btnClose"))->text().isEmpty());
    EXPECT_FALSE(a.findChild<QToolButton *>(QStringLiteral("btnClose"))->icon().isNull());

    TfrmCalculateInterface b;
    b.show();
    QTest::keyClick(&b, Qt::Key_Escape);
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(b.result(), int(QDialog::Rejected));
    EXPECT_TRUE(b.windowFlags() & Qt::FramelessWindowHint);
}

class PickAmountTest : public ::testing::Test {
protected:
    ScriptedPrompt prompt;
    void TearDown() override { Pickers() = PickerSeams(); }
};

TEST_F(PickAmountTest, OpensAtTheButtonPreloadedAndReturnsTheResult)
{
    QWidget window;
    window.resize(300, 200);
    QToolButton button(&window);
    button.move(120, 80);
    window.show();
    QPoint at;
    QString preset;
    Pickers().runCalculator = [&](TfrmCalculateInterface &calculator) {
        at = calculator.pos();
        preset = calculator.display();
        QTest::keyClicks(&calculator, QStringLiteral("+0.25="));
        calculator.btnCloseClick();
        return calculator.result();
    };
    EXPECT_EQ(PickAmount(&button, Money::fromRaw(125000)), Money::fromRaw(127500));
    EXPECT_EQ(preset, QStringLiteral("12.5"));
    EXPECT_EQ(at, button.mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(PickAmountTest, NotConfirmedGivesTheAmountBack)
{
    Pickers().runCalculator = [&](TfrmCalculateInterface &calculator) {
        QTest::keyClicks(&calculator, QStringLiteral("999"));
        QTest::keyClick(&calculator, Qt::Key_Escape);
        return calculator.result();
    };
    EXPECT_EQ(PickAmount(nullptr, Money::fromUnits(-80)), Money::fromUnits(-80));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(PickAmountTest, ResultBeyondTheRangeIsRefused)
{
    Pickers().runCalculator = [&](TfrmCalculateInterface &calculator) {
        QTest::keyClicks(&calculator, QStringLiteral("x1000="));
        calculator.btnCloseClick();
        return calculator.result();
    };
    EXPECT_EQ(PickAmount(nullptr, Money::fromUnits(5000000), Money::fromUnits(-999999999), Money::fromUnits(999999999)),
              Money::fromUnits(5000000));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa kwota"));
    EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("5000000000")));
}

TEST_F(PickAmountTest, PickDateGivesTheChosenOrTheParsedDate)
{
    Pickers().pickCalendar = [](QWidget *, const QDate &date) -> std::optional<QDate> { return date.addDays(1); };
    EXPECT_EQ(PickDate(nullptr, QStringLiteral("2024-02-28")), QDate(2024, 2, 29));
    Pickers().pickCalendar = [](QWidget *, const QDate &) -> std::optional<QDate> { return std::nullopt; };
    EXPECT_EQ(PickDate(nullptr, QStringLiteral("2024-02-28")), QDate(2024, 2, 28));
    EXPECT_FALSE(PickDate(nullptr, QStringLiteral("bad")).isValid());
    QDate shown;
    Pickers().pickCalendar = [&](QWidget *, const QDate &date) -> std::optional<QDate> {
        shown = date;
        return std::nullopt;
    };
    PickDate(nullptr, QStringLiteral("--"));
    EXPECT_EQ(shown, QDate::currentDate()); // a text without a date opens on today
}

} // namespace
