// kasomir-cli "doc modify" and "template list|add|delete", run as the user runs them.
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

class CliDocumentModify : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString home;

    void SetUp() override
    {
        home = dir.path();
        ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
        exec(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR,ADF) VALUES (6,'Dom','Portfel','PLN',1)"));
        exec(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR,ADF) VALUES (1,'Dom','Konto','PLN',0)"));
    }
    void exec(const QString &sql)
    {
        HomeDatabase database(home);
        ASSERT_TRUE(database.isOpen()) << database.error().toStdString();
        QSqlQuery q(database.db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    int count(const QString &sql)
    {
        int n = -1;
        {
            HomeDatabase database(home);
            if (database.isOpen()) {
                QSqlQuery q(database.db());
                if (q.exec(sql) && q.next())
                    n = q.value(0).toInt();
            }
        }
        return n;
    }
    static QStringList fields(const QString &out) { return out.trimmed().split(u'\t'); }
};

TEST_F(CliDocumentModify, ChangesAsTheDialogDoes)
{
    CliRun r = cli(home, {"doc", "add", "--account", "Portfel", "--category", "Wydatki", "--contact", "Sklep",
                          "--date", "2024-03-10", "--value", "-120", "--paid", "-120", "--name", "Zakupy"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString id = fields(r.out).at(0);

    // A paid part with the other sign takes the value's sign; the comment is cleaned.
    r = cli(home, {"doc", "modify", id, "--value", "-150", "--paid", "50", "--comment", "paragon #7 & co?"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList f = fields(r.out);
    ASSERT_GE(f.size(), 12);
    EXPECT_EQ(f.at(0), id);
    EXPECT_EQ(f.at(7), QStringLiteral("-150.00"));
    EXPECT_EQ(f.at(8), QStringLiteral("-50.00"));
    EXPECT_EQ(f.at(11), QStringLiteral("paragon 7  co"));

    // A new value alone is paid in full; another account through its method.
    r = cli(home,
            {"doc", "modify", id, "--value", "-80", "--method", "Płatność przelewem", "--account", "Konto"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    f = fields(r.out);
    EXPECT_EQ(f.at(5), QStringLiteral("Płatność przelewem"));
    EXPECT_EQ(f.at(6), QStringLiteral("Konto"));
    EXPECT_EQ(f.at(8), QStringLiteral("-80.00"));
}

TEST_F(CliDocumentModify, RefusalsExitWithOne)
{
    CliRun r = cli(home, {"doc", "add", "--account", "Portfel", "--category", "Wydatki", "--contact", "Sklep",
                          "--date", "2024-03-10", "--value", "-10", "--name", "Chleb"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString id = fields(r.out).at(0);
    r = cli(home, {"doc", "modify", id, "--category", "Nieznana"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nieprawidłowe informacje"))) << r.err.toStdString();
    r = cli(home, {"doc", "modify", id, "--account", "Konto"}); // a bank account for a cash payment
    EXPECT_EQ(r.code, 1);
    r = cli(home, {"doc", "modify", "999"});
    EXPECT_EQ(r.code, 1);
    r = cli(home, {"doc", "modify", id, "--value", "dużo"});
    EXPECT_EQ(r.code, 2);
    r = cli(home, {"doc", "modify"});
    EXPECT_EQ(r.code, 2);
    // A document of another profile is not reached.
    exec(QStringLiteral("UPDATE Documents SET DWN='Inny'"));
    r = cli(home, {"doc", "modify", id, "--name", "Cudzy"});
    EXPECT_EQ(r.code, 1);
}

// An unknown category is found out before anything is written: the right message, no contact and
// no document left behind.
TEST_F(CliDocumentModify, AddWithAnUnknownCategoryWritesNothing)
{
    CliRun r = cli(home, {"doc", "add", "--account", "Portfel", "--category", "Nieznana", "--contact",
                          "Nowy Sklep", "--date", "2024-03-10", "--value", "-10"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.trimmed(),
              QStringLiteral("Nieprawidłowa kategoria: Nie odnaleziono kategorii \"Nieznana\"."));
    EXPECT_FALSE(r.err.contains(QStringLiteral("zablokowana"))) << r.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CSN='Nowy Sklep'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);
    // The same with a known category writes both.
    r = cli(home, {"doc", "add", "--account", "Portfel", "--category", "Wydatki", "--contact", "Nowy Sklep",
                   "--date", "2024-03-10", "--value", "-10"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CSN='Nowy Sklep'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 1);
}

TEST_F(CliDocumentModify, Templates)
{
    CliRun r = cli(home, {"template", "add", "Chleb", "--contact", "Piekarnia", "--value", "-4.5"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("Chleb\tPiekarnia\t-4.50"));
    EXPECT_EQ(cli(home, {"template", "add", "Chleb"}).code, 1);
    ASSERT_EQ(cli(home, {"template", "add", "Pensja", "--value", "5000"}).code, 0);
    ASSERT_EQ(cli(home, {"template", "add", "Notatka"}).code, 0);
    r = cli(home, {"template", "list", "--order", "value"});
    EXPECT_EQ(r.out, QStringLiteral("Chleb\tPiekarnia\t-4.50\nNotatka\t\t0.00\nPensja\t\t5000.00\n"));
    r = cli(home, {"template", "list", "--incomes"});
    EXPECT_EQ(r.out, QStringLiteral("Pensja\t\t5000.00\n"));
    EXPECT_EQ(cli(home, {"template", "delete", "Chleb"}).code, 0);
    EXPECT_EQ(cli(home, {"template", "delete", "Chleb"}).code, 1);
    r = cli(home, {"template", "list"});
    EXPECT_EQ(r.out, QStringLiteral("Notatka\t\t0.00\nPensja\t\t5000.00\n"));
}

} // namespace
