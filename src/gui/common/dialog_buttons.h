#pragma once
// The closing row of a dialog: its confirm and cancel buttons at the right, and Enter confirming
// from anywhere in the dialog.

#include <QString>

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

struct DialogButtons {
    QPushButton *confirm = nullptr; // btnConfirm, the default button
    QPushButton *cancel = nullptr;  // btnCancel, never the default
};

// Appends the row to `layout`; the buttons are parented where the layout puts them.
DialogButtons AddDialogButtons(QBoxLayout *layout, const QString &confirmText);
// Return and Enter run `confirm` wherever the focus is in `dialog`, also inside editable lists,
// once the focused control has had its turn: an open drop-down list picks its item, a completer's
// pop-up takes its choice and a multi-line field gets its line break; none of them confirms.
void ConfirmOnEnter(QWidget *dialog, const std::function<void()> &confirm);
