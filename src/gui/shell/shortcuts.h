#pragma once
// The three configurable shortcuts ("prgmShortcutCreate", "prgmShortcutModify",
// "prgmShortcutDelete" of section "Keyboard"), as modifier + "+" + key, e.g. "Ctrl+N".

#include <QKeySequence>
#include <QString>

class QAction;

// The sequence of a shortcut text; the default text's sequence when the text cannot be assigned
// (empty, unknown key, or a modifier alone).
QKeySequence ShortcutFromText(const QString &text, const QString &defaultText);
// The sequences in force (from Shell().preferences).
QKeySequence CreateShortcut();
QKeySequence ModifyShortcut();
QKeySequence DeleteShortcut();
// Gives a view's create, change and delete entries the shortcuts in force (any may be null).
// Views call it when they are created and on TfrmDefaultInterface::shortcutsChanged.
void ApplyViewShortcuts(QAction *create, QAction *modify, QAction *remove);
