#pragma once
// The items of the HTML lists begin with the key of their row, "<:KEY:>" (mostly the row's ID),
// and go on with the HTML shown.

#include <QString>

// The key of an item; an empty text when the item does not begin with one.
QString ListItemKey(const QString &item);
// The key as a row ID; -1 when there is no key or it is not a whole number.
int ListItemID(const QString &item);
// The item without its key; the item as it is when it has none.
QString ListItemBody(const QString &item);
