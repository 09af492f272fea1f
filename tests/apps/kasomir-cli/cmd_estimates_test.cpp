// kasomir-cli estimate list/show/set and budget year/month/export, run as the user runs them.
#include "support/cli_runner.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

CliRun budgetCli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Dom"), args);
}

const QStringList kSeed{
    "INSERT INTO Categories (ID, CWN, CNM, CCN, CLV) VALUES (901, 'Dom', 'Dochody', '', 0)",
    "INSERT INTO Categories (ID, CWN, CNM, CCN, CLV) VALUES (902, 'Dom', 'Wydatki', '', 0)",
    "INSERT INTO Categories (ID, CWN, CNM, CCN, CLV) VALUES (903, 'Dom', 'Żywność', 'Wydatki', 1)",
    "INSERT INTO Documents (DWN, DAI, DCT, DCN, DDT, DVL) VALUES ('Dom', 1, 901, 1, '2024-03-10', 40000000)",
    "INSERT INTO Documents (DWN, DAI, DCT, DCN, DDT, DVL) VALUES ('Dom', 1, 903, 1, '2024-03-11', -3200000)",
    "INSERT INTO Documents (DWN, DAI, DCT, DCN, DDT, DVL) VALUES ('Dom', 1, 903, 0, '2024-03-12', -9990000)",
    "INSERT INTO Estimates (EWN, ECN, EVL, E03) VALUES ('Dom', 'Dochody', 5000, 5000)",
    "INSERT INTO Estimates (EWN, ECN, EVL, E03) VALUES ('Dom', 'Wydatki', 1000, 1000)",
};

QStringList lines(const CliRun &r)
{
    return r.out.split(u'\n', Qt::SkipEmptyParts);
}

class CliBudget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(budgetCli(dir.path(), {QStringLiteral("init")}).code, 0);
        ASSERT_TRUE(SeedHomeDatabase(dir.path(), kSeed));
    }
    QTemporaryDir dir;
};

TEST_F(CliBudget, EstimateSetShowList)
{
    // The name as the window passes it: Polish marks removed.
    CliRun r = budgetCli(dir.path(), {"estimate", "set", "Żywność", "--planned", "400", "--e03", "500"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = budgetCli(dir.path(), {"estimate", "show", "ZYWNOSC", "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o.value("category").toString(), QStringLiteral("Zywnosc"));
    EXPECT_EQ(o.value("planned").toString(), QStringLiteral("400.00"));
    EXPECT_EQ(o.value("e03").toString(), QStringLiteral("500.00"));
    EXPECT_EQ(o.value("e04").toString(), QStringLiteral("0.00"));

    // Fields not given are kept; --apply-all copies the planned amount; the lower-case name edits
    // the same row.
    r = budgetCli(dir.path(), {"estimate", "set", "zywnosc", "--apply-all"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = budgetCli(dir.path(), {"estimate", "list"});
    ASSERT_EQ(r.code, 0);
    const QStringList rows = lines(r);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2], QStringLiteral("Zywnosc\t400.00") + QStringLiteral("\t400.00").repeated(12));

    r = budgetCli(dir.path(), {"estimate", "set", "Nowa", "--apply-all"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Zerowa kwota: "))) << r.err.toStdString();
    r = budgetCli(dir.path(), {"estimate", "set", "Nowa", "--e01", "1234567890"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(budgetCli(dir.path(), {"estimate", "set"}).code, 2);
    EXPECT_EQ(lines(budgetCli(dir.path(), {"estimate", "list"})).size(), 3);
}

TEST_F(CliBudget, YearAndMonthRecords)
{
    CliRun r = budgetCli(dir.path(), {"budget", "year", "2024"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList rows = lines(r);
    ASSERT_EQ(rows.size(), 3 * 12 + 12);
    EXPECT_TRUE(rows.contains(QStringLiteral("category\t2\tŻywność\t1\t3\t-320.00\t0.00\t0.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("category\t1\tWydatki\t0\t3\t-320.00\t1000.00\t680.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("savings\t3\t4000.00\t4000.00\t3680.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("savings\t12\t0.00\t4000.00\t3680.00")));

    const QString page = dir.filePath(QStringLiteral("frame3.htm"));
    r = budgetCli(dir.path(), {"budget", "month", "2024-03", "--page", page, "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList month = lines(r);
    ASSERT_EQ(month.size(), 3 + 1);
    EXPECT_EQ(QJsonDocument::fromJson(month[0].toUtf8()).object().value("month").toInt(), 3);
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("kasomir:estimate=%C5%BBywno%C5%9B%C4%87")));
    EXPECT_TRUE(html.contains(QStringLiteral("kasomir:default")));

    EXPECT_EQ(budgetCli(dir.path(), {"budget", "month", "2024-13"}).code, 2);
    EXPECT_EQ(budgetCli(dir.path(), {"budget", "year", "24"}).code, 2);
}

TEST_F(CliBudget, ExportFormats)
{
    for (const char *format : {"csv", "xlsx", "pdf"}) {
        const QString file = dir.filePath(QStringLiteral("bilans"));
        const CliRun r =
            budgetCli(dir.path(), {"budget", "export", "--year", "2024", "--format", format, file});
        ASSERT_EQ(r.code, 0) << format << ": " << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(file + u'.' + QString::fromLatin1(format))) << format;
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("bilans.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Żywność")));

    const CliRun bad = budgetCli(dir.path(), {"budget", "export", "--year", "2024", "--format", "xlsx",
                                              dir.filePath(QStringLiteral("brak/bilans.xlsx"))});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("Problem raportu: Problem z zapisem raportu")))
        << bad.err.toStdString();
    EXPECT_EQ(budgetCli(dir.path(), {"budget", "export", "--year", "2024", "--format", "xls", "a"}).code, 2);
}

} // namespace
