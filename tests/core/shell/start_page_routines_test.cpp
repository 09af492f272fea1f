#include "common/folder_routines.h"
#include "core/investments/exchange_routines.h"
#include "core/shell/shell_seams.h"
#include "core/shell/start_page_routines.h"
#include "datastore/app_context.h"
#include "datastore/profile_routines.h"

#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

const QDate kToday(2024, 3, 15);

QString ReadText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

class StartPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.ok()) << m_home.error().toStdString();
        ASSERT_TRUE(m_program.isValid());
        Seams() = ShellSeams();
        // The program folder must stay untouched by everything the start page writes.
        SetProgramFolderForTests(m_program.path());
    }
    void TearDown() override
    {
        Seams() = ShellSeams();
        SetProgramFolderForTests(QString());
    }

    static int AddAccount(const QString &profile, const QString &name, const QString &currency)
    {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("INSERT INTO Accounts (AWN, ANS, ACR) VALUES (?, ?, ?)"));
        q.addBindValue(profile);
        q.addBindValue(name);
        q.addBindValue(currency);
        q.exec();
        return q.lastInsertId().toInt();
    }
    static void AddDocument(const QString &profile, int account, const QString &title, const QDate &day,
                            qint64 value, qint64 paid)
    {
        QSqlQuery q(App().db());
        q.prepare(
            QStringLiteral("INSERT INTO Documents (DWN, DAI, DNM, DDT, DVL, DPD) VALUES (?, ?, ?, ?, ?, ?)"));
        q.addBindValue(profile);
        q.addBindValue(account);
        q.addBindValue(title);
        q.addBindValue(day.toString(Qt::ISODate));
        q.addBindValue(value * 10000);
        q.addBindValue(paid * 10000);
        ASSERT_TRUE(q.exec());
    }
    static void SetPassword(const QString &profile, const QString &stored)
    {
        QSqlQuery q(App().db());
        q.prepare(
            QStringLiteral("INSERT INTO Managers (MSN, MFI, MLA, MSP) VALUES (?, 'Jan', 'Kowalski', ?)"));
        q.addBindValue(profile);
        q.addBindValue(stored);
        ASSERT_TRUE(q.exec());
    }
    // The fixture of the panels: every state once, a title and a currency symbol that need escaping.
    void AddPayments()
    {
        const int pln = AddAccount(QStringLiteral("Dom"), QStringLiteral("Portfel"), QString());
        const int odd = AddAccount(QStringLiteral("Dom"), QStringLiteral("Dziwne"), QStringLiteral("<&>"));
        AddDocument(QStringLiteral("Dom"), pln, QStringLiteral("Czynsz <&> opłaty"), kToday.addDays(-1), -500,
                    0);
        AddDocument(QStringLiteral("Dom"), pln, QStringLiteral("Prąd"), kToday, -120, 20);
        AddDocument(QStringLiteral("Dom"), pln, QStringLiteral("Pensja"), kToday, 4000, 0);
        AddDocument(QStringLiteral("Dom"), odd, QStringLiteral("Obca waluta"), kToday.addDays(-3), -10, 0);
        AddDocument(QStringLiteral("Dom"), pln, QStringLiteral("Jutrzejsza"), kToday.addDays(1), -50, 0);
        AddDocument(QStringLiteral("Dom"), pln, QStringLiteral("Zapłacona"), kToday.addDays(-1), -70, -70);
        AddDocument(QStringLiteral("Dom"), pln, QStringLiteral("Zwrot zapłacony"), kToday, 30, 30);
        AddDocument(QStringLiteral("Inny"), pln, QStringLiteral("Cudza"), kToday, -10, 0);
    }

    TempHome m_home{QStringLiteral("Dom")};
    QTemporaryDir m_program;
    ScriptedPrompt m_prompt;
};

} // namespace

TEST_F(StartPageTest, PasswordIgnoresLetterCase)
{
    SetPassword(QStringLiteral("Dom"), HashProfilePassword(QStringLiteral("Tajne Hasło")));
    const StartPagePassword password = ReadStartPagePassword(QStringLiteral("Dom"));
    ASSERT_EQ(password.state, StartPasswordState::Required);
    EXPECT_TRUE(CheckStartPagePassword(password, QStringLiteral("tAJNE hASŁO")));
    EXPECT_TRUE(CheckStartPagePassword(password, QStringLiteral("Tajne Hasło")));
    EXPECT_TRUE(m_prompt.empty());

    EXPECT_FALSE(CheckStartPagePassword(password, QStringLiteral("Tajne Haslo")));
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Nieprawidłowe hasło"));
    EXPECT_EQ(m_prompt.lastText(),
              QStringLiteral("Wprowadzone hasło jest nieprawidłowe. Upewnij się że posiadasz "
                             "właściwe hasło dostępu do programu."));
    EXPECT_FALSE(CheckStartPagePassword(password, QString()));
}

