#pragma once
// Document lists of the views: the selected item's document key and the rich text of an item.

#include <QString>

class QListWidget;

// -1 when no item is selected, else the key of the selected item's "<:%d:>" prefix.
int GetSelectedDocumentID(const QListWidget *list);
// The item text without its "<:%d:>" key, as rich text for a QTextDocument.
QString DocumentItemHtml(const QString &item);
