#include "hint_routines.h"

#include "common/log_routines.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

QString HintSetName()
{
    return QStringLiteral("Kasomir");
}

HintRows LoadHints(const QSqlDatabase &db, const QString &setName)
{
    HintRows result;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT SST, SFM FROM Supports WHERE (SLI=?)"));
    q.addBindValue(setName);
    if (!q.exec()) {
        result.ok = false;
        result.error = q.lastError().text();
        WriteLog(QStringLiteral("LoadHints: ") + result.error);
        return result;
    }
    while (q.next())
        result.rows.append({q.value(0).toString(), q.value(1).toString()});
    return result;
}

int DrawHintNumber(int rowCount, int lastShown, QRandomGenerator &random)
{
    if (rowCount <= 0)
        return -1;
    if (rowCount == 1)
        return 0;
    if (lastShown < 0 || lastShown >= rowCount)
        return int(random.bounded(rowCount));
    // One of the other rows: draw among rowCount - 1 and step over the last shown.
    const int drawn = int(random.bounded(rowCount - 1));
    return drawn >= lastShown ? drawn + 1 : drawn;
}

HintOfTheDay DrawHint(const QList<HintRow> &rows, QRandomGenerator &random, int lastShown)
{
    HintOfTheDay hint;
    hint.number = DrawHintNumber(int(rows.size()), lastShown, random);
    if (hint.number < 0) {
        hint.title = QStringLiteral("Porady użytkowe");
        hint.text =
            QStringLiteral("Wyświetlenie prawidłowej zawartości bieżącego zestawu porad użytkowych jest "
                           "niemożliwe.");
        return hint;
    }
    hint.title = rows.at(hint.number).title;
    hint.text = rows.at(hint.number).text;
    return hint;
}

HintClosing CloseHintWindow(int showHint, bool showAtStart, bool showAssistant)
{
    HintClosing closing;
    // A box checked while hints were off (and no row was drawn) turns them on again.
    closing.prgmShowHint = showAtStart ? qMax(showHint, 0) : -1;
    closing.assistantVisible = showAssistant;
    return closing;
}
