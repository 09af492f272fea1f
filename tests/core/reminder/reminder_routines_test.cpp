// Reminder's list: which expenses are due, their item texts, the restriction items of the
// calendar month, the separator and the empty item, the failures, the read-only connection and
// the profile of the settings file.
#include "core/reminder/reminder_fixture.h"
#include "core/reminder/reminder_routines.h"

#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"
#include "support/scripted_prompt.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace reminder_fixture;

namespace {

class ReminderList_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        f = build();
        ASSERT_TRUE(f.ok);
    }
    TempHome home{kProfile};
    Fixture f;
};

QString paymentItem(const QString &method, const QString &contact, const QString &date, const QString &due, int days)
{
    return QStringLiteral("<:-1:><img src=\"idx:1\"><p align=\"left\"> ") + method + QStringLiteral(" do ") + contact
           + QStringLiteral(" dnia ") + date + QStringLiteral("</p><p align=\"left\"> Zaległość: <b>") + due
           + QStringLiteral("</b> od <b>") + QString::number(days) + QStringLiteral("</b> dni  </p><p align=\"left\"> </p>");
}

const QString kEmptyItem = QStringLiteral(
    "<:-1:><p align=\"center\"></p><p align=\"center\"><b>Nie ma płatności do uregulowania</b></p>"
    "<p align=\"center\">Kliknij <a href=\"program-open\">polecenie</a> aby otworzyć Kasomir</p><p align=\"center\"></p>");

} // namespace

