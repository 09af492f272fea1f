// kasomir-cli contact commands, run as the user runs them.
#include "support/cli_runner.h"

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

TEST(CliContacts, AddSetShowListHistoryDelete)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    CliRun r =
        cli(home, {QStringLiteral("contact"), QStringLiteral("add"), QStringLiteral("--name"),
                   QStringLiteral("Firma #1/A"), QStringLiteral("--address"), QStringLiteral("ul. Długa 5/7"),
                   QStringLiteral("--bank"), QStringLiteral("Bank Śląski"), QStringLiteral("--branch"),
                   QStringLiteral("Oddział 2"), QStringLiteral("--city"), QStringLiteral("Łódź")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli(home, {QStringLiteral("contact"), QStringLiteral("add"), QStringLiteral("--name"),
                   QStringLiteral("Firma 1A")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Tworzenie podmiotu: "))) << r.err.toStdString();
    EXPECT_EQ(cli(home, {QStringLiteral("contact"), QStringLiteral("add")}).code, 2);

    r = cli(home, {QStringLiteral("contact"), QStringLiteral("show"), QStringLiteral("Firma 1A"),
                   QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"address\":\"ul. Długa 5/7\""))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"bank\":\"Bank Śląski\"")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"branch\":\"Oddział 2\"")));

    r = cli(home, {QStringLiteral("contact"), QStringLiteral("set"), QStringLiteral("Firma 1A"),
                   QStringLiteral("--name"), QStringLiteral("Firma"), QStringLiteral("--phone"),
                   QStringLiteral("42 1")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli(home, {QStringLiteral("contact"), QStringLiteral("list"), QStringLiteral("--order"),
                   QStringLiteral("city")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(lines(r).size(), 1);
    EXPECT_EQ(lines(r).at(0), QStringLiteral("Firma\tul. Długa 5/7\tŁódź\t42 1\t\t"));

    ASSERT_EQ(cli(home, QStringLiteral("account add cash --name Portfel").split(u' ')).code, 0);
    for (const QString &c :
         {QStringLiteral("doc add --account Portfel --category Żywność --contact Firma --date "
                         "2026-03-03 --value -50 --paid -20 --name Zakupy"),
          QStringLiteral("doc add --account Portfel --category Żywność --contact Firma --date "
                         "2026-03-04 --value -10 --paid 0 --name Plan")}) {
        r = cli(home, c.split(u' '));
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    r = cli(home, QStringLiteral("contact history Firma --from 2026-03-01 --to 2026-03-31").split(u' '));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(lines(r).size(), 2);
    EXPECT_TRUE(lines(r).at(0).contains(QStringLiteral("\t2026-03-03\tZakupy\t")))
        << lines(r).at(0).toStdString();
    EXPECT_TRUE(lines(r).at(0).endsWith(QStringLiteral("\t-50.00")));
    EXPECT_EQ(lines(r).at(1), QStringLiteral("summary\t-50.00\tFirma - płatności sortowane według daty "));
    EXPECT_EQ(cli(home, QStringLiteral("contact history Firma --from 2026-03-01").split(u' ')).code, 2);

    r = cli(home, {QStringLiteral("contact"), QStringLiteral("delete"), QStringLiteral("Firma")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("1\t2"));
    r = cli(home, {QStringLiteral("contact"), QStringLiteral("show"), QStringLiteral("Firma")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(cli(home, {QStringLiteral("contact"), QStringLiteral("cities")}).code, 0);
}
