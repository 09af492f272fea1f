// kasomir-cli import, keywords and classify, run as a program on a temporary home.
#include "common/codepage.h"
#include "datastore/app_context.h"
#include "support/cli_runner.h"
#include "support/temp_home.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{

struct CliResult {
    int code = -1;
    QStringList out;
    QString err;
};

class ImportCli : public ::testing::Test
{
protected:
    TempHome home; // KASOMIR_HOME for the children too

    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        QSqlQuery q(App().db());
        ASSERT_TRUE(q.exec(
            QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, 'Test', 'Konto', 'PLN'), "
                           "(6, 'Test', 'Portfel', 'PLN')")));
    }
    CliResult cli(QStringList args)
    {
        const CliRun r = RunCli(QStringList{QStringLiteral("--profile"), QStringLiteral("Test")} + args);
        return {r.code, r.out.split(u'\n', Qt::SkipEmptyParts), r.err};
    }
    static QJsonObject json(const QString &line) { return QJsonDocument::fromJson(line.toUtf8()).object(); }
    int documents()
    {
        QSqlQuery q(App().db());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM Documents"));
        return q.next() ? q.value(0).toInt() : -1;
    }
    const QString fixture = QStringLiteral(KASOMIR_FIXTURES_DIR "/statements/inteligo.csv");
};

TEST_F(ImportCli, DryRunProposesPostingPostsAndReimportUpdates)
{
    CliResult r = cli({QStringLiteral("keywords"), QStringLiteral("add"), QStringLiteral("KOWALSKI"),
                       QStringLiteral("Dochody")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    r = cli({QStringLiteral("import"), QStringLiteral("--account"), QStringLiteral("Konto"),
             QStringLiteral("--format"), QStringLiteral("inteligo"), fixture, QStringLiteral("--dry-run"),
             QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.out.size(), 2);
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("Category")).toString(),
              QStringLiteral("Dochody")); // Jan Kowalski
    EXPECT_EQ(json(r.out[1]).value(QStringLiteral("Category")).toString(), QStringLiteral("Wydatki"));
    EXPECT_EQ(documents(), 0);

    const QStringList post = {QStringLiteral("import"),    QStringLiteral("--account"),
                              QStringLiteral("Konto"),     QStringLiteral("--format"),
                              QStringLiteral("INTELIGO1"), fixture};
    r = cli(post);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringList{QStringLiteral("Zaimportowano 2 transakcji")});
    r = cli(post + QStringList{QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.out.size(), 1);
    // Imported again: every row is already stored and left as it is.
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("posted")).toInt(), 0);
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("skipped")).toInt(), 2);
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("message")).toString(),
              QStringLiteral("Zaimportowano 0 transakcji, pominięto 2 już zapisanych."));
    EXPECT_EQ(documents(), 2);
}

