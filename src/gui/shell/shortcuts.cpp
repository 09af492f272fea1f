#include "shortcuts.h"

#include "core/shell/shell_context.h"

#include <QAction>

QKeySequence ShortcutFromText(const QString &text, const QString &defaultText)
{
    const QKeySequence sequence = QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
    if (sequence.count() == 1) {
        const QKeyCombination combination = sequence[0];
        const Qt::Key key = combination.key();
        const bool modifierOnly = key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
                                  key == Qt::Key_Meta || key == Qt::Key_unknown || key == 0;
        if (!modifierOnly)
            return sequence;
    }
    return QKeySequence::fromString(defaultText, QKeySequence::PortableText);
}

QKeySequence CreateShortcut()
{
    return ShortcutFromText(Shell().preferences.prgmShortcutCreate, QStringLiteral("Ctrl+N"));
}

QKeySequence ModifyShortcut()
{
    return ShortcutFromText(Shell().preferences.prgmShortcutModify, QStringLiteral("Ctrl+O"));
}

QKeySequence DeleteShortcut()
{
    return ShortcutFromText(Shell().preferences.prgmShortcutDelete, QStringLiteral("Ctrl+D"));
}

void ApplyViewShortcuts(QAction *create, QAction *modify, QAction *remove)
{
    if (create)
        create->setShortcut(CreateShortcut());
    if (modify)
        modify->setShortcut(ModifyShortcut());
    if (remove)
        remove->setShortcut(DeleteShortcut());
}
