#include "dialog_buttons.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace
{

// Watches the application's key presses for one dialog: Enter confirms it unless the control
// under the key wants the key itself.
class EnterConfirmer : public QObject
{
public:
    EnterConfirmer(QWidget *dialog, std::function<void()> confirm)
        : QObject(dialog), m_dialog(dialog), m_confirm(std::move(confirm))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // Open lists and completer pop-ups are windows of their own, as are the dialogs opened
        // over this one: they take their Enter.
        if (!widget || widget->window() != m_dialog || QApplication::activePopupWidget())
            return false;
        if (takesEnter(widget))
            return false;
        m_confirm();
        return true;
    }

private:
    // A multi-line field gets its line break.
    bool takesEnter(QWidget *widget) const
    {
        for (QWidget *w = widget; w && w != m_dialog; w = w->parentWidget()) {
            if (auto *text = qobject_cast<QTextEdit *>(w))
                return !text->isReadOnly();
            if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
                return !plain->isReadOnly();
        }
        return false;
    }

    QWidget *m_dialog;
    std::function<void()> m_confirm;
};

} // namespace

DialogButtons AddDialogButtons(QBoxLayout *layout, const QString &confirmText)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    DialogButtons buttons;
    buttons.confirm = new QPushButton(confirmText);
    buttons.confirm->setObjectName(QStringLiteral("btnConfirm"));
    buttons.confirm->setDefault(true);
    buttons.cancel = new QPushButton(QStringLiteral("Anuluj"));
    buttons.cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons.cancel->setAutoDefault(false);
    row->addWidget(buttons.confirm);
    row->addWidget(buttons.cancel);
    layout->addLayout(row);
    return buttons;
}

void ConfirmOnEnter(QWidget *dialog, const std::function<void()> &confirm)
{
    new EnterConfirmer(dialog, confirm);
}
