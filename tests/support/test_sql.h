#pragma once
// Statements of a test on the connection App().db(), values bound; a statement that fails adds a
// test failure naming it. Fixtures take these in as a base.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct TestSql {
    static QSqlQuery run(const QString &sql, const QVariantList &values = {});
    // Key of the row the query's INSERT added (on either engine).
    static int lastId(const QSqlQuery &q);
    // The first column of the first row, or an invalid value when there is none.
    static QVariant scalar(const QString &sql, const QVariantList &values = {});
    // A trigger "name" that makes every statement of event ("BEFORE INSERT", "BEFORE UPDATE OF ADF",
    // "BEFORE DELETE") on table fail with message, on rows where the condition holds (NEW.x/OLD.x;
    // empty: every row): the forced failure of a test, in the form of the connection's engine.
    static bool createRefusal(const QSqlDatabase &db, const QString &name, const QString &event,
                              const QString &table, const QString &condition, const QString &message);
    static bool dropRefusal(const QSqlDatabase &db, const QString &name, const QString &table);
};
