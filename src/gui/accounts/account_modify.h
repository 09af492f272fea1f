#pragma once
// The change of a money holder (the accounts view's "Zmień konto"): the properties dialog of its kind
// filled from its row, the opening-balance tab removed, the row updated on confirmation.

#include <QString>

class QWidget;

// key: the accounts view's entry key, "A" + account name, "P" + card name or "E" + investment
// account name. An empty key gives "Nieprawidłowe konto". True when the holder was changed.
bool ModifyHolder(const QString &key, QWidget *parent = nullptr);

bool ModifyAccount(const QString &name, QWidget *parent = nullptr);  // bank account or cash wallet
bool ModifyPaycard(const QString &name, QWidget *parent = nullptr);
bool ModifyExchange(const QString &name, QWidget *parent = nullptr);
