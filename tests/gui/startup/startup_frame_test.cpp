#include "common/folder_routines.h"
#include "common/shell_routines.h"
#include "core/investments/exchange_routines.h"
#include "core/net/http_client.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "datastore/profile_routines.h"
#include "datastore/settings_file.h"
#include "gui/startup/frame_startup.h"

#include "support/local_web_site.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace
{

class StartupFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.ok()) << m_home.error().toStdString();
        Seams() = ShellSeams();
        Shell() = ShellContext();
        SetProgramFolderForTests(m_program.path());
        SetUrlOpenerForTests([this](const QUrl &url) {
            m_urls << url.toString();
            return true;
        });
        m_frame.setTerminate([this] { ++m_terminated; });
    }
    void TearDown() override
    {
        Seams() = ShellSeams();
        SetProgramFolderForTests(QString());
        SetUrlOpenerForTests(nullptr);
    }

    static void SetPassword(const QString &stored)
    {
        QSqlQuery q(App().db());
        q.prepare(
            QStringLiteral("INSERT INTO Managers (MSN, MFI, MLA, MSP) VALUES (?, 'Jan', 'Kowalski', ?)"));
        q.addBindValue(App().profile);
        q.addBindValue(stored);
        ASSERT_TRUE(q.exec());
    }
    static void AddOverduePayment(const QString &title)
    {
        QSqlQuery q(App().db());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Accounts (AWN, ANS) VALUES ('Dom', 'Portfel')")));
        const int account = q.lastInsertId().toInt();
        q.prepare(QStringLiteral(
            "INSERT INTO Documents (DWN, DAI, DNM, DDT, DVL, DPD) VALUES ('Dom', ?, ?, ?, -1000000, 0)"));
        q.addBindValue(account);
        q.addBindValue(title);
        q.addBindValue(QDate::currentDate().addDays(-2).toString(Qt::ISODate));
        ASSERT_TRUE(q.exec());
    }
    QString panelFile(const char *name) const
    {
        return ExchangeRoutines::StartPageFolder() + QString::fromLatin1(name);
    }
    QString pageText() const { return m_frame.browser()->toPlainText(); }
    template <typename T> T *child(const char *name)
    {
        return m_frame.findChild<T *>(QString::fromLatin1(name));
    }

    TempHome m_home{QStringLiteral("Dom")};
    QTemporaryDir m_program;
    ScriptedPrompt m_prompt;
    QStringList m_urls;
    int m_terminated = 0;
    TfraStartup m_frame;
};

} // namespace

