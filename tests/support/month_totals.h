#pragma once
// The monthly paid totals (AccountMonths) as the triggers and batches keep them, and as the
// documents add up, both as "account:month=paid" joined by spaces (months of a zero total left
// out), for a test that compares them on either engine.

#include <QSqlDatabase>
#include <QString>

QString KeptMonthTotals(const QSqlDatabase &db);
QString RecountedMonthTotals(const QSqlDatabase &db);
