#include "test_sql.h"

#include "datastore/app_context.h"
#include "datastore/sql_dialect.h"

#include <QSqlError>
#include <gtest/gtest.h>

QSqlQuery TestSql::run(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(App().db());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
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
