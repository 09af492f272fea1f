// kasomir-cli quotes and holdings, run as the user runs them.
#include "support/cli_runner.h"
#include "support/local_web_site.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace
{

CliRun cli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Jan"), args);
}

} // namespace

TEST(CliInvestments, LoadListBuySellHoldings)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    ASSERT_EQ(cli(home, CliWords(QStringLiteral("account add bank --name Konto --bank PKO"))).code, 0);
    ASSERT_EQ(
        cli(home, CliWords(QStringLiteral("account investment add --name Makler --account Konto"))).code, 0);
    const QString file = dir.filePath(QStringLiteral("q.sto"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\nNAME=PKO\nDATE=2008-03-05\nVALUE=40,5\n}\n{\nNAME=PKO\nDATE=2008-03-04\nVALUE=40\n}\n{"
            "\nVALUE=1\n}\n");
    f.close();

    CliRun r = cli(home, {QStringLiteral("quotes"), QStringLiteral("load"), QStringLiteral("--kind"),
                          QStringLiteral("S"), file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("stored")), 2) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("skipped\t11-13\t"))) << r.out.toStdString();

    r = cli(home, CliWords(QStringLiteral("quotes list --date 2008-03-05")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Giełda\tPKO\t0\t40.5000\t40.0000\t\t")))
        << r.out.toStdString();

    r = cli(home, CliWords(QStringLiteral("quotes chart PKO --month 2008-03")));
    EXPECT_EQ(r.out, QStringLiteral("4-3-2008\t40.0000\n5-3-2008\t40.5000\n"));

    r = cli(home,
            CliWords(QStringLiteral("holdings buy --investment Makler --security PKO --quantity 10 --date "
                                    "2008-03-05")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(
        r.out.contains(QStringLiteral("Transakcja zakupu akcji giełdowych (PKO)\tEXCHANGE=PKO\t-405.0000")))
        << r.out.toStdString();
    r = cli(home,
            CliWords(QStringLiteral("holdings sell --investment Makler --security PKO --quantity 11 --date "
                                    "2008-03-05")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Nieprawidłowa transakcja: "))) << r.err.toStdString();
    r = cli(home,
            CliWords(QStringLiteral("holdings buy --investment Makler --security PKO --quantity 1.5 --date "
                                    "2008-03-05")));
    EXPECT_EQ(r.code, 1);

    r = cli(home, CliWords(QStringLiteral("holdings list --investment Makler --today 2008-03-05")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("S\tPKO\t10\t405.0000\t-405.0000\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Suma wartości posiadanych walorów: 405")));
    r = cli(home, CliWords(QStringLiteral("holdings list --investment Makler --today 2008-03-06")));
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("S\tPKO\t10\t\t-405.0000\n"))) << r.out.toStdString();
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("holdings list --investment Brak"))).code, 1);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("quotes load --kind Z x"))).code, 2);
}
