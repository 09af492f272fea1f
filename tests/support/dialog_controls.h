#pragma once
// The controls of a window as the widget tests reach them: by objectName, a test failure naming
// the control when it is missing.

#include <QLabel>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

template <typename T> T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Whether the required mark of a field ("lbl" + field + "x") shows.
inline bool markShown(QWidget *dialog, const char *field)
{
    auto *mark = dialog->findChild<QLabel *>(QStringLiteral("lbl%1x").arg(QLatin1String(field)));
    EXPECT_NE(mark, nullptr) << field;
    return mark && !mark->isHidden();
}
