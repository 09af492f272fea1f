// kasomir-cli form fields, form pdf and report pdf, run as the user runs them.
#include "support/cli_runner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

CliRun cli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Jan"), args);
}

} // namespace

TEST(CliReport, FormsAndListReports)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    ASSERT_EQ(cli(home, CliWords(QStringLiteral(
                            "profile set --first Jan --last Kowalski --city Kraków --address Długa "
                            "--postal 30-001")))
                  .code,
              0);
    CliRun r =
        cli(home, CliWords(QStringLiteral("account add bank --name Konto --bank PKO --number 12-1020-5558")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli(home, {QStringLiteral("doc"), QStringLiteral("add"), QStringLiteral("--account"),
                   QStringLiteral("Konto"), QStringLiteral("--category"), QStringLiteral("Podatki"),
                   QStringLiteral("--contact"), QStringLiteral("Gazownia"), QStringLiteral("--date"),
                   QStringLiteral("2024-05-15"), QStringLiteral("--value"), QStringLiteral("-1234,5"),
                   QStringLiteral("--name"), QStringLiteral("Gaz & prąd")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString id = r.out.section(u'\t', 0, 0);

    r = cli(home, {QStringLiteral("form"), QStringLiteral("fields"), id, QStringLiteral("--form"),
                   QStringLiteral("przelew")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("lblCValue1\tPLN 1234,50")));
    EXPECT_TRUE(lines.contains(QStringLiteral("lblCValue2\tPLN 1234,50")));
    EXPECT_TRUE(lines.contains(QStringLiteral("lblName11\tGaz & prąd")));
    EXPECT_TRUE(lines.contains(QStringLiteral("lblSAccount011\t1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("lblValue071\t0")));
    EXPECT_EQ(lines.filter(QStringLiteral("lblSAccountX")).size(), 2);

    r = cli(home, {QStringLiteral("form"), QStringLiteral("fields"), id, QStringLiteral("--form"),
                   QStringLiteral("wplata"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"name\":\"lblSAccountX1\",\"text\":\" jeden tysiąc")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("lblSCAccount")));

    const QString pdf = home + QStringLiteral("/przelew.pdf");
    r = cli(home, {QStringLiteral("form"), QStringLiteral("pdf"), id, QStringLiteral("--form"),
                   QStringLiteral("przelew"), pdf, QStringLiteral("--layout")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    // Design positions at 96 dpi: 26 pixels of margin, an odd value grows by one.
    EXPECT_TRUE(r.out.contains(QStringLiteral("1\tlblCValue1\t38\t208\t174\t18\tPLN 1234,50\n")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("1\tlblCValue2\t38\t683\t174\t18\tPLN 1234,50\n")));

    // Refusals and wrong usage.
    r = cli(home, CliWords(QStringLiteral("form fields 999 --form przelew")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("Drukowanie dokumentu: Wydrukowanie dokumentu jest niemożliwe, ponieważ "
                       "nie odnaleziono rekordu dokumentu: Document.ID=999")))
        << r.err.toStdString();
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("form fields 1 --form czek"))).code, 2);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("form fields x --form przelew"))).code, 2);
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("form pdf 1 --form przelew"))).code, 2);

    const QString list = home + QStringLiteral("/konta.pdf");
    r = cli(home, {QStringLiteral("report"), QStringLiteral("pdf"), QStringLiteral("accounts"), list,
                   QStringLiteral("--today"), QStringLiteral("2024-05-20"), QStringLiteral("--layout")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(list));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\tlblDate\t"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\t2024-05-20\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\tKonto\n")));
    r = cli(home, {QStringLiteral("report"), QStringLiteral("pdf"), QStringLiteral("restrictions"),
                   home + QStringLiteral("/ograniczenia.pdf")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.trimmed().endsWith(QStringLiteral("ograniczenia.pdf")));
    EXPECT_EQ(cli(home, CliWords(QStringLiteral("report pdf budget x.pdf"))).code, 2);
    r = cli(home, {QStringLiteral("report"), QStringLiteral("pdf"), QStringLiteral("accounts"),
                   home + QStringLiteral("/brak/folderu/x.pdf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Problem wydruku: Wydrukowanie dokumentu jest niemożliwe.")))
        << r.err.toStdString();
}
