// kasomir-cli planner and calendar commands, run as the user runs them.
#include "support/cli_runner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

CliRun cli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Dom"), args);
}
QStringList lines(const CliRun &r)
{
    return r.out.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(CliPlanner, ListMoveHistoryExport)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    ASSERT_EQ(cli(home, CliWords(QStringLiteral("account add cash --name Portfel"))).code, 0);
    for (const QString &c :
         {QStringLiteral("doc add --account Portfel --category Żywność --contact Lidl --date "
                         "2026-03-03 --value -50 --paid -20 --name Zakupy"),
          QStringLiteral("doc add --account Portfel --category Pensja --contact Firma --date "
                         "2026-03-10 --value 80 --paid 80 --name Pensja")}) {
        const CliRun r = cli(home, CliWords(c));
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    CliRun r = cli(home, CliWords(QStringLiteral("planner list --month 2026-03")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList out = lines(r);
    ASSERT_EQ(out.size(), 2) << r.out.toStdString();
    const QString id = out.at(0).section(u'\t', 0, 0);
    EXPECT_EQ(out.at(0).section(u'\t', 1), QStringLiteral("3\tZakupy\t-50.00\tPLN\tUnpaidTrack\t1"));
    EXPECT_EQ(out.at(1).section(u'\t', 1), QStringLiteral("10\tPensja\t80.00\tPLN\tIncomeTrack\t0"));

    r = cli(home, {QStringLiteral("planner"), QStringLiteral("move"), id, QStringLiteral("17")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), id + QStringLiteral("\t2026-03-17"));
    EXPECT_EQ(cli(home, {QStringLiteral("planner"), QStringLiteral("move"), id, QStringLiteral("32")}).code,
              2);
    // March has 31 days, but a day past the month's end is refused in a shorter month too.
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("planner move 9999 5"))).code, 1);

    r = cli(home,
            CliWords(QStringLiteral("planner history --from 2026-03-01 --to 2026-03-31 --order value")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    out = lines(r);
    ASSERT_EQ(out.size(), 3);
    EXPECT_TRUE(out.at(0).contains(QStringLiteral("\tZakupy\tLidl\t"))) << out.at(0).toStdString();
    EXPECT_EQ(out.at(2).section(u'\t', 0, 1), QStringLiteral("summary\t30.00"));
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("planner history --from 2026-03-31 --to 2026-03-01"))).code,
              2);

    const QString file = dir.filePath(QStringLiteral("marzec.htm"));
    ASSERT_EQ(cli(home, {QStringLiteral("planner"), QStringLiteral("export"), QStringLiteral("--month"),
                         QStringLiteral("2026-03"), file})
                  .code,
              0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("17 Wtorek")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Zakupy</b>")));
    EXPECT_EQ(cli(home, {QStringLiteral("planner"), QStringLiteral("export"),
                         dir.filePath(QStringLiteral("brak/x.htm"))})
                  .code,
              1);
}

TEST(CliPlanner, Calendar)
{
    QTemporaryDir dir;
    CliRun r = cli(dir.path(), CliWords(QStringLiteral("calendar grid 2008-02")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList out = lines(r);
    ASSERT_EQ(out.size(), 50);
    EXPECT_EQ(out.at(12), QStringLiteral("12\t1"));
    EXPECT_EQ(out.at(49), QStringLiteral("12\t40"));
    r = cli(dir.path(), CliWords(QStringLiteral("calendar grid 2008-02 --no-day-names")));
    EXPECT_EQ(lines(r).last(), QStringLiteral("5\t33"));
    EXPECT_EQ(cli(dir.path(), CliWords(QStringLiteral("calendar step 2008-02-22 down"))).out.trimmed(),
              QStringLiteral("2008-02-29"));
    EXPECT_EQ(cli(dir.path(), CliWords(QStringLiteral("calendar step 2008-02-23 down"))).out.trimmed(),
              QStringLiteral("2008-02-23"));
    EXPECT_EQ(cli(dir.path(), CliWords(QStringLiteral("calendar step 2008-01-31 next"))).out.trimmed(),
              QStringLiteral("2008-02-29"));
    EXPECT_EQ(cli(dir.path(), CliWords(QStringLiteral("calendar check 2007-02-29"))).out.trimmed(),
              QStringLiteral("0"));
    EXPECT_EQ(cli(dir.path(), CliWords(QStringLiteral("calendar check 2008-02-29"))).out.trimmed(),
              QStringLiteral("1"));
    EXPECT_EQ(cli(dir.path(), CliWords(QStringLiteral("calendar step 2008-02-22 sideways"))).code, 2);
}
