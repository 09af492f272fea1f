#pragma once
// TAmountEdit: an amount field. It shows its value with two decimals and "." ("0.00"), takes at
// most a given number of typed characters (a longer value set by the program or the calculator is
// still shown whole and can be shortened), keeps the value within a range and tells when the user
// leaves it.

#include "common/money.h"

#include <QLineEdit>

class TAmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TAmountEdit(QWidget *parent = nullptr);

    // The value as typed or set, all four decimals of a set value kept.
    Money value() const { return m_value; }
    // Shows the value (clamped to the range) with two decimals.
    void setValue(Money value);
    void setRange(Money minimum, Money maximum);
    Money minimum() const { return m_minimum; }
    Money maximum() const { return m_maximum; }
    void setMaxTypedLength(int length) { m_maxTyped = length; }
    int maxTypedLength() const { return m_maxTyped; }
    // Whether the text was typed since the value was last set or the field was left.
    bool isEdited() const { return m_edited; }
    // Ends typing: the typed text becomes the value shown with two decimals; emits left().
    void commitTyping();

    // "0.00" form of a value.
    static QString AmountText(Money value);

Q_SIGNALS:
    // The user left the field (focus to another control of the window) or ended typing.
    void left();
    // F4: the field's picker is asked for.
    void pickRequested();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void textTyped(const QString &text);

    Money m_value;
    Money m_minimum;
    Money m_maximum;
    int m_maxTyped = 8;
    bool m_edited = false;
    QString m_shownText; // the text before the edit being validated
    friend class TAmountValidator;
};
