#include "month_totals.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace
{

QString joined(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return QStringLiteral("failed: ") + sql;
    QStringList parts;
    while (q.next())
        parts << q.value(0).toString() + u':' + q.value(1).toString() + u'=' + q.value(2).toString();
    return parts.join(u' ');
}

} // namespace

QString KeptMonthTotals(const QSqlDatabase &db)
{
    return joined(db, QStringLiteral("SELECT AMAI, AMYM, AMPD FROM AccountMonths WHERE AMPD <> 0 "
                                     "ORDER BY AMAI, AMYM"));
}

QString RecountedMonthTotals(const QSqlDatabase &db)
{
    return joined(db, QStringLiteral("SELECT DAI, substr(DDT, 1, 7), CAST(SUM(DPD) AS BIGINT) FROM Documents "
                                     "GROUP BY DAI, substr(DDT, 1, 7) HAVING SUM(DPD) <> 0 "
                                     "ORDER BY DAI, substr(DDT, 1, 7)"));
}
