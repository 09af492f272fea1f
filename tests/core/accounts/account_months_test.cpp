// Balances read the monthly paid totals that the database keeps itself; every way a document
// changes must leave them equal to the plain sum over the documents.
#include "account_rows.h"
#include "support/temp_home.h"

#include "core/accounts/account_routines.h"
#include "datastore/database_routines.h"

using namespace rows;

namespace {

Money plainBalance(int accountId, const QDate &day)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(DPD), 0) FROM Documents WHERE DWN = ? AND DAI = ? AND DDT <= ?"));
    q.addBindValue(App().profile);
    q.addBindValue(accountId);
    q.addBindValue(day.toString(Qt::ISODate));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q.next() ? Money::fromRaw(q.value(0).toLongLong()) : Money();
}

void expectBalancesMatch(const QList<int> &accounts)
{
    for (int id : accounts)
        for (const QDate &day : {QDate(2025, 12, 31), QDate(2026, 1, 1), QDate(2026, 1, 15), QDate(2026, 1, 31),
                                 QDate(2026, 2, 28), QDate(2026, 3, 1), QDate(2030, 1, 1)})
            EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(id, day), plainBalance(id, day))
                << "account " << id << " day " << day.toString(Qt::ISODate).toStdString();
}

void exec(const QString &sql)
{
    QSqlQuery q(App().db());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
}

} // namespace

TEST(AccountMonths, EveryChangeKeepsBalancesEqualToThePlainSum)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    const int a = account(QStringLiteral("Konto A"));
    const int b = account(QStringLiteral("Konto B"));
    const int other = account(QStringLiteral("Cudze"), 1, QString(), false, QStringLiteral("Inny"));
    const int d1 = document(a, QDate(2026, 1, 1), M("100"), M("100"));
    const int d2 = document(a, QDate(2026, 1, 15), M("-40.1234"), M("-40.1234"));
    const int d3 = document(a, QDate(2026, 2, 28), M("-10"), M("-5"));
    document(b, QDate(2025, 12, 31), M("7"), M("7"));
    document(other, QDate(2026, 1, 2), M("1000"), M("1000"), QStringLiteral("Inny"));
    expectBalancesMatch({a, b});
    EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(a, QDate(2026, 1, 15)), M("59.8766"));

    exec(QStringLiteral("UPDATE Documents SET DPD = DVL WHERE ID = %1").arg(d3));         // settled
    exec(QStringLiteral("UPDATE Documents SET DDT = '2026-03-01' WHERE ID = %1").arg(d2)); // moved a month on
    exec(QStringLiteral("UPDATE Documents SET DAI = %1 WHERE ID = %2").arg(b).arg(d1));    // moved to B
    expectBalancesMatch({a, b});
    exec(QStringLiteral("DELETE FROM Documents WHERE ID = %1").arg(d3));
    exec(QStringLiteral("INSERT INTO Documents (DWN, DAI, DNM) VALUES ('Test', %1, 'bez daty')").arg(a));
    expectBalancesMatch({a, b});
    // The other profile's document never counts.
    EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(other, QDate(2030, 1, 1)), Money());
}

TEST(AccountMonths, AnOlderFileGetsItsTotalsFilled)
{
    SQLITE_ONLY_TEST(); // an upgrade of an older SQLite file
    TempHome home;
    ASSERT_TRUE(home.ok());
    const int a = account(QStringLiteral("Konto A"));
    document(a, QDate(2026, 1, 10), M("50"), M("50"));
    document(a, QDate(2026, 2, 10), M("-20"), M("-20"));
    // Back to a file of the version before the totals: no table, no triggers.
    for (const char *sql : {"DROP TRIGGER trgDocumentsInsertMonth", "DROP TRIGGER trgDocumentsDeleteMonth",
                            "DROP TRIGGER trgDocumentsUpdateMonthOld", "DROP TRIGGER trgDocumentsUpdateMonthNew",
                            "DROP TABLE AccountMonths", "UPDATE SchemaVersion SET SVN = 2"})
        exec(QString::fromLatin1(sql));
    document(a, QDate(2026, 3, 10), M("5"), M("5"));
    QString error;
    ASSERT_TRUE(InitializeDatabase(App().connectionName, &error)) << error.toStdString();
    EXPECT_EQ(StoredSchemaVersion(App().db()), kSchemaVersion);
    expectBalancesMatch({a});
    EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(a, QDate(2026, 3, 31)), M("35"));
}

TEST(AccountMonths, TriggerBodiesSurviveTheScriptSplitter)
{
    const QStringList parts = SplitSqlScript(QStringLiteral(
        "CREATE TABLE T (A INTEGER);\n"
        "CREATE TRIGGER IF NOT EXISTS trg AFTER INSERT ON T BEGIN\n  UPDATE T SET A = 1; DELETE FROM T;\nEND;\n"
        "SELECT 'x;y';"));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(parts[1].endsWith(QLatin1String("END")));
    EXPECT_EQ(parts[2], QStringLiteral("SELECT 'x;y'"));
}
