// kasomir-cli version check, hint show and report compose/send, run as the user runs them.
#include "datastore/settings_file.h"
#include "support/cli_runner.h"
#include "support/local_mail_server.h"
#include "support/local_web_site.h"
#include "support/temp_home.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

namespace
{

QJsonObject JsonLine(const QString &out)
{
    return QJsonDocument::fromJson(out.split(u'\n', Qt::SkipEmptyParts).value(0).toUtf8()).object();
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

const QStringList kReport = {QStringLiteral("--name"),    QStringLiteral("Jan Kowalski"),
                             QStringLiteral("--email"),   QStringLiteral("jan@example.pl"),
                             QStringLiteral("--type"),    QStringLiteral("Pytanie"),
                             QStringLiteral("--comment"), QStringLiteral("Jak dodać konto walutowe?")};

TEST(CliSupport, VersionCheckOfAPageFile)
{
    TempHome home(QStringLiteral("Dom"), false);
    const QString page = home.path() + QStringLiteral("version.htm");
    ASSERT_TRUE(WriteFile(page, "<html>\n{kasomir.exe=9.4.0.0}\n</html>\n"));
    CliRun r =
        RunCliOnHome(home.path(), QStringLiteral("Dom"),
                     {QStringLiteral("version"), QStringLiteral("check"), QStringLiteral("--installed"),
                      QStringLiteral("9.3.8.1"), QStringLiteral("--page"), page, QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonObject o = JsonLine(r.out);
    EXPECT_EQ(o[QStringLiteral("installed")].toString(), QStringLiteral("9.3.8.1"));
    EXPECT_EQ(o[QStringLiteral("available")].toString(), QStringLiteral("9.4.0.0"));
    EXPECT_TRUE(o[QStringLiteral("visible")].toBool());
    EXPECT_EQ(o[QStringLiteral("label")].toString(), QStringLiteral("Zobacz nowości produktu"));

    r = RunCliOnHome(home.path(), QStringLiteral("Dom"),
                     {QStringLiteral("version"), QStringLiteral("check"), QStringLiteral("--page"), page});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("1.0.0.0\t9.4.0.0\t")));

    r = RunCliOnHome(home.path(), QStringLiteral("Dom"),
                     {QStringLiteral("version"), QStringLiteral("check")});
    EXPECT_EQ(r.code, 2);
}

// The local web site on a thread of its own: the test's thread waits for the child process.
class SiteThread : public QThread
{
public:
    explicit SiteThread(QByteArray page) : m_page(std::move(page)) {}
    QString start()
    {
        QThread::start();
        m_ready.acquire();
        return m_base;
    }
    ~SiteThread() override
    {
        quit();
        wait();
    }

protected:
    void run() override
    {
        LocalWebSite site;
        site.setFile(QStringLiteral("version.htm"), m_page, "text/html");
        m_base = site.baseUrl();
        m_ready.release();
        exec();
    }

private:
    QByteArray m_page;
    QString m_base;
    QSemaphore m_ready;
};

TEST(CliSupport, VersionCheckOfASite)
{
    TempHome home(QStringLiteral("Dom"), false);
    SiteThread site("<html>\n{kasomir.exe=9.4.0.0}\n</html>\n");
    const QString base = site.start();
    CliRun r =
        RunCliOnHome(home.path(), QStringLiteral("Dom"),
                     {QStringLiteral("version"), QStringLiteral("check"), QStringLiteral("--installed"),
                      QStringLiteral("9.4.0.0"), QStringLiteral("--site"), base, QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = JsonLine(r.out);
    EXPECT_EQ(o[QStringLiteral("available")].toString(), QStringLiteral("9.4.0.0"));
    EXPECT_FALSE(o[QStringLiteral("visible")].toBool());
    EXPECT_TRUE(o[QStringLiteral("label")].toString().isEmpty());

    r = RunCliOnHome(home.path(), QStringLiteral("Dom"),
                     {QStringLiteral("version"), QStringLiteral("check"), QStringLiteral("--site"),
                      base + QStringLiteral("brak.htm")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Problem przeglądarki: "))) << r.err.toStdString();
}

TEST(CliSupport, HintShowWritesTheNumber)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    const CliRun r = RunCliOnHome(home.path(), QStringLiteral("Dom"),
                                  {QStringLiteral("hint"), QStringLiteral("show"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = JsonLine(r.out);
    const int number = o[QStringLiteral("number")].toInt(-1);
    EXPECT_GE(number, 1);
    EXPECT_FALSE(o[QStringLiteral("title")].toString().isEmpty());
    SettingsFile settings(home.settingsFile());
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.readInteger(QStringLiteral("Support"), QStringLiteral("prgmShowHint"), -5), number);

    // Without rows: the fixed text, and the number in the file stays.
    QSqlQuery q(home.db());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Supports")));
    const CliRun empty =
        RunCliOnHome(home.path(), QStringLiteral("Dom"), {QStringLiteral("hint"), QStringLiteral("show")});
    ASSERT_EQ(empty.code, 0) << empty.err.toStdString();
    EXPECT_TRUE(empty.out.startsWith(QStringLiteral("\tPorady użytkowe\tWyświetlenie prawidłowej")))
        << empty.out.toStdString();
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.readInteger(QStringLiteral("Support"), QStringLiteral("prgmShowHint"), -5), number);
}

TEST(CliSupport, ReportComposeChecksAndPrintsTheMessage)
{
    TempHome home(QStringLiteral("Dom"), false);
    ASSERT_TRUE(WriteFile(home.settingsFile(), "[Support]\nprgmMailSender=kasomir@example.pl\n"
                                               "prgmMailRecipient=pomoc@example.pl\n"));
    CliRun r = RunCliOnHome(home.path(), QStringLiteral("Dom"),
                            QStringList{QStringLiteral("report"), QStringLiteral("compose")} + kReport);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("Subject: Zgłoszenie Kasomir (jan@example.pl)"));
    EXPECT_EQ(lines.value(1), QStringLiteral("From: Zgłoszenie programu Kasomir <kasomir@example.pl>"));
    EXPECT_EQ(lines.value(3), QStringLiteral("Formularz zgłoszenia programu Kasomir"));
    EXPECT_EQ(lines.value(4), QStringLiteral("USERID=\"Dom\""));
    EXPECT_TRUE(lines.contains(QStringLiteral("COMMENT_TEXT=Jak dodać konto walutowe?")));

    QStringList bad = kReport;
    bad[1] = QStringLiteral("Jan");
    r = RunCliOnHome(home.path(), QStringLiteral("Dom"),
                     QStringList{QStringLiteral("report"), QStringLiteral("compose")} + bad);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.trimmed(),
              QStringLiteral("Nieprawidłowe dane: Wprowadzona nazwa użytkownika jest nieprawidłowa."));

    r = RunCliOnHome(
        home.path(), QStringLiteral("Dom"),
        QStringList{QStringLiteral("report"), QStringLiteral("compose"), QStringLiteral("--json")} + kReport);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = JsonLine(r.out);
    EXPECT_EQ(o[QStringLiteral("to")].toString(), QStringLiteral("pomoc@example.pl"));
    EXPECT_EQ(o[QStringLiteral("body")].toArray().first().toString(),
              QStringLiteral("Formularz zgłoszenia programu Kasomir"));
}

TEST(CliSupport, ReportSendReachesTheServerOfTheSettings)
{
    TempHome home(QStringLiteral("Dom"), false);
    LocalMailServer server;
    ASSERT_TRUE(server.isListening());
    // The mail settings of the home, for a server on this computer.
    const auto sendTo = [&](const LocalMailServer &to) {
        const QString settings = QStringLiteral("[Support]\nprgmMailServer=127.0.0.1\nprgmMailPort=%1\n"
                                                "prgmMailSender=kasomir@example.pl\n"
                                                "prgmMailRecipient=pomoc@example.pl\n")
                                     .arg(to.port());
        EXPECT_TRUE(WriteFile(home.settingsFile(), settings.toUtf8()));
        return RunCliOnHome(home.path(), QStringLiteral("Dom"),
                            QStringList{QStringLiteral("report"), QStringLiteral("send")} + kReport);
    };
    CliRun r = sendTo(server);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("Wysyłanie zakończone"));
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_EQ(server.mails().first().recipients, QList<QByteArray>{QByteArray("<pomoc@example.pl>")});

    LocalMailServer refusing(LocalMailServer::Mode::Refuse);
    r = sendTo(refusing);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Problem wysyłania: "))) << r.err.toStdString();
}

} // namespace
