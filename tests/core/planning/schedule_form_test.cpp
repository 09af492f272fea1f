// The properties dialog's logic: markers, sign rule, start-date question, confirming.

#include "schedule_rows.h"

#include "core/planning/schedule_form.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

using namespace schedule_rows;

namespace {

class ScheduleFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        acc = account(QStringLiteral("Konto osobiste"));
        cat = category(QStringLiteral("Mieszkanie"));
        con = contact(QStringLiteral("Spółdzielnia"));
        ASSERT_TRUE(form.loadLists());
        form.reset(QDate(2008, 5, 20));
        form.name = QStringLiteral("  Czynsz  ");
        form.account = QStringLiteral("Konto osobiste");
        form.category = QStringLiteral("Mieszkanie");
        form.contact = QStringLiteral("Spółdzielnia");
        form.amount = money("-900");
        form.comment = QStringLiteral("  co miesiąc ");
    }
    TempHome home;
    ScriptedPrompt prompt;
    ScheduleForm form;
    int acc = 0, cat = 0, con = 0;
    const QDate march2008{2008, 3, 1};
};

TEST_F(ScheduleFormTest, PresetsOfANewSchedule)
{
    ScheduleForm f;
    f.reset(QDate(2009, 2, 3));
    EXPECT_EQ(f.startDate, QStringLiteral("2009-02-03"));
    EXPECT_TRUE(f.monthly);
    EXPECT_TRUE(f.limited);
    EXPECT_EQ(f.count, 1);
    EXPECT_TRUE(f.amount.isZero());
    EXPECT_FALSE(f.income);
    const ScheduleMarkers m = f.markers();
    EXPECT_TRUE(m.name && m.account && m.category && m.contact && m.amount);
    EXPECT_FALSE(m.startDate || m.count);
}

TEST_F(ScheduleFormTest, Markers)
{
    EXPECT_FALSE(form.markers().any());
    struct Case {
        const char *title;
        std::function<void(ScheduleForm &)> change;
        bool ScheduleMarkers::*marker;
    };
    const Case cases[] = {
        {"blank name", [](ScheduleForm &f) { f.name = QStringLiteral("   "); }, &ScheduleMarkers::name},
        {"unknown account", [](ScheduleForm &f) { f.account = QStringLiteral("Konto"); }, &ScheduleMarkers::account},
        {"unknown category", [](ScheduleForm &f) { f.category = QString(); }, &ScheduleMarkers::category},
        {"blank contact", [](ScheduleForm &f) { f.contact = QStringLiteral("  "); },
         &ScheduleMarkers::contact},
        {"no date", [](ScheduleForm &f) { f.startDate = QStringLiteral("2008-02-30"); }, &ScheduleMarkers::startDate},
        {"date of the mask, empty", [](ScheduleForm &f) { f.startDate = QStringLiteral("    -  -  "); },
         &ScheduleMarkers::startDate},
        {"date in another form", [](ScheduleForm &f) { f.startDate = QStringLiteral("20.05.2008"); },
         &ScheduleMarkers::startDate},
        {"count 0", [](ScheduleForm &f) { f.count = 0; }, &ScheduleMarkers::count},
        {"count 101", [](ScheduleForm &f) { f.count = 101; }, &ScheduleMarkers::count},
        {"zero amount", [](ScheduleForm &f) { f.amount = Money(); }, &ScheduleMarkers::amount},
    };
    for (const Case &c : cases) {
        ScheduleForm f = form;
        c.change(f);
        const ScheduleMarkers m = f.markers();
        EXPECT_TRUE(m.*c.marker) << c.title;
        EXPECT_EQ(m.name + m.account + m.category + m.contact + m.startDate + m.count + m.amount, 1) << c.title;
    }
    // Names in another letter case are list items; a count of 100 and a free count pass.
    ScheduleForm f = form;
    f.account = QStringLiteral("KONTO OSOBISTE");
    f.contact = QStringLiteral("spółdzielnia");
    f.count = 100;
    EXPECT_FALSE(f.markers().any());
    f.limited = false;
    f.count = 101;
    EXPECT_FALSE(f.markers().any());
}

TEST_F(ScheduleFormTest, SignRule)
{
    form.amount = money("-250");
    form.setIncome(true);
    EXPECT_EQ(form.amount, money("250"));
    form.setIncome(false);
    EXPECT_EQ(form.amount, money("-250"));
    // A typed negative amount with "Dochód" chosen is stored positive once the field is left.
    form.setIncome(true);
    form.amount = money("-40");
    form.applySign();
    EXPECT_EQ(form.amount, money("40"));
    EXPECT_EQ(ApplyScheduleSign(money("7"), false), money("-7"));
    EXPECT_EQ(ApplyScheduleSign(Money(), true), Money());
}

