#include "import_mappings.h"

#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ImportMappings
{

namespace
{

QString notFound(const QString &name)
{
    return QStringLiteral("Nie odnaleziono formatu CSV \"%1\".").arg(name);
}

QString queryProblem(const QSqlQuery &q)
{
    return QStringLiteral("Odczytanie lub zapisanie formatów CSV jest niemożliwe: ") + q.lastError().text();
}

} // namespace

Result SaveImportMapping(QSqlDatabase db, const QString &profile, const CsvMapping &mapping)
{
    CsvMapping m = mapping;
    m.name = m.name.trimmed();
    if (m.name.size() > kNameWidth)
        return {false, QStringLiteral("Nazwa formatu może mieć najwyżej %1 znaki.").arg(kNameWidth)};
    if (const QString problem = m.problem(); !problem.isEmpty())
        return {false, problem};
    TransactionGuard guard(db);
    if (!guard.ok())
        return {false, guard.error()};
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE ImportMappings SET IDF = ? WHERE (IWN = ?) AND (INM = ?)"));
    update.addBindValue(m.toText());
    update.addBindValue(profile);
    update.addBindValue(m.name);
    if (!update.exec())
        return {false, queryProblem(update)};
    if (update.numRowsAffected() == 0) {
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO ImportMappings (IWN, INM, IDF) VALUES (?, ?, ?)"));
        insert.addBindValue(profile);
        insert.addBindValue(m.name);
        insert.addBindValue(m.toText());
        if (!insert.exec())
            return {false, queryProblem(insert)};
    }
    if (!guard.commit())
        return {false, guard.error()};
    return {true, QString()};
}

std::optional<CsvMapping> LoadImportMapping(QSqlDatabase db, const QString &profile, const QString &name,
                                            QString *message)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT INM, IDF FROM ImportMappings WHERE (IWN = ?) AND (INM = ?)"));
    q.addBindValue(profile);
    q.addBindValue(name.trimmed());
    if (!q.exec()) {
        if (message)
            *message = queryProblem(q);
        return std::nullopt;
    }
    if (!q.next()) {
        if (message)
            *message = notFound(name.trimmed());
        return std::nullopt;
    }
    return CsvMapping::fromText(q.value(0).toString(), q.value(1).toString(), message);
}

QStringList ImportMappingNames(QSqlDatabase db, const QString &profile, bool *ok, QString *message)
{
    QStringList names;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT INM FROM ImportMappings WHERE (IWN = ?) ORDER BY INM"));
    q.addBindValue(profile);
    const bool done = q.exec();
    if (ok)
        *ok = done;
    if (!done) {
        if (message)
            *message = queryProblem(q);
        return names;
    }
    while (q.next())
        names << q.value(0).toString();
    return names;
}

Result DeleteImportMapping(QSqlDatabase db, const QString &profile, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM ImportMappings WHERE (IWN = ?) AND (INM = ?)"));
    q.addBindValue(profile);
    q.addBindValue(name.trimmed());
    if (!q.exec())
        return {false, queryProblem(q)};
    if (q.numRowsAffected() == 0)
        return {false, notFound(name.trimmed())};
    return {true, QString()};
}

} // namespace ImportMappings