TEST_F(StartPageTest, NoRowOrBlankPasswordOpens)
{
    EXPECT_EQ(ReadStartPagePassword(QStringLiteral("Dom")).state, StartPasswordState::None);
    SetPassword(QStringLiteral("Dom"), QStringLiteral("   "));
    const StartPagePassword password = ReadStartPagePassword(QStringLiteral("Dom"));
    EXPECT_EQ(password.state, StartPasswordState::None);
    EXPECT_TRUE(CheckStartPagePassword(password, QStringLiteral("cokolwiek")));
    EXPECT_TRUE(m_prompt.empty());
}

TEST_F(StartPageTest, UnreadableRowNeverOpens)
{
    SetPassword(QStringLiteral("Dom"), HashProfilePassword(QStringLiteral("x")));
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE Managers RENAME TO ManagersGone")));
    const StartPagePassword password = ReadStartPagePassword(QStringLiteral("Dom"));
    EXPECT_EQ(password.state, StartPasswordState::Unreadable);
    ASSERT_EQ(m_prompt.infoCount(), 1);
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(m_prompt.lastText(),
              QStringLiteral("Otworzenie kartoteki hasła bieżącego użytkownika jest niemożliwe"));
    for (const char *typed : {"", "x", "X"})
        EXPECT_FALSE(CheckStartPagePassword(password, QString::fromUtf8(typed))) << typed;
}

TEST_F(StartPageTest, TodayAndOverduePayments)
{
    AddPayments();
    TodayPayments payments;
    ASSERT_TRUE(LoadTodayPayments(QStringLiteral("Dom"), kToday, &payments));
    QStringList overdue;
    for (const TodayPayment &p : payments.overdue)
        overdue << p.title;
    QStringList today;
    for (const TodayPayment &p : payments.today)
        today << p.title;
    // Newest first.
    EXPECT_EQ(overdue, (QStringList{QStringLiteral("Czynsz <&> opłaty"), QStringLiteral("Obca waluta")}));
    EXPECT_EQ(today, (QStringList{QStringLiteral("Pensja"), QStringLiteral("Prąd")}));
    EXPECT_EQ(payments.overdue.last().currency, QStringLiteral("<&>"));
    EXPECT_EQ(payments.today.first().currency, QStringLiteral("PLN"));
    EXPECT_EQ(payments.overdueCount, 2);
    EXPECT_EQ(payments.todayCount, 2);
}

TEST_F(StartPageTest, LongListsShowTheNewestAndALinkToTheRest)
{
    const int pln = AddAccount(QStringLiteral("Dom"), QStringLiteral("Portfel"), QString());
    QSqlDatabase db = App().db();
    ASSERT_TRUE(db.transaction());
    for (int i = 1; i <= kStartPageListed + 7; ++i)
        AddDocument(QStringLiteral("Dom"), pln, QStringLiteral("Zaległa %1").arg(i), kToday.addDays(-i), -1,
                    0);
    for (int i = 1; i <= kStartPageListed + 1; ++i)
        AddDocument(QStringLiteral("Dom"), pln, QStringLiteral("Dzisiejsza %1").arg(i), kToday, -1, 0);
    ASSERT_TRUE(db.commit());
    TodayPayments payments;
    ASSERT_TRUE(LoadTodayPayments(QStringLiteral("Dom"), kToday, &payments));
    ASSERT_EQ(payments.overdue.size(), kStartPageListed);
    EXPECT_EQ(payments.overdue.first().title, QStringLiteral("Zaległa 1"));
    EXPECT_EQ(payments.overdue.last().title, QStringLiteral("Zaległa %1").arg(kStartPageListed));
    EXPECT_EQ(payments.overdueCount, kStartPageListed + 7);
    EXPECT_EQ(payments.today.size(), kStartPageListed);
    EXPECT_EQ(payments.todayCount, kStartPageListed + 1);

    App().profile = QStringLiteral("Dom");
    ASSERT_TRUE(ShowTodayPayments(kToday));
    const QString frame2 = ReadText(ExchangeRoutines::StartPageFolder() + QStringLiteral("frame2.htm"));
    EXPECT_TRUE(
        frame2.contains(QStringLiteral("<a href=\"kasomir:overdue\">…i jeszcze 7 zaległych płatności</a>")))
        << frame2.toStdString();
    EXPECT_TRUE(
        frame2.contains(QStringLiteral("<a href=\"kasomir:documents\">…i jeszcze 1 płatności na dziś</a>")));
    EXPECT_FALSE(frame2.contains(QStringLiteral("Zaległa %1<").arg(kStartPageListed + 1)));
    EXPECT_EQ(MorePaymentsLine(0, true), QString());
    EXPECT_EQ(ReadStartLink(QUrl(QStringLiteral("kasomir:overdue"))).action, StartLinkAction::Overdue);
    EXPECT_EQ(ReadStartLink(QUrl(QStringLiteral("KASOMIR:Documents"))).action, StartLinkAction::Documents);
}

