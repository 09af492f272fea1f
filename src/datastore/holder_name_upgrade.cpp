#include "holder_name_upgrade.h"

#include "common/log_routines.h"
#include "common/string_routines.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{

struct HolderTable {
    const char *table;
    const char *profile;
    const char *name;
    const char *fallback; // for a name of nothing but removed characters
};

const HolderTable kTables[] = {
    {"Accounts", "AWN", "ANS", "Konto"},
    {"Paycards", "CWN", "CNM", "Karta"},
    {"Exchanges", "EWN", "ENM", "Rachunek inwestycyjny"},
};

struct Row {
    qint64 id = 0;
    QString profile;
    QString name;
};

bool fail(QString *error, const QSqlQuery &q)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

bool cleanTable(QSqlDatabase &db, const HolderTable &t, QString *error)
{
    const QString table = QLatin1String(t.table);
    const QString profileColumn = QLatin1String(t.profile);
    const QString nameColumn = QLatin1String(t.name);
    QList<Row> rows;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT ID, %1, %2 FROM %3 ORDER BY ID")
                        .arg(profileColumn, nameColumn, table)))
            return fail(error, q);
        while (q.next())
            rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    }
    // The names each profile uses, as they stand after the renames so far.
    QHash<QString, QSet<QString>> used;
    for (const Row &r : std::as_const(rows))
        used[r.profile].insert(r.name);
    QSqlQuery update(db);
    if (!update.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(table, nameColumn)))
        return fail(error, update);
    QStringList log;
    for (const Row &r : std::as_const(rows)) {
        QString base = HolderName(r.name);
        if (base.isEmpty())
            base = QLatin1String(t.fallback);
        if (base == r.name)
            continue;
        QSet<QString> &names = used[r.profile];
        QString name = base;
        for (int n = 2; names.contains(name); ++n)
            name = base + QStringLiteral(" (%1)").arg(n);
        update.addBindValue(name);
        update.addBindValue(r.id);
        if (!update.exec())
            return fail(error, update);
        names.remove(r.name);
        names.insert(name);
        log << QStringLiteral("UpgradeSchema: %1 %2 of profile \"%3\" renamed from \"%4\" to \"%5\"")
                   .arg(table)
                   .arg(r.id)
                   .arg(r.profile, r.name, name);
    }
    if (!log.isEmpty())
        WriteLogLines(log);
    return true;
}

} // namespace

bool CleanStoredHolderNames(QSqlDatabase &db, QString *error)
{
    for (const HolderTable &t : kTables)
        if (!cleanTable(db, t, error))
            return false;
    return true;
}
