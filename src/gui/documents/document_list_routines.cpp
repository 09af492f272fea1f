#include "document_list_routines.h"

#include "common/list_item_routines.h"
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

QString DocumentItemHtml(const QString &item) { return ListItemBody(item); }