TEST_F(StartPageTest, PanelsAreEscapedAndWrittenIntoTheDataHome)
{
    AddPayments();
    App().profile = QStringLiteral("Dom");
    ASSERT_TRUE(BuildStartPage(kToday));
    EXPECT_TRUE(m_prompt.empty()) << m_prompt.lastTitle().toStdString() << m_prompt.lastText().toStdString();

    const QString folder = ExchangeRoutines::StartPageFolder();
    EXPECT_TRUE(folder.startsWith(m_home.path()));
    const QString frame2 = ReadText(folder + QStringLiteral("frame2.htm"));
    EXPECT_TRUE(frame2.contains(
        QStringLiteral("<td align=\"left\" class=\"text\">Czynsz &lt;&amp;&gt; opłaty</td>")));
    EXPECT_TRUE(frame2.contains(QStringLiteral("&lt;&amp;&gt;</span>"))) << frame2.toStdString();
    EXPECT_FALSE(frame2.contains(QStringLiteral("<&>")));
    EXPECT_FALSE(frame2.contains(QStringLiteral("Jutrzejsza")));
    EXPECT_FALSE(frame2.contains(QStringLiteral("Zapłacona")));
    EXPECT_FALSE(frame2.contains(QStringLiteral("Cudza")));
    // The overdue table comes before today's.
    EXPECT_LT(frame2.indexOf(QStringLiteral("Czynsz")), frame2.indexOf(QStringLiteral("Pensja")));
    EXPECT_GT(frame2.indexOf(QStringLiteral("Pensja")), frame2.indexOf(QStringLiteral("Płatności na dziś")));
    EXPECT_FALSE(frame2.contains(QStringLiteral("<!--")));

    // The page holds the three panels, the entering link and the escaped profile.
    const QString page = ReadText(StartPagePath());
    EXPECT_TRUE(page.contains(QStringLiteral("Czynsz &lt;&amp;&gt; opłaty")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"kasomir:default\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"kasomir:update\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("Program nie utworzył jeszcze kategorii")));
    EXPECT_TRUE(page.contains(QStringLiteral("Finanse na dziś")));
    EXPECT_TRUE(page.contains(QStringLiteral("piątek, 15 marca 2024")));
    EXPECT_FALSE(page.contains(QStringLiteral("<!--")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("style.css")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("header.png")));
    // Nothing in the program folder.
    EXPECT_TRUE(QDir(m_program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(StartPageTest, PageValuesAreEscaped)
{
    StartPageValues values;
    values.profile = QStringLiteral("<&> \"Dom\"");
    values.today = kToday;
    values.productSite = QStringLiteral("http://example.com/?a=1&b=\"2\"");
    const QStringList lines = FillStartPageTemplate(
        {QStringLiteral("  <p><!--profile--> <!--TODAY--></p>  "), QStringLiteral("<!--frame2-->"),
         QStringLiteral("<a href=\"<!--site-->\">x</a>"), QStringLiteral("<!-- a note -->")},
        {}, {QStringLiteral("<b>panel</b>")}, {}, values);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("<p>&lt;&amp;&gt; &quot;Dom&quot; piątek, 15 marca 2024</p>"),
                           QStringLiteral("<b>panel</b>"),
                           QStringLiteral("<a href=\"http://example.com/?a=1&amp;b=&quot;2&quot;\">x</a>")}));
}

TEST_F(StartPageTest, EstimatesPanelGoesThroughItsSeam)
{
    QList<QPair<QDate, QDate>> calls;
    Seams().showTodayEstimates = [&calls](const QDate &first, const QDate &last) {
        calls.append({first, last});
        return true;
    };
    EXPECT_TRUE(RefreshEstimatesPanel(QDate(2024, 2, 10)));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().first, QDate(2024, 2, 1));
    EXPECT_EQ(calls.first().second, QDate(2024, 2, 29));

    // Without it: the panel without figures, with the link that enters the program.
    Seams().showTodayEstimates = nullptr;
    ASSERT_TRUE(RefreshEstimatesPanel(QDate(2024, 2, 10)));
    const QString frame3 = ReadText(ExchangeRoutines::StartPageFolder() + QStringLiteral("frame3.htm"));
    EXPECT_TRUE(
        frame3.contains(QStringLiteral("<a href=\"kasomir:default\">Rozpocznij pracę z programem</a>")));
    EXPECT_TRUE(
        frame3.contains(QStringLiteral("Program nie utworzył jeszcze kategorii o nazwie \"Dochody\"")));
    EXPECT_EQ(EmptyEstimatesLines(true).size(), 1);
    EXPECT_FALSE(EmptyEstimatesLines(true).first().contains(QStringLiteral("Dochody")));
}