TEST_F(ImportCli, LearnTeachesEveryRowAndClassifyUsesIt)
{
    CliResult r =
        cli({QStringLiteral("import"), QStringLiteral("--account"), QStringLiteral("Konto"),
             QStringLiteral("--format"), QStringLiteral("inteligo"), fixture, QStringLiteral("--learn")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli({QStringLiteral("keywords"), QStringLiteral("list"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0);
    ASSERT_FALSE(r.out.isEmpty());
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("keyword")).toString(), QStringLiteral("Faktura"));
    r = cli({QStringLiteral("classify"), QStringLiteral("FAKTURA 99")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringList{QStringLiteral("Wydatki")});
    r = cli({QStringLiteral("--json"), QStringLiteral("classify"), QStringLiteral("nic takiego")});
    ASSERT_EQ(r.out.size(), 1);
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("category")).toString(), QString());
    EXPECT_TRUE(json(r.out[0]).value(QStringLiteral("votes")).toArray().isEmpty());
}

TEST_F(ImportCli, KeywordsFileAndRefusals)
{
    const QString path = home.path() + QStringLiteral("slowa.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeText(QStringLiteral("żabka=Dochody\r\nbez równości\r\norlen=Wydatki\r\n"),
                          CodePage::Windows1250));
    file.close();
    CliResult r = cli({QStringLiteral("keywords"), QStringLiteral("import"), path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.size(), 1);
    r = cli({QStringLiteral("classify"), QStringLiteral("ŻABKA 1")});
    EXPECT_EQ(r.out, QStringList{QStringLiteral("Dochody")});

    r = cli({QStringLiteral("keywords"), QStringLiteral("add"), QStringLiteral("x"),
             QStringLiteral("Nie ma takiej")});
    EXPECT_EQ(r.code, 1);
    // A cash wallet is no target of an import.
    r = cli({QStringLiteral("import"), QStringLiteral("--account"), QStringLiteral("Portfel"),
             QStringLiteral("--format"), QStringLiteral("inteligo"), fixture});
    EXPECT_EQ(r.code, 1);
    r = cli({QStringLiteral("import"), QStringLiteral("--account"), QStringLiteral("Konto"),
             QStringLiteral("--format"), QStringLiteral("nieznany"), fixture});
    EXPECT_EQ(r.code, 2);
    r = cli({QStringLiteral("import"), QStringLiteral("--account"), QStringLiteral("Konto"),
             QStringLiteral("--format"), QStringLiteral("inteligo"),
             home.path() + QStringLiteral("brak.csv")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nie znaleziono wskazanego pliku"))) << r.err.toStdString();
    EXPECT_EQ(documents(), 0);
}

} // namespace

namespace
{

const QString kMapped = QStringLiteral(KASOMIR_FIXTURES_DIR "/statements/mapped_semicolon_cp1250.csv");

TEST_F(ImportCli, OwnCsvFormatIsSavedReadImportedAndDeleted)
{
    CliResult r = cli({"statement", "mapping", "add", "Mój bank", "--date", "1", "--amount", "4", "--title",
                       "2", "--contact", "3", "--decimal", ",", "--codepage", "windows-1250", "--skip", "1"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli({"statement", "mapping", "list", "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.out.size(), 1);
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("Name")).toString(), QStringLiteral("Mój bank"));
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("delimiter")).toString(), QStringLiteral(";"));
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("codepage")).toString(), QStringLiteral("Windows-1250"));

    // Reading: the rows, and on stderr the rows left out with their lines.
    r = cli({"statement", "read", "--mapping", "Mój bank", kMapped, "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.out.size(), 2);
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("Contact")).toString(), QStringLiteral("Sklep Żabka"));
    EXPECT_EQ(json(r.out[1]).value(QStringLiteral("Name")).toString(), QStringLiteral("Wpłata gotówkowa"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Pominięty wiersz: Pominięto wiersz 5: pole \"data\" zawiera "
                                              "\"2008-02-30\", co nie jest prawidłową wartością.")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("wiersz 7: pole \"kwota\" zawiera \"$120\"")))
        << r.err.toStdString();

    // Importing: the summary counts the rows left out.
    r = cli({"import", "--account", "Konto", "--mapping", "Mój bank", kMapped, "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_FALSE(r.out.isEmpty());
    EXPECT_EQ(json(r.out.last()).value(QStringLiteral("posted")).toInt(), 2);
    EXPECT_EQ(json(r.out.last()).value(QStringLiteral("skippedBad")).toInt(), 2);
    EXPECT_EQ(json(r.out.last()).value(QStringLiteral("message")).toString(),
              QStringLiteral("Zaimportowano 2 transakcji, pominięto 2 błędnych wierszy."));
    EXPECT_EQ(documents(), 2);

    r = cli({"statement", "mapping", "delete", "Mój bank"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    r = cli({"statement", "mapping", "delete", "Mój bank"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nie odnaleziono formatu CSV \"Mój bank\".")))
        << r.err.toStdString();
    r = cli({"statement", "read", "--mapping", "Mój bank", kMapped});
    EXPECT_EQ(r.code, 1);
}

TEST_F(ImportCli, OwnCsvFormatRefusals)
{
    // A mapping that cannot read is not saved; a value that is no number is wrong usage.
    CliResult r = cli({"statement", "mapping", "add", "X", "--date", "0", "--amount", "4"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nie wybrano kolumny daty."))) << r.err.toStdString();
    r = cli({"statement", "mapping", "add", "X", "--date", "jeden"});
    EXPECT_EQ(r.code, 2);
    // The own format is read only by a mapping.
    r = cli({"statement", "read", "--format", "csv", kMapped});
    EXPECT_EQ(r.code, 2);
    r = cli({"import", "--account", "Konto", "--format", "csv", kMapped});
    EXPECT_EQ(r.code, 2);
}

TEST_F(ImportCli, Camt053IsReadAndImported)
{
    const QString v08 = QStringLiteral(KASOMIR_FIXTURES_DIR "/statements/camt053_v08.xml");
    CliResult r = cli({"statement", "read", "--format", "CAMT053", v08, "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(r.out.size(), 5);
    EXPECT_EQ(json(r.out[0]).value(QStringLiteral("Value")).toString(), QStringLiteral("4500.0000"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Pominięto wpis 5: pole \"BookgDt\" zawiera \"2019-11-31\"")))
        << r.err.toStdString();
    r = cli({"import", "--account", "Konto", "--format", "camt053", v08, "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(json(r.out.last()).value(QStringLiteral("message")).toString(),
              QStringLiteral("Zaimportowano 5 transakcji, pominięto 1 błędnych wierszy."));
    EXPECT_EQ(documents(), 5);
}

} // namespace