TEST_F(ScheduleFormTest, AmountTextAndCompletion)
{
    EXPECT_EQ(ParseScheduleAmount(QStringLiteral("12,5")), money("12.5"));
    EXPECT_EQ(ParseScheduleAmount(QStringLiteral(" -3.25 ")), money("-3.25"));
    EXPECT_FALSE(ParseScheduleAmount(QStringLiteral("abc")).has_value());
    EXPECT_FALSE(ParseScheduleAmount(QString()).has_value());
    EXPECT_EQ(ScheduleAmountText(money("-1234.5")), QStringLiteral("-1234.50"));
    EXPECT_EQ(ScheduleAmountText(Money()), QStringLiteral("0.00"));

    const QStringList names{QStringLiteral("Konto osobiste"), QStringLiteral("Konto firmowe"), QStringLiteral("Ślimak")};
    EXPECT_EQ(CompleteScheduleName(names, QStringLiteral("Kon")), QString());
    EXPECT_EQ(CompleteScheduleName(names, QStringLiteral("kont")), QStringLiteral("Konto osobiste"));
    EXPECT_EQ(CompleteScheduleName(names, QStringLiteral("Konto f")), QStringLiteral("Konto firmowe"));
    EXPECT_EQ(CompleteScheduleName(names, QStringLiteral("ŚLIM")), QStringLiteral("Ślimak"));
    EXPECT_EQ(CompleteScheduleName(names, QStringLiteral("Bank")), QString());
    EXPECT_TRUE(IsScheduleListItem(names, QStringLiteral("ślimak")));
    EXPECT_FALSE(IsScheduleListItem(names, QStringLiteral("Ślima")));
}

TEST_F(ScheduleFormTest, ConfirmRefusesMarkedFields)
{
    form.count = 101;
    EXPECT_FALSE(form.confirm(march2008));
    ASSERT_EQ(prompt.messageCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Niektóre pola oznaczone symbolem gwiazdki nie zostały poprawnie "
                                                "wypełnione. Wprowadź prawidłowe dane oraz wybierz odpowiednie elementy "
                                                "z list."));
    EXPECT_EQ(prompt.lastKind(), int(mkInformation));
    form.count = 3;
    form.amount = Money();
    EXPECT_FALSE(form.confirm(march2008));
    EXPECT_EQ(prompt.messageCount(), 2);
}

TEST_F(ScheduleFormTest, ConfirmTrimsAndResolves)
{
    form.account = QStringLiteral("konto OSOBISTE"); // letter case of the marker rule
    ASSERT_TRUE(form.confirm(march2008));
    EXPECT_TRUE(prompt.empty()); // 2008-05-20 lies after April: no question
    EXPECT_EQ(form.name, QStringLiteral("Czynsz"));
    EXPECT_EQ(form.comment, QStringLiteral("co miesiąc"));
    EXPECT_EQ(form.accountId, acc);
    EXPECT_EQ(form.categoryId, cat);
    EXPECT_EQ(form.contactId, con);
    const ScheduleRecord r = form.record();
    EXPECT_EQ(r.startDate, QDate(2008, 5, 20));
    EXPECT_EQ(r.day, 20);
    EXPECT_EQ(r.intervalKind, kScheduleMonthly);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.value, money("-900"));
    form.monthly = false;
    form.limited = false;
    EXPECT_EQ(form.record().intervalKind, kScheduleYearly);
    EXPECT_EQ(form.record().count, kScheduleIndefinite);
}

