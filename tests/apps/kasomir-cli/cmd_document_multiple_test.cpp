// kasomir-cli "doc multiple": a receipt's rows stored as the receipt entry dialog stores them.
#include "support/cli_runner.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

CliRun cli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Dom"), args);
}

class CliDocumentMultiple : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString home;

    void SetUp() override
    {
        home = dir.path();
        ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
        exec(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR,ADF) VALUES (6,'Dom','Gotówka','PLN',1)"));
        exec(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR,ADF) VALUES (1,'Dom','Konto','PLN',1)"));
        exec(QStringLiteral("INSERT INTO Contacts (CWN,CSN) VALUES ('Dom','Lidl')"));
        for (const char *name : {"Dochody", "Wydatki"})
            exec(QStringLiteral(
                     "INSERT INTO Categories (CWN,CNM,CCN,CLV) SELECT 'Dom','%1','',0 WHERE NOT EXISTS "
                     "(SELECT 1 FROM Categories WHERE CWN='Dom' AND CNM='%1')")
                     .arg(QLatin1String(name)));
        exec(QStringLiteral("INSERT INTO Categories (CWN,CNM,CCN,CLV) VALUES ('Dom','Żywność','Wydatki',1)"));
    }
    void exec(const QString &sql)
    {
        HomeDatabase database(home);
        ASSERT_TRUE(database.isOpen()) << database.error().toStdString();
        QSqlQuery q(database.db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    QString text(const QString &sql)
    {
        QString out;
        {
            HomeDatabase database(home);
            if (database.isOpen()) {
                QSqlQuery q(database.db());
                if (q.exec(sql))
                    while (q.next())
                        out += q.value(0).toString() + u'\n';
            }
        }
        return out;
    }
};

TEST_F(CliDocumentMultiple, StoresTheUsedRowsWithPresetKeywordsAndInheritance)
{
    exec(QStringLiteral("INSERT INTO Keywords (KWN,KCI,KNM) VALUES ('Dom',(SELECT ID FROM Categories WHERE "
                        "CWN='Dom' AND CNM='Żywność'),'pieczywo')"));
    const CliRun r = cli(home, {"doc", "multiple", "--expense", "--contact", "Lidl", "--date", "2024-03-10",
                                "--category", "Wydatki", "--keywords", "--inherit", "Pieczywo;;3.5",
                                "Mleko;;2.99", "", "Pieczywo;Wydatki;4"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1\t"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tPieczywo\t-3.50\t-3.50")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("4\t")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tMleko\t-2.99\t-2.99")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\tPieczywo (kolejna)\t-4.00\t-4.00")));
    // Row 1's preset is replaced by the keyword's category, row 2 inherits it, row 4's typed category
    // is replaced by the keyword's too.
    EXPECT_EQ(
        text(QStringLiteral("SELECT DNM || '=' || CNM FROM Documents JOIN Categories ON Categories.ID=DCT "
                            "ORDER BY Documents.ID")),
        QStringLiteral("Pieczywo=Żywność\nMleko=Żywność\nPieczywo (kolejna)=Żywność\n"));
}

TEST_F(CliDocumentMultiple, RefusalsStoreNothing)
{
    struct Case {
        QStringList args;
        const char *message;
    };
    const QList<Case> cases = {
        {{"--contact", "Biedronka", "Chleb;Nieznana;0"}, "Należy wprowadzić nazwę kontrahenta"},
        {{"--contact", "Lidl", "--date", "2008-02-30", "Chleb;Żywność;1"},
         "Należy wprowadzić prawidłową datę"},
        {{"--contact", "Lidl", "Chleb;Żywność;1", "Woda;Napoje;2", "", "Sok;Żywność;0"},
         "Należy wprowadzić nazwę kategorii w wierszu 2."},
        {{"--contact", "Lidl", ";Żywność;5"}, "Należy wprowadzić nazwę przynajmniej jednej płatności."},
    };
    for (const Case &c : cases) {
        const CliRun r = cli(home, QStringList{"doc", "multiple", "--expense"} + c.args);
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowe dane: ") + QString::fromUtf8(c.message)))
            << r.err.toStdString();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM Documents")), QStringLiteral("0\n"));
    EXPECT_EQ(cli(home, {"doc", "multiple", "--contact", "Lidl", "A;B;1"}).code, 2); // no mode
    EXPECT_EQ(cli(home, {"doc", "multiple", "--income", "--contact", "Lidl", "A;B;x"}).code, 2);
}

TEST_F(CliDocumentMultiple, IncomeKeepsTheTypedSignAndTransferTakesTheBankAccount)
{
    const CliRun r = cli(home, {"doc", "multiple", "--income", "--contact", "Lidl", "--method", "transfer",
                                "Zwrot;;20", "Dopłata;Dochody;-20"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT DNM || '=' || DVL || '=' || ANS FROM Documents JOIN Accounts ON "
                                  "Accounts.ID=DAI ORDER BY Documents.ID")),
              QStringLiteral("Zwrot=200000=Konto\nDopłata=-200000=Konto\n"));
}

} // namespace
