#pragma once
// Controls made with their object names, the names the tests and the command routing find them by.

#include <QString>

class QAction;
class QMenu;
class QPushButton;
class QWidget;

// An entry appended to the menu.
QAction *NamedMenuEntry(QMenu *menu, const QString &text, const QString &name);
// A command button of a view; it never takes the focus from the view's list.
QPushButton *NamedCommandButton(QWidget *parent, const QString &text, const QString &name);