TEST_F(ScheduleFormTest, StartDateQuestion)
{
    struct Case {
        const char *start;
        int answer;
        bool accepted;
        const char *after;
    };
    // The current month is March 2008: the first day that still gets documents is 1 April.
    for (const Case &c : {Case{"2008-03-31", mrYes, true, "2008-04-30"}, Case{"2008-03-31", mrNo, false, "2008-03-31"},
                          Case{"2008-01-15", mrYes, true, "2008-02-15"}, Case{"2008-04-01", mrNo, true, "2008-04-01"}}) {
        ScriptedPrompt p(c.answer);
        ScheduleForm f = form;
        f.startDate = QString::fromLatin1(c.start);
        EXPECT_EQ(f.confirm(march2008), c.accepted) << c.start;
        EXPECT_EQ(f.startDate, QString::fromLatin1(c.after)) << c.start;
        const bool asked = QString::fromLatin1(c.start) < QStringLiteral("2008-04-01");
        EXPECT_EQ(p.messageCount(), asked ? 1 : 0) << c.start;
        if (asked) {
            EXPECT_EQ(p.lastTitle(), QStringLiteral("Nieprawidłowa data"));
            EXPECT_TRUE(p.lastText().startsWith(QStringLiteral(
                "Płatność powtarzana może zostać wprowadzona jedynie z podczas dodawania kolejnych miesięcy "
                "budżetowych.\r\n\r\nCzy chcesz")));
            EXPECT_EQ(p.lastKind(), int(mkQuestion));
        }
        if (c.accepted) {
            EXPECT_EQ(f.record().day, QDate::fromString(QString::fromLatin1(c.after), Qt::ISODate).day());
        }
    }
    // Without a budget month (no month chosen yet) nothing is asked.
    ScriptedPrompt p(mrNo);
    ScheduleForm f = form;
    f.startDate = QStringLiteral("2001-01-01");
    EXPECT_TRUE(f.confirm(QDate()));
    EXPECT_TRUE(p.empty());
}

TEST_F(ScheduleFormTest, ConfirmCreatesATypedContactOnce)
{
    auto contacts = [] {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE (CWN=?) AND (CSN=?)"));
        q.addBindValue(App().profile);
        q.addBindValue(QStringLiteral("Nowa spółdzielnia"));
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    };
    // A contact the profile has not got is not marked, and confirming creates it (trimmed).
    form.contact = QStringLiteral("  Nowa spółdzielnia ");
    EXPECT_FALSE(form.markers().any());
    EXPECT_TRUE(form.confirm(march2008));
    EXPECT_TRUE(prompt.empty());
    EXPECT_EQ(contacts(), 1);
    EXPECT_GT(form.contactId, con);
    EXPECT_TRUE(form.contactNames().contains(QStringLiteral("Nowa spółdzielnia")));
    const int created = form.contactId;
    EXPECT_TRUE(form.confirm(march2008));
    EXPECT_EQ(form.contactId, created);
    EXPECT_EQ(contacts(), 1);
}

TEST_F(ScheduleFormTest, ConfirmRefusedCreatesNoContact)
{
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Accounts")));
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Contacts")));
    form.accountId = 0;
    EXPECT_FALSE(form.confirm(march2008));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Contacts")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(ScheduleFormTest, FillFromAStoredSchedule)
{
    ScheduleRecord s;
    s.name = QStringLiteral("Pensja");
    s.accountId = acc;
    s.categoryId = cat;
    s.contactId = con;
    s.startDate = QDate(2008, 6, 10);
    s.intervalKind = kScheduleYearly;
    s.count = 0;
    s.value = money("5000");
    s.comment = QStringLiteral("netto");
    ScheduleForm f;
    ASSERT_TRUE(f.loadLists());
    f.fill(s);
    EXPECT_EQ(f.account, QStringLiteral("Konto osobiste"));
    EXPECT_EQ(f.category, QStringLiteral("Mieszkanie"));
    EXPECT_EQ(f.contact, QStringLiteral("Spółdzielnia"));
    EXPECT_EQ(f.startDate, QStringLiteral("2008-06-10"));
    EXPECT_FALSE(f.monthly);
    EXPECT_FALSE(f.limited); // a count below 1 shows as without end
    EXPECT_TRUE(f.income);
    s.count = 12;
    s.value = money("-1");
    s.intervalKind = kScheduleMonthly;
    f.fill(s);
    EXPECT_TRUE(f.monthly);
    EXPECT_TRUE(f.limited);
    EXPECT_EQ(f.count, 12);
    EXPECT_FALSE(f.income);
}

TEST(ScheduleHelp, TextsOfTheFields)
{
    EXPECT_EQ(ScheduleFieldHelp(QStringLiteral("txtSED")),
              QStringLiteral("Wprowadź w to pole ilość powtórzeń występowania płatności."));
    EXPECT_TRUE(ScheduleFieldHelp(QStringLiteral("txtSVL")).startsWith(QStringLiteral("Wprowadź wartość związaną")));
    for (const char *name : {"txtSNM", "txtSCM", "txtSAC", "txtSCT", "txtSCN", "txtSSD"})
        EXPECT_FALSE(ScheduleFieldHelp(QString::fromLatin1(name)).isEmpty()) << name;
    EXPECT_TRUE(ScheduleFieldHelp(QStringLiteral("btnConfirm")).isEmpty());
}

} // namespace