TEST_F(ReminderList_, OnlyDueExpensesOfTheProfileAreListed)
{
    ScriptedPrompt prompt;
    bool ok = false;
    const QList<OverduePayment> payments = ReadOverduePayments(kProfile, kToday, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(payments.size(), 3);
    // Oldest first; incomes, paid, tomorrow's, transfers, documents without an account and the
    // other profile's are absent.
    EXPECT_EQ(payments.at(0).DOCID, f.oldDollars);
    EXPECT_EQ(payments.at(1).DOCID, f.fourDecimals);
    EXPECT_EQ(payments.at(2).DOCID, f.partlyToday);

    EXPECT_EQ(payments.at(0).ACR, QStringLiteral("USD"));
    EXPECT_EQ(payments.at(0).CSN, QStringLiteral("Szkoła"));
    EXPECT_EQ(payments.at(0).due, pln(12.5));
    EXPECT_EQ(payments.at(0).days, 15);
    // Money arithmetic: the four decimals are kept in the amount due.
    EXPECT_EQ(payments.at(1).due, Money::fromRaw(101234));
    EXPECT_EQ(payments.at(1).days, 1);
    // Partly paid today: 50 - 20 still due, 0 days.
    EXPECT_EQ(payments.at(2).due, pln(30));
    EXPECT_EQ(payments.at(2).days, 0);
    EXPECT_TRUE(prompt.empty());
}

TEST_F(ReminderList_, ItemsAreRestrictionsSeparatorAndPayments)
{
    ScriptedPrompt prompt;
    const ReminderList list = BuildReminderList(kProfile, kToday);
    EXPECT_TRUE(list.restrictionsOk);
    EXPECT_TRUE(list.overdueOk);
    ASSERT_EQ(list.items.size(), 5);

    // The restriction in Reminder's form, measured over May (the calendar month of today), not
    // over Kasomir's budget month April: 430.1234 against 100.
    const QString restriction = list.items.at(0);
    EXPECT_TRUE(restriction.startsWith(QStringLiteral("<:%1:><img src=\"idx:0\">").arg(f.restriction)));
    EXPECT_TRUE(restriction.contains(QStringLiteral("<p align=\"left\"> <1>Kiedy wartość konta <b>Konto</b> jest ")));
    EXPECT_TRUE(restriction.contains(QStringLiteral("<p align=\"left\"> <2>Ostrzegaj mnie następującym komunikatem</2></p>")));
    EXPECT_TRUE(restriction.contains(QStringLiteral("<p align=\"left\"> <b><3>Uważaj na konto</3></b></p>")));
    EXPECT_TRUE(restriction.contains(QStringLiteral("<u><4>Przekroczono 330,12 PLN</4></u>")));
    EXPECT_FALSE(restriction.contains(QStringLiteral("Cudze"))); // the other profile's
    EXPECT_EQ(list.restrictionItems, QStringList{restriction});

    EXPECT_EQ(list.items.at(1), QStringLiteral("<hr>"));
    EXPECT_EQ(list.items.at(2), paymentItem(QStringLiteral("Płatność przelewem"), QStringLiteral("Szkoła"),
                                            QStringLiteral("2024-04-30"), QStringLiteral("12,50 USD"), 15));
    EXPECT_EQ(list.items.at(3), paymentItem(QStringLiteral("Płatność gotówką"), QStringLiteral("Sklep"),
                                            QStringLiteral("2024-05-14"), QStringLiteral("10,12 PLN"), 1));
    EXPECT_EQ(list.items.at(4), paymentItem(QStringLiteral("Płatność gotówką"), QStringLiteral("Sklep"),
                                            QStringLiteral("2024-05-15"), QStringLiteral("30,00 PLN"), 0));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(ReminderList_, TheDayBeforeShowsFewerDaysAndNoTodayExpense)
{
    const ReminderList list = BuildReminderList(kProfile, QDate(2024, 5, 14));
    ASSERT_EQ(list.overdue.size(), 2);
    EXPECT_EQ(list.overdue.at(0).days, 14);
    EXPECT_EQ(list.overdue.at(1).days, 0);
}

TEST_F(ReminderList_, AProfileWithNothingShowsSeparatorAndTheEmptyItem)
{
    ScriptedPrompt prompt;
    const ReminderList list = BuildReminderList(QStringLiteral("Nikt"), kToday);
    EXPECT_TRUE(list.restrictionItems.isEmpty());
    EXPECT_EQ(list.items, (QStringList{QStringLiteral("<hr>"), kEmptyItem}));
    EXPECT_EQ(ReminderEmptyItem(), kEmptyItem);
    // No restriction gives no item and no message.
    EXPECT_TRUE(prompt.empty());
}

TEST_F(ReminderList_, NamesAreShownAsTextNotMarkup)
{
    const int contact = insertContact(kProfile, QStringLiteral("A&B <a href=\"program-open\">x</a>"));
    ASSERT_GT(insertDocument(kProfile, f.konto, contact, QStringLiteral("2024-05-15"), pln(-1), Money(),
                             QStringLiteral("Płatność <i>")), 0);
    const ReminderList list = BuildReminderList(kProfile, kToday);
    ASSERT_EQ(list.items.size(), 6);
    EXPECT_TRUE(list.items.last().contains(
        QStringLiteral("Płatność &lt;i&gt; do A&amp;B &lt;a href=&quot;program-open&quot;&gt;x&lt;/a&gt; dnia 2024-05-15")));
}

TEST_F(ReminderList_, AFailingOverdueStatementAddsNothingAfterTheSeparator)
{
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE Contacts RENAME TO ContactsGone")));
    ScriptedPrompt prompt;
    const ReminderList list = BuildReminderList(kProfile, kToday);
    EXPECT_FALSE(list.overdueOk);
    ASSERT_EQ(list.items.size(), 2);
    EXPECT_EQ(list.items.last(), QStringLiteral("<hr>"));
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Aplikacja nie może wykonać zapytania do bazy danych."));
    EXPECT_FALSE(prompt.lastDetail().isEmpty());
    EXPECT_TRUE(prompt.lastSecondDetail().startsWith(QStringLiteral("SELECT Accounts.ID ACCID")));
}

TEST_F(ReminderList_, AFailingRestrictionStatementKeepsTheRestOfTheList)
{
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE Restricts RENAME TO RestrictsGone")));
    ScriptedPrompt prompt;
    const ReminderList list = BuildReminderList(kProfile, kToday);
    EXPECT_FALSE(list.restrictionsOk);
    ASSERT_EQ(list.items.size(), 4);
    EXPECT_EQ(list.items.first(), QStringLiteral("<hr>"));
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Otworzenie kartoteki ograniczeń jest niemożliwe."));
}

TEST_F(ReminderList_, TheConnectionOnlyReads)
{
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(ConnectReminderDatabase(&error)) << error.toStdString();
    EXPECT_EQ(BuildReminderList(kProfile, kToday).overdue.size(), 3);
    QSqlQuery q(App().db());
    EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM Documents")));
    EXPECT_TRUE(prompt.empty());
}

TEST(ReminderConnection, AMissingDatabaseIsNotCreated)
{
    TempHome home(kProfile, false);
    ASSERT_TRUE(home.ok());
    ScriptedPrompt prompt;
    QString error;
    EXPECT_FALSE(ConnectReminderDatabase(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.databaseFile()));
    EXPECT_FALSE(App().db().isOpen());
    EXPECT_TRUE(prompt.empty()); // the caller shows "Nieprawidłowe połączenie"
    EXPECT_EQ(ReminderConnectionFailureText(error),
              QStringLiteral("Połączenie z danymi użytkownika jest niemożliwe.\n(") + error + u')');
}

TEST(ReminderProfile, FromTheSettingsFileElseAdministrator)
{
    TempHome home(kProfile, false);
    ASSERT_TRUE(home.ok());
    struct Case {
        const char *label;
        QByteArray settings; // empty: no file
        const char *expected;
    };
    const Case cases[] = {
        {"no file", QByteArray(), "Administrator"},
        {"no key", "[database]\nother=1\n", "Administrator"},
        {"empty value", "[database]\nprgmUserProfile=\n", "Administrator"},
        {"a profile", "[database]\r\nprgmUserProfile=Dom Kowalskich\r\n", "Dom Kowalskich"},
        {"Polish letters", "[Database]\nprgmUserProfile=Żółć\n", "Żółć"},
    };
    for (const Case &c : cases) {
        QFile::remove(home.settingsFile());
        if (!c.settings.isEmpty()) {
            ASSERT_TRUE(writeSettings(home, c.settings)) << c.label;
        }
        EXPECT_EQ(ReminderProfileName(), QString::fromUtf8(c.expected)) << c.label;
    }
}

TEST(ReminderProfile, AnUnreadableSettingsFileGivesAdministrator)
{
    TempHome home(kProfile, false);
    ASSERT_TRUE(home.ok());
    // A folder where the file should be cannot be read, by anyone.
    ASSERT_TRUE(QDir().mkpath(home.settingsFile()));
    EXPECT_EQ(ReminderProfileName(), QStringLiteral("Administrator"));
}

TEST(ReminderDays, CalendarDaysWhateverTheTime)
{
    struct Case {
        QDate date;
        QDate today;
        int days;
    };
    const Case cases[] = {
        {{2024, 5, 15}, {2024, 5, 15}, 0},
        {{2024, 5, 14}, {2024, 5, 15}, 1},
        {{2024, 2, 28}, {2024, 3, 1}, 2},   // a leap day between
        {{2023, 12, 31}, {2024, 1, 1}, 1},  // a new year
        {{2024, 3, 30}, {2024, 3, 31}, 1},  // the night the clocks go forward
        {{2024, 10, 26}, {2024, 10, 28}, 2}, // and back
        {{2024, 5, 16}, {2024, 5, 15}, -1},
        {QDate(), {2024, 5, 15}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OverdueDays(c.date, c.today), c.days) << c.date.toString(Qt::ISODate).toStdString();
    // Late in the evening the day is still the same day: only the date of now counts.
    const QDateTime lateEvening(QDate(2024, 5, 15), QTime(23, 50));
    EXPECT_EQ(OverdueDays(QDate(2024, 5, 15), lateEvening.date()), 0);
    EXPECT_EQ(OverdueDays(QDate(2024, 5, 14), lateEvening.date()), 1);
}

TEST(ReminderAnchor, ProgramOpenInAnyLetterCase)
{
    EXPECT_TRUE(IsProgramOpenAnchor(QStringLiteral("program-open")));
    EXPECT_TRUE(IsProgramOpenAnchor(QStringLiteral("Program-OPEN")));
    EXPECT_FALSE(IsProgramOpenAnchor(QStringLiteral("restrict-create")));
    EXPECT_FALSE(IsProgramOpenAnchor(QStringLiteral("program-open ")));
    EXPECT_FALSE(IsProgramOpenAnchor(QString()));
}

TEST(ReminderTexts, Exact)
{
    EXPECT_EQ(ReminderAlreadyRunningText(), QStringLiteral("Przypominacz Kasomir został już uruchomiony."));
    EXPECT_EQ(ReminderCaption(), QStringLiteral("Kasomir"));
    EXPECT_EQ(ReminderCloseNoticeTitle(), QStringLiteral("Informacja"));
    EXPECT_EQ(ReminderCloseNoticeText(),
              QStringLiteral("Po zamknięciu przypomnienia nie będą automatycznie ukazywane. Aby ponownie włączyć "
                             "pokazywanie przypomnień, uruchom program Reminder z katalogu programu."));
    EXPECT_TRUE(ReminderProgramPath().endsWith(QStringLiteral("/reminder")));
    EXPECT_TRUE(KasomirProgramPath().endsWith(QStringLiteral("/kasomir")));
}

TEST(ReminderStart, KasomirIsStartedThroughTheStarter)
{
    int started = 0;
    SetKasomirStarterForTests([&started] {
        ++started;
        return true;
    });
    EXPECT_TRUE(StartKasomir());
    SetKasomirStarterForTests({});
    EXPECT_EQ(started, 1);
}
