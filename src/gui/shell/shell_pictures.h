#pragma once
// The interface pictures of the main window: splash, left bar, toolbar and status-bar backgrounds
// and the icons of the views. A picture file of the same name in the program folder's "pictures/"
// (PNG or BMP) replaces the drawn one, so an installation can bring its own.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// "splashscreen" (402 x 247), "leftbar", "backgroundtoolbar1", "backgroundtoolbar2",
// "backgroundstatusbar1". An empty pixmap for an unknown name.
QPixmap ShellPicture(const QString &name);
// Icons of the commands: "document", "account", "exchange", "contact", "planner", "restrict",
// "report", "help", "create", "kasomir" (the program).
QIcon ShellIcon(const QString &name);
QPixmap DrawShellIcon(const QString &name, int size);
