// The schema and reference rows of a new database, the upgrade of an older file, the SQL
// functions every connection carries.
#include "support/temp_home.h"

#include "common/log_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/sql_dialect.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

int count(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

QString scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QStringLiteral("<failed: ") + q.lastError().text() + u'>';
    return q.value(0).toString();
}

// Whether the database has an index of that name (each engine keeps its own catalogue).
bool indexExists(const QSqlDatabase &db, const QString &name)
{
    return count(db,
                 SqlDialect::isSqlite(db)
                     ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name=?")
                     : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname='public' AND "
                                      "indexname=lower(?)"),
                 {name}) == 1;
}

struct TableColumns {
    const char *table;
    const char *columns;
};

const TableColumns kTables[] = {
    {"Accounts",
     "ID ATI AWN ANS ACR ACS ADF ABN ABC ADV ACV ASNIC ASNIH ASNOC ASNOH ATNOC ATNOH ATFOC ATFOH"},
    {"AccountTypes", "ID ANS"},
    {"Paycards", "ID CWN CNM CAI CNB CTP CDL CML CRD CRI CNOC CNOH CFOC CFOH CEOC CEOH CCM"},
    {"Documents", "ID DWN DAI DPI DCT DNM DNB DCN DDT DVL DPD DCF DPT DCM"},
    {"Categories", "ID CWN CNM CCN CLV"},
    {"Contacts", "ID CWN CSN CF1 CF2 CTC CCN CAS CPC CPN CFN CEA CBN CBA"},
    {"Elements", "EWN ENM ECM EVL"},
    {"Managers", "MSN MFI MLA MTC MSP MCI MAD MPC MPN MFN MEM"},
    {"Intervals", "ID IWN IDT"},
    {"Schedules", "ID SWN SNM SAC SCT SCN SSD SIT SII SQT SVL SCM"},
    {"Restricts", "ID RWN RNM RTP RID RFC RVL RIT"},
    {"Estimates", "EWN ECN EVL E01 E02 E03 E04 E05 E06 E07 E08 E09 E10 E11 E12"},
    {"Keywords", "ID KWN KCI KNM"},
    {"Currencies", "CSM"},
    {"CurrencyRates", "ID CWN CNM CBV CSV"},
    {"Exchanges", "ID EWN ENM EAI ENB ECM"},
    {"ExchangeRates", "ID EWN ENM EDT EVL ETP"},
    {"ExchangeStocks", "ID SWN SEI SNM SQT SDT SCM"},
    {"ExchangeFunds", "ID FWN FEI FNM FQT FDT FCM"},
    {"Deposits", "ID DWN DNM DAI DSD DED DVL DCM"},
    {"DepositRates", "ID DRI DRD DRV"},
    {"Leasings", "ID LWN LNM LAI LSD LED LCM"},
    {"Banknames", "BNM"},
    {"Locations", "LNM"},
    {"Supports", "SST SFM SLI"},
    {"ReadingUnits", "ID"},
    {"ReadingValues", "ID"},
};

} // namespace

TEST(Schema, FreshFolderHasEveryTableAndColumn)
{
    TempHome home;
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    const QSqlDatabase db = home.db();
    for (const auto &t : kTables) {
        const QString table = QString::fromLatin1(t.table);
        ASSERT_TRUE(db.tables().contains(table, Qt::CaseInsensitive)) << t.table; // a server folds case
        for (const QString &column : QString::fromLatin1(t.columns).split(u' '))
            EXPECT_TRUE(TableHasColumn(db, table, column)) << t.table << "." << column.toStdString();
    }
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
}

TEST(Schema, NamedIndexesExist)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    for (const char *index : {"idxDocumentsBudget", "idxDocumentsDWNDCT", "idxDocumentsBalance",
                              "idxDocumentsDWNDCN", "idxCategoriesCWN", "idxKeywordsKWN", "idxAccountsAWN"})
        EXPECT_TRUE(indexExists(home.db(), QString::fromLatin1(index))) << index;
}

