#include "named_controls.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

QAction *NamedMenuEntry(QMenu *menu, const QString &text, const QString &name)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

QPushButton *NamedCommandButton(QWidget *parent, const QString &text, const QString &name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
