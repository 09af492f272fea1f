#include "test_sql.h"

#include "datastore/app_context.h"
#include "datastore/sql_dialect.h"

#include <QSqlError>
#include <QStringList>
#include <gtest/gtest.h>

QSqlQuery TestSql::run(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(App().db());
    bool ok = false;
    if (values.isEmpty()) {
        // Unprepared: the server prepares no DDL, and a prepared statement's own error would be lost.
        ok = q.exec(sql);
    } else {
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

QVariant TestSql::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = run(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

int TestSql::lastId(const QSqlQuery &q)
{
    return int(SqlDialect::lastInsertId(App().db(), q));
}

bool TestSql::createRefusal(const QSqlDatabase &db, const QString &name, const QString &event,
                            const QString &table, const QString &condition, const QString &message)
{
    QString quoted = message;
    quoted.replace(u'\'', QStringLiteral("''"));
    QStringList statements;
    if (SqlDialect::isSqlite(db)) {
        statements << QStringLiteral("CREATE TRIGGER %1 %2 ON %3 %4BEGIN SELECT RAISE(ABORT, '%5'); END")
                          .arg(name, event, table,
                               condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition + u' ',
                               quoted);
    } else {
        statements
            << QStringLiteral("CREATE OR REPLACE FUNCTION %1_refusal() RETURNS trigger LANGUAGE plpgsql "
                              "AS $$ BEGIN RAISE EXCEPTION '%2'; END $$")
                   .arg(name, quoted)
            << QStringLiteral("CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW %4EXECUTE FUNCTION %1_refusal()")
                   .arg(name, event, table,
                        condition.isEmpty() ? QString()
                                            : QStringLiteral("WHEN (") + condition + QStringLiteral(") "));
    }
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return false;
        }
    }
    return true;
}

bool TestSql::dropRefusal(const QSqlDatabase &db, const QString &name, const QString &table)
{
    QSqlQuery q(db);
    QString sql = QStringLiteral("DROP TRIGGER ") + name;
    if (!SqlDialect::isSqlite(db))
        sql += QStringLiteral(" ON ") + table;
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return false;
    }
    return true;
}
