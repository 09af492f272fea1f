#pragma once
// Statements of a test on the connection App().db(), values bound; a statement that fails adds a
// test failure naming it. Fixtures take these in as a base.

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct TestSql {
    static QSqlQuery run(const QString &sql, const QVariantList &values = {});
    // The key the INSERT of q drew (on either engine).
    static int lastId(const QSqlQuery &q);
    // The first column of the first row, or an invalid value when there is none.
    static QVariant scalar(const QString &sql, const QVariantList &values = {});
};
