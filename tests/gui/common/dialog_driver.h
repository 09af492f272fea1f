#pragma once
// Drives a modal dialog from inside its own event loop: once the dialog is up, the step runs on it.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

inline void WhenModalShown(std::function<void(QWidget *)> step, int triesLeft = 1000)
{
    QTimer::singleShot(0, [step = std::move(step), triesLeft]() mutable {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible()) {
            step(dialog);
            return;
        }
        if (triesLeft > 0)
            WhenModalShown(std::move(step), triesLeft - 1);
    });
}

// A key as the user types it: to the focused control of the dialog, or the dialog itself.
inline void TypeKey(QWidget *dialog, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != dialog)
        target = dialog;
    QTest::keyClick(target, key);
}