TEST(Schema, VersionFourFileKeepsOneNumberIndexAndMarkerQueriesUseIt)
{
    SQLITE_ONLY_TEST(); // an upgrade of an older file and the plans of SQLite
    TempHome home;
    ASSERT_TRUE(home.ok());
    QSqlDatabase db = home.db();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("DROP INDEX IF EXISTS idxDocumentsDWNDNB")));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE INDEX idxDocumentsDWNDNB ON Documents (DWN, DNB)")));
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM SchemaVersion")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SchemaVersion (SVN) VALUES (4)")));
    q.finish();
    ASSERT_TRUE(InitializeDatabase(db.connectionName()));
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='idxDocumentsDWNDNB'")),
              0);
    // The statements by number (a transfer's stamp, a device payment) are answered by the day's index.
    for (const char *sql :
         {"SELECT ID FROM Documents WHERE (DWN = '1') AND (DDT = '1') AND (DNB = '1')",
          "SELECT ID FROM Documents WHERE (DWN='1') AND (DNB='1') AND (DDT='1') AND (DVL=1) ORDER BY ID"}) {
        QSqlQuery plan(db);
        ASSERT_TRUE(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(sql)));
        QString text;
        while (plan.next())
            text += plan.value(3).toString() + u'\n';
        EXPECT_TRUE(text.contains(QStringLiteral("USING INDEX idxDocumentsBudget"))) << text.toStdString();
    }
    // A credit's documents by their marker go through the partial index of the credit documents.
    {
        QSqlQuery creditPlan(db);
        ASSERT_TRUE(
            creditPlan.exec(QStringLiteral("EXPLAIN QUERY PLAN DELETE FROM Documents WHERE (DWN = '1') AND "
                                           "(DNB = 'LEASE x') AND ") +
                            QString::fromLatin1(kCreditDocumentsCondition)));
        QString text;
        while (creditPlan.next())
            text += creditPlan.value(3).toString() + u'\n';
        EXPECT_TRUE(text.contains(QStringLiteral("idxDocumentsCredit"))) << text.toStdString();
    }
}

TEST(Schema, ReferenceRowsArePresent)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    const QSqlDatabase db = home.db();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ANS FROM AccountTypes WHERE ID=?"), {1}),
              QStringLiteral("rachunek bankowy"));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ANS FROM AccountTypes WHERE ID=?"), {6}),
              QStringLiteral("budżet domowy"));
    for (const char *symbol : {"PLN", "EUR", "USD", "GBP", "CHF", "CZK"})
        EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM Currencies WHERE CSM=?"),
                        {QString::fromLatin1(symbol)}),
                  1)
            << symbol;
    EXPECT_GE(count(db, QStringLiteral("SELECT COUNT(*) FROM Banknames")), 15);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM Banknames WHERE BNM=?"),
                    {QStringLiteral("PKO Bank Polski")}),
              1);
    EXPECT_GE(count(db, QStringLiteral("SELECT COUNT(*) FROM Locations")), 80);
    EXPECT_EQ(
        count(db, QStringLiteral("SELECT COUNT(*) FROM Locations WHERE LNM=?"), {QStringLiteral("Łódź")}), 1);
    EXPECT_GE(count(db, QStringLiteral("SELECT COUNT(*) FROM Supports WHERE SLI=?"),
                    {QString::fromLatin1(kHintSetName)}),
              24);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM Supports WHERE SLI<>?"),
                    {QString::fromLatin1(kHintSetName)}),
              0);
}

TEST(Schema, DemonstrationCategoryTreeIsConsistent)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    const QSqlDatabase db = home.db();
    const QString demo = QString::fromLatin1(kDemonstrationProfile);
    for (const char *top : {"Dochody", "Wydatki"})
        EXPECT_EQ(count(db,
                        QStringLiteral(
                            "SELECT COUNT(*) FROM Categories WHERE CWN=? AND CNM=? AND CLV=0 AND CCN=''"),
                        {demo, QString::fromUtf8(top)}),
                  1)
            << top;
    EXPECT_GE(count(db, QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN=?"), {demo}), 40);
    // Every non-top category names an existing parent one level up; names are unique.
    EXPECT_EQ(count(db,
                    QStringLiteral(
                        "SELECT COUNT(*) FROM Categories c WHERE c.CWN=? AND c.CLV>0 AND NOT EXISTS "
                        "(SELECT 1 FROM Categories p WHERE p.CWN=c.CWN AND p.CNM=c.CCN AND p.CLV=c.CLV-1)"),
                    {demo}),
              0);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT CNM) FROM Categories WHERE CWN=?"),
                    {demo}),
              0);
    EXPECT_EQ(count(db, QStringLiteral("SELECT MAX(CLV) FROM Categories WHERE CWN=?"), {demo}), 2);
}

TEST(Schema, InitializingTwiceChangesNothing)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    const int before = count(home.db(), QStringLiteral("SELECT COUNT(*) FROM Categories"));
    QString error;
    EXPECT_TRUE(InitializeDatabase(App().connectionName, &error)) << error.toStdString();
    EXPECT_EQ(count(home.db(), QStringLiteral("SELECT COUNT(*) FROM Categories")), before);
    EXPECT_EQ(count(home.db(), QStringLiteral("SELECT COUNT(*) FROM SchemaVersion")), 1);
}

