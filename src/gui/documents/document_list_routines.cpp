#include "document_list_routines.h"

#include "core/documents/document_routines.h"

#include <QListWidget>

int GetSelectedDocumentID(const QListWidget *list)
{
    if (!list)
        return -1;
    const QListWidgetItem *item = list->currentItem();
    if (!item || !item->isSelected())
        return -1;
    return DocumentRoutines::ItemDocumentID(item->text());
}

QString DocumentItemHtml(const QString &item)
{
    if (item.startsWith(QLatin1String("<:"))) {
        const qsizetype end = item.indexOf(QLatin1String(":>"), 2);
        if (end >= 0)
            return item.mid(end + 2);
    }
    return item;
}