TEST(StartPageTemplates, MarkersOfThePanels)
{
    EXPECT_EQ(FillPaymentsTemplate({QStringLiteral("  <p>a</p> "), QStringLiteral("<!--id1-->"),
                                    QStringLiteral("<!--x-->"), QStringLiteral(" <!--ID2--> ")},
                                   {QStringLiteral("O")}, {QStringLiteral("T")}),
              (QStringList{QStringLiteral("<p>a</p>"), QStringLiteral("O"), QStringLiteral("T")}));
    EXPECT_EQ(
        FillEstimatesTemplate({QStringLiteral("<!--Estimates-->"), QStringLiteral("<p><!--START--></p>"),
                               QStringLiteral("<p>x<!-- y --></p>")},
                              {QStringLiteral("E")}, true),
        (QStringList{QStringLiteral("E"), QStringLiteral("<p><img border=\"0\" src=\"icstart.png\">&nbsp;<a "
                                                         "href=\"kasomir:default\">Rozpocznij pracę z "
                                                         "programem</a></p>")}));
    EXPECT_EQ(FillEstimatesTemplate({QStringLiteral("<p><!--start--></p>")}, {}, false), QStringList());
    EXPECT_EQ(PanelBody({QStringLiteral("<html>"), QStringLiteral("<BODY class=\"frame\">"),
                         QStringLiteral("a"), QStringLiteral("</body>"), QStringLiteral("</html>")}),
              QStringList{QStringLiteral("a")});
    EXPECT_EQ(PanelBody({QStringLiteral("a"), QStringLiteral("b")}),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    const QStringList empty = PaymentsTableLines({}, QStringLiteral("Brak <płatności>"));
    EXPECT_TRUE(empty.join(u' ').contains(QStringLiteral("Brak &lt;płatności&gt;")));
}

TEST(StartPageLinks, ProgramAddressesAndOthers)
{
    struct Case {
        const char *address;
        StartLinkAction action;
        const char *category;
    };
    const Case cases[] = {
        {"kasomir:default", StartLinkAction::Enter, ""},
        {"KASOMIR:Update", StartLinkAction::Update, ""},
        {"kasomir:estimate=%C5%BBywno%C5%9B%C4%87%20domowa", StartLinkAction::Estimate, "Zywnosc domowa"},
        {"kasomir:estimate=Opłaty za mieszkanie", StartLinkAction::Estimate, "Oplaty za mieszkanie"},
        {"kasomir:estimate=a=b", StartLinkAction::Estimate, "a=b"},
        {"kasomir:estimate=%3Cb%3E%26", StartLinkAction::Estimate, "<b>&"},
        {"res://shdoclc.dll/dnserror.htm", StartLinkAction::DnsError, ""},
        {"http://www.example.com/strona", StartLinkAction::External, ""},
        {"https://www.example.com/?q=kasomir:update", StartLinkAction::External, ""},
        {"file:///etc/passwd", StartLinkAction::Refused, ""},
        {"javascript:alert(1)", StartLinkAction::Refused, ""},
        {"kasomir:nieznane", StartLinkAction::Refused, ""},
        {"#top", StartLinkAction::Follow, ""},
    };
    for (const Case &c : cases) {
        const StartLink link = ReadStartLink(QUrl(QString::fromUtf8(c.address)));
        EXPECT_EQ(int(link.action), int(c.action)) << c.address;
        EXPECT_EQ(link.category, QString::fromUtf8(c.category)) << c.address;
    }
    EXPECT_EQ(StartLinkAddress(QUrl(QStringLiteral("kasomir:estimate=%C5%BC%C3%B3%C5%82w%20x"))),
              QStringLiteral("kasomir:estimate=zolw x"));
}

TEST(StartPageProgress, PercentOfTheMaximum)
{
    EXPECT_EQ(ProgressText(50, 200), QStringLiteral("Pobieranie informacji (25%)"));
    EXPECT_EQ(ProgressText(1, 3), QStringLiteral("Pobieranie informacji (33%)"));
    EXPECT_EQ(ProgressText(2, 3), QStringLiteral("Pobieranie informacji (67%)"));
    EXPECT_EQ(ProgressText(3, 3), QStringLiteral("Pobieranie informacji (100%)"));
    EXPECT_EQ(ProgressText(10, 0), QString());
    EXPECT_EQ(ProgressText(10, -1), QString());
}