TEST(Schema, OlderFileWithoutTypeColumnIsUpgraded)
{
    TempHome home(QStringLiteral("Test"), false);
    ASSERT_TRUE(home.ok());
    QString error;
    ASSERT_TRUE(OpenDatabase(App().connectionName, home.databaseFile(), false, &error))
        << error.toStdString();
    QSqlDatabase db = home.db();
    {
        // A file of the older generation: no version table, quotes without ETP, a clear password.
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE ExchangeRates (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                          "EWN VARCHAR(255), ENM VARCHAR(255), EDT TEXT, EVL INTEGER)")));
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO ExchangeRates (EWN, ENM, EDT, EVL) VALUES ('Dom', 'KGHM', '2006-01-31', 1234500)")));
        ASSERT_TRUE(q.exec(
            QStringLiteral("CREATE TABLE Managers (MSN VARCHAR(255), MFI VARCHAR(255), MLA VARCHAR(255), "
                           "MTC VARCHAR(255), MSP VARCHAR(255), MCI VARCHAR(255), MAD VARCHAR(255), "
                           "MPC VARCHAR(255), MPN VARCHAR(255), MFN VARCHAR(255), MEM VARCHAR(255))")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Managers (MSN, MSP) VALUES ('Dom', 'Tajne')")));
    }
    ASSERT_FALSE(TableHasColumn(db, QStringLiteral("ExchangeRates"), QStringLiteral("ETP")));
    EXPECT_EQ(StoredSchemaVersion(db), 0);

    ASSERT_TRUE(InitializeDatabase(App().connectionName, &error)) << error.toStdString();
    EXPECT_TRUE(TableHasColumn(db, QStringLiteral("ExchangeRates"), QStringLiteral("ETP")));
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    EXPECT_TRUE(db.tables().contains(QStringLiteral("Documents")));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ENM FROM ExchangeRates")), QStringLiteral("KGHM"));
    const QString stored =
        scalar(db, QStringLiteral("SELECT MSP FROM Managers WHERE MSN=?"), {QStringLiteral("Dom")});
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2"))) << stored.toStdString();
    // The upgrade is done once; a second run is a no-op.
    EXPECT_TRUE(InitializeDatabase(App().connectionName, &error));
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM ExchangeRates")), 1);
}

// Step 7: holder names stored before cleaning are cleaned, one log line per rename; a name the
// profile already uses gets " (2)", then " (3)"; other profiles and clean names stay.
TEST(Schema, HolderNamesAreCleanedByTheUpgrade)
{
    SQLITE_ONLY_TEST(); // the upgrade of an older file
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    QTemporaryDir logDir;
    ASSERT_TRUE(OpenLogAt(logDir.filePath(QStringLiteral("upgrade.log"))));
    QSqlDatabase db = home.db();
    QSqlQuery q(db);
    for (const char *sql : {
             "INSERT INTO Accounts (ID, ATI, AWN, ANS) VALUES (1, 6, 'Dom', 'Skarbonka')",
             "INSERT INTO Accounts (ID, ATI, AWN, ANS) VALUES (2, 6, 'Dom', 'Skarbonka!')",
             "INSERT INTO Accounts (ID, ATI, AWN, ANS) VALUES (3, 1, 'Dom', 'Skarbonka?')",
             "INSERT INTO Accounts (ID, ATI, AWN, ANS) VALUES (4, 1, 'Dom', 'Konto A&B 100%')",
             "INSERT INTO Accounts (ID, ATI, AWN, ANS) VALUES (5, 1, 'Dom', '!!!')",
             "INSERT INTO Accounts (ID, ATI, AWN, ANS) VALUES (6, 6, 'Inny', 'Skarbonka!')",
             "INSERT INTO Paycards (ID, CWN, CNM, CAI) VALUES (1, 'Dom', 'Visa Gold!', 4)",
             "INSERT INTO Paycards (ID, CWN, CNM, CAI) VALUES (2, 'Dom', 'Maestro', 4)",
             "INSERT INTO Exchanges (ID, EWN, ENM, EAI) VALUES (1, 'Dom', 'Makler/Dom', 4)",
             "UPDATE SchemaVersion SET SVN = 4",
         })
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << q.lastError().text().toStdString();
    QString error;
    ASSERT_TRUE(InitializeDatabase(App().connectionName, &error)) << error.toStdString();
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    const struct {
        const char *sql;
        const char *name;
    } expected[] = {
        {"SELECT ANS FROM Accounts WHERE ID = 1", "Skarbonka"},
        {"SELECT ANS FROM Accounts WHERE ID = 2", "Skarbonka (2)"},
        {"SELECT ANS FROM Accounts WHERE ID = 3", "Skarbonka (3)"},
        {"SELECT ANS FROM Accounts WHERE ID = 4", "Konto AB 100"},
        {"SELECT ANS FROM Accounts WHERE ID = 5", "Konto"},
        {"SELECT ANS FROM Accounts WHERE ID = 6", "Skarbonka"},
        {"SELECT CNM FROM Paycards WHERE ID = 1", "Visa Gold"},
        {"SELECT CNM FROM Paycards WHERE ID = 2", "Maestro"},
        {"SELECT ENM FROM Exchanges WHERE ID = 1", "MaklerDom"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(scalar(db, QString::fromUtf8(e.sql)), QString::fromUtf8(e.name)) << e.sql;
    CloseLog();
    QFile log(logDir.filePath(QStringLiteral("upgrade.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter(QStringLiteral("renamed from")).size(), 7);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral(
        "UpgradeSchema: Accounts 2 of profile \"Dom\" renamed from \"Skarbonka!\" to \"Skarbonka (2)\"")));
    // Done once: a current file is left alone.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Accounts SET ANS = 'Nowe!' WHERE ID = 1")));
    ASSERT_TRUE(InitializeDatabase(App().connectionName, &error));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ANS FROM Accounts WHERE ID = 1")), QStringLiteral("Nowe!"));
}

TEST(Schema, UpperAndLowerKnowPolishLetters)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    const QSqlDatabase db = home.db();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT UPPER(?)"), {QStringLiteral("żółw ąćęłńśźż")}),
              QStringLiteral("ŻÓŁW ĄĆĘŁŃŚŹŻ"));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT LOWER(?)"), {QStringLiteral("ŻÓŁW")}),
              QStringLiteral("żółw"));
    EXPECT_EQ(count(db, QStringLiteral("SELECT UPPER(?)=UPPER(?)"),
                    {QStringLiteral("żółw"), QStringLiteral("ŻÓŁW")}),
              1);
    EXPECT_EQ(count(db, QStringLiteral("SELECT UPPER(NULL) IS NULL")), 1);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM Locations WHERE UPPER(LNM)=UPPER(?)"),
                    {QStringLiteral("ŁÓDŹ")}),
              1);
}

