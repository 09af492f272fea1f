// kasomir-cli statement formats / statement read, run as a program.
#include "support/cli_runner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace
{

struct CliLines {
    int code = -1;
    QStringList out;
    QString err;
};

CliLines cli(const QStringList &args)
{
    const CliRun run = RunCli(args);
    return {run.code, run.out.split(u'\n', Qt::SkipEmptyParts), run.err};
}

const QString kFixtures = QStringLiteral(KASOMIR_FIXTURES_DIR "/statements/");

TEST(StatementCli, FormatsListNumberKeyAndName)
{
    const CliLines r = cli({QStringLiteral("statement"), QStringLiteral("formats")});
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(r.out.size(), 14);
    EXPECT_EQ(r.out[0], QStringLiteral("0\tofx\tOFX Microsoft Money 98"));
    EXPECT_EQ(r.out[9], QStringLiteral("9\tipko\tiPKO (XML)"));
    EXPECT_EQ(r.out[12], QStringLiteral("12\tcamt053\tISO 20022 CAMT.053"));
    EXPECT_EQ(r.out[13], QStringLiteral("13\tcsv\tWłasny format CSV"));
}

TEST(StatementCli, ReadPrintsTheRowsAsJsonInAppendOrder)
{
    const CliLines r =
        cli({QStringLiteral("statement"), QStringLiteral("read"), QStringLiteral("--format"),
             QStringLiteral("Mt940"), kFixtures + QStringLiteral("mt940.sta"), QStringLiteral("--json")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.out.size(), 3);
    const QJsonObject o = QJsonDocument::fromJson(r.out[1].toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(o.value(QStringLiteral("Date")).toString(), QStringLiteral("2008-03-06"));
    EXPECT_EQ(o.value(QStringLiteral("Name")).toString(),
              QStringLiteral("Wynagrodzenie za luty 19 ")); // blank kept
    EXPECT_EQ(o.value(QStringLiteral("Contact")).toString(), QString());
    EXPECT_EQ(o.value(QStringLiteral("Category")).toString(), QString());
    EXPECT_EQ(o.value(QStringLiteral("Value")).toString(), QStringLiteral("1234.5600"));
    EXPECT_EQ(o.value(QStringLiteral("Comment")).toString(), QString());
    EXPECT_TRUE(o.value(QStringLiteral("Import")).toBool());
    EXPECT_FALSE(o.value(QStringLiteral("Template")).toBool());
}

TEST(StatementCli, FailureShowsTheFormatMessageAfterTheRowsReadSoFar)
{
    const CliLines r = cli({QStringLiteral("statement"), QStringLiteral("read"), QStringLiteral("--format"),
                            QStringLiteral("inteligo"), kFixtures + QStringLiteral("xls.xls")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("filtra Inteligo jest niemożliwe"))) << r.err.toStdString();
}

TEST(StatementCli, UnknownFormatIsAUsageError)
{
    const CliLines r = cli({QStringLiteral("statement"), QStringLiteral("read"), QStringLiteral("--format"),
                            QStringLiteral("csv"), kFixtures + QStringLiteral("kb24.csv")});
    EXPECT_EQ(r.code, 2);
}

} // namespace
