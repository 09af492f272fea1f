#include "dialog_buttons.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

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
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(QKeySequence(key), dialog);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, dialog, confirm);
    }
}