TEST(Schema, PolishCollationSortsLettersInPlace)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    QSqlQuery q(home.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT LNM FROM Locations WHERE LNM IN "
                                      "('Łódź','Lublin','Opole','Oświęcim','Zakopane','Żory','Zabrze') "
                                      "ORDER BY LNM COLLATE POLISH")));
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("Lublin"), QStringLiteral("Łódź"), QStringLiteral("Opole"),
                                  QStringLiteral("Oświęcim"), QStringLiteral("Zabrze"),
                                  QStringLiteral("Zakopane"), QStringLiteral("Żory")}));
}

TEST(Schema, SplitSqlScriptKeepsQuotedSemicolons)
{
    const QStringList parts = SplitSqlScript(QStringLiteral("-- note; here\nINSERT INTO A VALUES ('a;b');\n"
                                                            "INSERT INTO A VALUES ('it''s');"));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0], QStringLiteral("INSERT INTO A VALUES ('a;b')"));
    EXPECT_EQ(parts[1], QStringLiteral("INSERT INTO A VALUES ('it''s')"));
}

// Step 11: the contact index of an older file gets the date as its third column, so a contact's
// history by date is read from it alone.
TEST(Schema, TheContactIndexGetsTheDate)
{
    SQLITE_ONLY_TEST(); // an upgrade of an older file
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    QSqlDatabase db = home.db();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("DROP INDEX idxDocumentsDWNDCN")));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE INDEX idxDocumentsDWNDCN ON Documents (DWN, DCN)")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE SchemaVersion SET SVN = 8")));
    QString error;
    ASSERT_TRUE(InitializeDatabase(App().connectionName, &error)) << error.toStdString();
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    const QString columns = scalar(
        db, QStringLiteral("SELECT group_concat(name, ',') FROM pragma_index_info('idxDocumentsDWNDCN')"));
    EXPECT_EQ(columns, QStringLiteral("DWN,DCN,DDT"));
}

TEST(Schema, VersionTwelveFileGetsTheUnpaidIndexAndThePaymentListsUseIt)
{
    SQLITE_ONLY_TEST(); // an upgrade of an older file and the plans of SQLite
    TempHome home;
    ASSERT_TRUE(home.ok());
    QSqlDatabase db = home.db();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("DROP INDEX idxDocumentsUnpaid")));
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM SchemaVersion")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SchemaVersion (SVN) VALUES (12)")));
    q.finish();
    ASSERT_TRUE(InitializeDatabase(db.connectionName()));
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='idxDocumentsUnpaid'")),
              1);
    QSqlQuery plan(db);
    ASSERT_TRUE(
        plan.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT ID FROM Documents WHERE (DWN='1') AND "
                                 "(DPD<>DVL) AND (DDT < '2024-01-01') AND (DVL < 0) AND (DVL < DPD)")));
    QString details;
    while (plan.next())
        details += plan.value(3).toString();
    EXPECT_TRUE(details.contains(QStringLiteral("idxDocumentsUnpaid"))) << details.toStdString();
}
