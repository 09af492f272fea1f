#include "list_item_routines.h"

namespace {

// Where the ":>" closing the key stands; -1 when the item does not begin with a key.
qsizetype keyEnd(const QString &item)
{
    if (!item.startsWith(QLatin1String("<:")))
        return -1;
    return item.indexOf(QLatin1String(":>"), 2);
}

} // namespace

QString ListItemKey(const QString &item)
{
    const qsizetype end = keyEnd(item);
    if (end < 0)
        return QString();
    return item.mid(2, end - 2);
}

int ListItemID(const QString &item)
{
    const qsizetype end = keyEnd(item);
    if (end < 0)
        return -1;
    bool ok = false;
    const int id = item.mid(2, end - 2).toInt(&ok);
    return ok ? id : -1;
}

QString ListItemBody(const QString &item)
{
    const qsizetype end = keyEnd(item);
    if (end < 0)
        return item;
    return item.mid(end + 2);
}