TEST_F(StartupFrameTest, PasswordInOtherLetterCaseOpensThePage)
{
    SetPassword(HashProfilePassword(QStringLiteral("Tajne")));
    AddOverduePayment(QStringLiteral("Czynsz <&> marzec"));
    // The panel of an earlier run goes when the password page shows.
    ASSERT_TRUE(WriteStartPageFile(panelFile("frame2.htm"), {QStringLiteral("dawne płatności")}));
    m_frame.PrepareView();
    ASSERT_TRUE(m_frame.passwordPageShown());
    // No payment data anywhere before the password.
    EXPECT_FALSE(QFile::exists(panelFile("frame2.htm")));
    EXPECT_FALSE(pageText().contains(QStringLiteral("Czynsz")));
    auto *password = child<QLineEdit>("txtPassword");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    // A wrong one: the message, the page stays.
    QTest::keyClicks(password, QStringLiteral("tajny"));
    child<QPushButton>("btnCreate")->click();
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Nieprawidłowe hasło"));
    EXPECT_TRUE(m_frame.passwordPageShown());
    EXPECT_FALSE(m_frame.passwordPassed());
    EXPECT_FALSE(QFile::exists(panelFile("frame2.htm")));

    // Other letter case, with Enter.
    password->clear();
    QTest::keyClicks(password, QStringLiteral("tAJNE"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_TRUE(m_frame.passwordPassed());
    EXPECT_FALSE(m_frame.passwordPageShown());
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_TRUE(QFile::exists(panelFile("frame2.htm")));
    EXPECT_TRUE(pageText().contains(QStringLiteral("Finanse na dziś")));
    EXPECT_TRUE(pageText().contains(QStringLiteral("Czynsz <&> marzec")));
    EXPECT_TRUE(pageText().contains(QStringLiteral("Zaległe płatności")));
    EXPECT_EQ(m_terminated, 0);
}

TEST_F(StartupFrameTest, CancelEndsTheProgram)
{
    SetPassword(HashProfilePassword(QStringLiteral("Tajne")));
    m_frame.PrepareView();
    child<QPushButton>("FlatNormalButton1")->click();
    EXPECT_EQ(m_terminated, 1);
    EXPECT_FALSE(m_frame.passwordPassed());
}

TEST_F(StartupFrameTest, UnreadableRowLeavesOnlyCancel)
{
    SetPassword(HashProfilePassword(QStringLiteral("Tajne")));
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE Managers RENAME TO ManagersGone")));
    m_frame.PrepareView();
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(m_prompt.lastText(),
              QStringLiteral("Otworzenie kartoteki hasła bieżącego użytkownika jest niemożliwe"));
    EXPECT_EQ(m_frame.passwordState(), StartPasswordState::Unreadable);
    ASSERT_TRUE(m_frame.passwordPageShown());
    EXPECT_FALSE(child<QPushButton>("btnCreate")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("txtPassword")->isEnabled());
    m_frame.btnCreateClick();
    EXPECT_FALSE(m_frame.passwordPassed());
    EXPECT_FALSE(QFile::exists(panelFile("frame2.htm")));
    child<QPushButton>("FlatNormalButton1")->click();
    EXPECT_EQ(m_terminated, 1);
}

TEST_F(StartupFrameTest, WithoutPasswordThePageAndItsLinks)
{
    m_frame.PrepareView();
    EXPECT_FALSE(m_frame.passwordPageShown());
    EXPECT_TRUE(m_frame.passwordPassed());
    EXPECT_TRUE(pageText().contains(QStringLiteral("Wejdź do programu")));
    EXPECT_TRUE(pageText().contains(QStringLiteral("Brak zaległych płatności.")));
    EXPECT_TRUE(m_prompt.empty()) << m_prompt.lastTitle().toStdString();
    EXPECT_FALSE(m_frame.browser()->openLinks());

    // The page's own link to the program, through the view's click signal.
    QSignalSpy commands(&m_frame, &TViewFrame::commandRequested);
    Q_EMIT m_frame.browser()->anchorClicked(QUrl(QStringLiteral("kasomir:default")));
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.first().first().toString(), QStringLiteral("program-enter"));

    // Outside addresses: only web pages reach the browser.
    m_frame.HandleLink(QUrl(QStringLiteral("https://www.example.com/porady")));
    m_frame.HandleLink(QUrl(QStringLiteral("file:///etc/passwd")));
    m_frame.HandleLink(QUrl(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(m_urls, QStringList{QStringLiteral("https://www.example.com/porady")});

    m_frame.HandleLink(QUrl(QStringLiteral("res://x/dnserror.htm")));
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Problem połączenia"));
    EXPECT_EQ(
        m_prompt.lastText(),
        QStringLiteral("Sprawdź czy połączenie z Internetem jest aktualnie dostępne i spróbuj ponownie."));
}

TEST_F(StartupFrameTest, EstimateLinkReachesItsDialogWithPlainLetters)
{
    m_frame.PrepareView();
    QStringList names;
    int panels = 0;
    Seams().showTodayEstimates = [&panels](const QDate &, const QDate &) {
        ++panels;
        return WriteEmptyEstimatesPanel();
    };
    Seams().modifyCategoryEstimate = [&names](const QString &name) {
        names << name;
        return names.size() == 1; // the first one saved, the second one cancelled
    };
    m_frame.HandleLink(QUrl(QStringLiteral("kasomir:estimate=%C5%BBywno%C5%9B%C4%87%20domowa")));
    EXPECT_EQ(names, QStringList{QStringLiteral("Zywnosc domowa")});
    EXPECT_EQ(panels, 1);
    m_frame.HandleLink(QUrl(QStringLiteral("kasomir:estimate=Opłaty")));
    EXPECT_EQ(names.last(), QStringLiteral("Oplaty"));
    EXPECT_EQ(panels, 1);

    // Without the estimates: the notice.
    Seams().modifyCategoryEstimate = nullptr;
    m_frame.HandleLink(QUrl(QStringLiteral("kasomir:estimate=Dochody")));
    EXPECT_EQ(m_prompt.lastText(), QStringLiteral("Ta funkcja będzie dostępna w kolejnej wersji programu."));
}

TEST_F(StartupFrameTest, UpdateLinkDownloadsTheRatesAndReloads)
{
    LocalWebSite site;
    ASSERT_TRUE(site.isListening());
    ASSERT_TRUE(WriteSetting(QStringLiteral("Network"), QStringLiteral("prgmSiteAddress"), site.baseUrl()));
    site.setFile(DailyFilePath(QDate::currentDate(), QStringLiteral(".cur")),
                 "{\nNAME=USD\nBUY VALUE=3.9\nSELL VALUE=4.1\n}\n");
    m_frame.PrepareView();
    EXPECT_FALSE(pageText().contains(QStringLiteral("USD")));
    m_frame.HandleLink(QUrl(QStringLiteral("kasomir:update")));
    EXPECT_TRUE(m_prompt.empty()) << m_prompt.lastTitle().toStdString() << m_prompt.lastText().toStdString();
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates WHERE CWN='Dom' AND CNM='USD'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_TRUE(pageText().contains(QStringLiteral("USD")));
}
