#include "amount_edit.h"

#include "common/currency_routines.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>
#include <limits>

// Digits with an optional leading minus and at most two decimals after "." or ","; no more typed
// characters than allowed, except that a longer text may be shortened.
class TAmountValidator : public QValidator {
public:
    explicit TAmountValidator(TAmountEdit *edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString &input, int &) const override
    {
        static const QRegularExpression pattern(QStringLiteral("^-?[0-9]*([.,][0-9]{0,2})?$"));
        if (!pattern.match(input).hasMatch())
            return Invalid;
        if (input.size() > m_edit->m_maxTyped && input.size() > m_edit->m_shownText.size())
            return Invalid;
        return Acceptable;
    }

private:
    TAmountEdit *m_edit;
};

TAmountEdit::TAmountEdit(QWidget *parent)
    : QLineEdit(parent),
      m_minimum(Money::fromRaw(std::numeric_limits<qint64>::min())),
      m_maximum(Money::fromRaw(std::numeric_limits<qint64>::max()))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TAmountValidator(this));
    setText(AmountText(m_value));
    connect(this, &QLineEdit::textEdited, this, &TAmountEdit::textTyped);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_shownText = text; });
    m_shownText = text();
}

QString TAmountEdit::AmountText(Money value) { return value.toDecimalText(2); }

void TAmountEdit::setValue(Money value)
{
    if (value < m_minimum)
        value = m_minimum;
    if (value > m_maximum)
        value = m_maximum;
    m_value = value;
    m_edited = false;
    setText(AmountText(value));
}

void TAmountEdit::setRange(Money minimum, Money maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    setValue(m_value);
}

void TAmountEdit::textTyped(const QString &text)
{
    Money value = ParseAmountMoney(text);
    if (value < m_minimum)
        value = m_minimum;
    if (value > m_maximum)
        value = m_maximum;
    m_value = value;
    m_edited = true;
}

void TAmountEdit::commitTyping()
{
    if (m_edited)
        setValue(m_value);
    m_edited = false;
    Q_EMIT left();
}

void TAmountEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of the window counts as leaving the field.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    commitTyping();
}

void TAmountEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        Q_EMIT pickRequested();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
