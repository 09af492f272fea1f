// One household's month through the command-line tool, as a script would drive it: the areas
// meet on one database (accounts, import twice, transfer, restriction, handheld file, reminder).
#include "support/cli_runner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Scenario : public ::testing::Test {
protected:
    QTemporaryDir home;

    CliRun cli(const QStringList &args) { return RunCliOnHome(home.path(), QStringLiteral("Dom"), args); }

    // The balance column of "account balance NAME --date D".
    QString balance(const QString &account, const QString &day)
    {
        const CliRun r = cli({QStringLiteral("account"), QStringLiteral("balance"), account, QStringLiteral("--date"), day});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return r.out.trimmed().section(u'\t', 2, 2);
    }

    static QString fixture(const char *name) { return QStringLiteral(KASOMIR_FIXTURES_DIR "/") + QLatin1String(name); }
};

TEST_F(Scenario, AMonthOfOneHouseholdAddsUp)
{
    ASSERT_TRUE(home.isValid());
    ASSERT_EQ(cli({QStringLiteral("init")}).code, 0);
    CliRun r = cli({QStringLiteral("profile"), QStringLiteral("set"), QStringLiteral("--first"), QStringLiteral("Jan"),
                 QStringLiteral("--last"), QStringLiteral("Kowalski"), QStringLiteral("--city"), QStringLiteral("Kraków"),
                 QStringLiteral("--address"), QStringLiteral("ul. Długa 1"), QStringLiteral("--postal"),
                 QStringLiteral("30-001"), QStringLiteral("--tax"), QStringLiteral("brak")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli({QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("bank"), QStringLiteral("--name"),
             QStringLiteral("Konto"), QStringLiteral("--bank"), QStringLiteral("mBank"), QStringLiteral("--balance"),
             QStringLiteral("1000"), QStringLiteral("--date"), QStringLiteral("2008-03-01"), QStringLiteral("--default")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli({QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("cash"), QStringLiteral("--name"),
             QStringLiteral("Portfel"), QStringLiteral("--balance"), QStringLiteral("200"), QStringLiteral("--date"),
             QStringLiteral("2008-03-01")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    // The same statement twice: the second import leaves the stored rows as they are.
    for (int pass = 0; pass < 2; ++pass) {
        r = cli({QStringLiteral("import"), QStringLiteral("--account"), QStringLiteral("Konto"), QStringLiteral("--format"),
                 QStringLiteral("inteligo"), fixture("statements/inteligo.csv")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(),
                  pass == 0 ? QStringLiteral("Zaimportowano 2 transakcji")
                            : QStringLiteral("Zaimportowano 0 transakcji, pominięto 2 już zapisanych."));
        EXPECT_EQ(balance(QStringLiteral("Konto"), QStringLiteral("2008-03-31")), QStringLiteral("982.5000"));
    }

    r = cli({QStringLiteral("transfer"), QStringLiteral("--from"), QStringLiteral("Konto"), QStringLiteral("--to"),
             QStringLiteral("Portfel"), QStringLiteral("--value"), QStringLiteral("100"), QStringLiteral("--date"),
             QStringLiteral("2008-03-10")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(balance(QStringLiteral("Konto"), QStringLiteral("2008-03-31")), QStringLiteral("882.5000"));
    EXPECT_EQ(balance(QStringLiteral("Portfel"), QStringLiteral("2008-03-31")), QStringLiteral("300.0000"));
    EXPECT_EQ(balance(QStringLiteral("Konto"), QStringLiteral("2008-03-09")), QStringLiteral("982.5000"));

    // A limit the account now falls under, seen in March as the view lists it.
    r = cli({QStringLiteral("restriction"), QStringLiteral("add"), QStringLiteral("--name"), QStringLiteral("Za mało"),
             QStringLiteral("--account"), QStringLiteral("Konto"), QStringLiteral("--period"), QStringLiteral("month"),
             QStringLiteral("--kind"), QStringLiteral("less"), QStringLiteral("--limit"), QStringLiteral("900")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli({QStringLiteral("restriction"), QStringLiteral("list"), QStringLiteral("--today"),
             QStringLiteral("2008-03-15"), QStringLiteral("--month"), QStringLiteral("2008-03")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("882.5000"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Przekroczono 17.50 PLN"))) << r.out.toStdString();

    // The handheld's payments go into the default account, once however often the file is read.
    for (int pass = 0; pass < 2; ++pass) {
        r = cli({QStringLiteral("synchro"), QStringLiteral("post"), fixture("synchro/Payments.csv")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    const QString afterDevice = balance(QStringLiteral("Konto"), QStringLiteral("2008-03-31"));
    r = cli({QStringLiteral("synchro"), QStringLiteral("post"), fixture("synchro/Payments.csv")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(balance(QStringLiteral("Konto"), QStringLiteral("2008-03-31")), afterDevice);
    EXPECT_NE(afterDevice, QStringLiteral("882.5000"));

    // Everything above was paid at once: the reminder has nothing overdue to show.
    r = cli({QStringLiteral("reminder"), QStringLiteral("--today"), QStringLiteral("2008-04-01")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Nie ma płatności do uregulowania"))) << r.out.toStdString();
}

} // namespace
