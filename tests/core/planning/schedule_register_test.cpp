// Schedule rows, the register's list and order, and its change and delete commands.

#include "schedule_rows.h"

#include "core/planning/schedule_register.h"
#include "core/planning/schedule_routines.h"
#include "datastore/settings_file.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace schedule_rows;

namespace {

class ScheduleRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        acc = account(QStringLiteral("Konto"));
        cat = category(QStringLiteral("Dom"));
        con = contact(QStringLiteral("Sklep"));
    }
    ScheduleRecord make(const QString &name, Money value, const QDate &start = QDate(2008, 5, 20))
    {
        ScheduleRecord s;
        s.name = name;
        s.accountId = acc;
        s.categoryId = cat;
        s.contactId = con;
        s.startDate = start;
        s.intervalKind = kScheduleMonthly;
        s.count = 3;
        s.value = value;
        return s;
    }
    TempHome home;
    ScriptedPrompt prompt;
    int acc = 0, cat = 0, con = 0;
};

TEST_F(ScheduleRows, InsertReadUpdateDelete)
{
    ScheduleRecord s = make(QStringLiteral("  Rata 'kredytu'  "), money("-1234.5678"));
    s.comment = QStringLiteral(" bank's ");
    s.day = 3; // the start date's day wins
    const int id = InsertSchedule(s);
    ASSERT_GT(id, 0);

    ScheduleRecord r;
    bool found = false;
    ASSERT_TRUE(ReadSchedule(id, r, &found));
    ASSERT_TRUE(found);
    EXPECT_EQ(r.profile, QStringLiteral("Test"));
    EXPECT_EQ(r.name, QStringLiteral("Rata kredytu"));
    EXPECT_EQ(r.comment, QStringLiteral("banks"));
    EXPECT_EQ(r.accountId, acc);
    EXPECT_EQ(r.categoryId, cat);
    EXPECT_EQ(r.contactId, con);
    EXPECT_EQ(r.startDate, QDate(2008, 5, 20));
    EXPECT_EQ(r.day, 20);
    EXPECT_EQ(r.intervalKind, kScheduleMonthly);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.value, money("-1234.57"));
    EXPECT_EQ(FindScheduleByName(QStringLiteral("Rata kredytu")), id);

    r.startDate = QDate(2008, 7, 31);
    r.intervalKind = kScheduleYearly;
    r.count = kScheduleIndefinite;
    r.value = money("10");
    ASSERT_TRUE(UpdateSchedule(r));
    ScheduleRecord u;
    ASSERT_TRUE(ReadSchedule(id, u, &found));
    EXPECT_EQ(u.day, 31);
    EXPECT_EQ(u.intervalKind, kScheduleYearly);
    EXPECT_EQ(u.count, -1);
    EXPECT_EQ(u.value, money("10"));

    ASSERT_TRUE(DeleteSchedule(id));
    ASSERT_TRUE(ReadSchedule(id, u, &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(FindScheduleByName(QStringLiteral("Rata kredytu")), -1);
    EXPECT_TRUE(prompt.empty());
}

TEST_F(ScheduleRows, DocumentsStayWhenTheScheduleGoes)
{
    const int id = InsertSchedule(make(QStringLiteral("Prąd"), money("-80"), QDate(2008, 1, 1)));
    ASSERT_TRUE(CreateScheduleDocuments(QDate(2008, 1, 1)));
    ASSERT_TRUE(DeleteSchedule(id));
    EXPECT_EQ(documentDates(QStringLiteral("Prąd")), QStringList{QStringLiteral("2008-01-01")});
}

TEST_F(ScheduleRows, FailedStatementsAreReported)
{
    QSqlQuery t(App().db());
    ASSERT_TRUE(t.exec(QStringLiteral("DROP TABLE Schedules")));
    EXPECT_EQ(InsertSchedule(make(QStringLiteral("X"), money("-1"))), -1);
    EXPECT_FALSE(DeleteSchedule(1));
    ASSERT_EQ(prompt.infoCount(), 2);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wystąpił problem wykonywania kwerendy"));
    bool ok = true;
    LoadSchedules(ScheduleOrder::Name, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Odczytanie kartoteki powtarzanych płatności jest niemożliwe. Upewnij "
                                                "się że baza danych nie została zablokowana."));
}

TEST_F(ScheduleRows, ListOrderAndMissingAccounts)
{
    const int usd = account(QStringLiteral("Dolary"), QStringLiteral("USD"));
    InsertSchedule(make(QStringLiteral("Zakupy"), money("-50")));
    InsertSchedule(make(QStringLiteral("Ćwiczenia"), money("-300")));
    InsertSchedule(make(QStringLiteral("Czynsz"), money("-900")));
    ScheduleRecord dollars = make(QStringLiteral("Dywidenda"), money("20"));
    dollars.accountId = usd;
    InsertSchedule(dollars);
    ScheduleRecord orphan = make(QStringLiteral("Bez konta"), money("-1"));
    orphan.accountId = 999;
    InsertSchedule(orphan);
    schedule(QStringLiteral("Cudzy"), acc, QDate(2008, 1, 1), kScheduleMonthly, 1, money("-1"), QStringLiteral("Inny"));

    auto names = [](const QList<ScheduleRecord> &list) {
        QStringList n;
        for (const ScheduleRecord &s : list)
            n << s.name;
        return n.join(u',').toStdString();
    };
    bool ok = false;
    const QList<ScheduleRecord> byName = LoadSchedules(ScheduleOrder::Name, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(names(byName), "Czynsz,Ćwiczenia,Dywidenda,Zakupy");
    EXPECT_EQ(names(LoadSchedules(ScheduleOrder::Value)), "Czynsz,Ćwiczenia,Zakupy,Dywidenda");
    EXPECT_EQ(byName.at(2).currency, QStringLiteral("USD"));
}

TEST(ScheduleItems, TextsOfTheList)
{
    ScheduleRecord s;
    s.id = 12;
    s.name = QStringLiteral("Czynsz <dom>");
    s.day = 10;
    s.value = money("-1234.5");
    EXPECT_EQ(ScheduleItemText(s),
              QStringLiteral("<:12:><p align=\"left\"><img src=\"idx:0\" align=\"middle\"> <b>Czynsz &lt;dom&gt;</b></p>"
                             "<p align=\"left\"> Powtarzane każdego 10 dnia miesiąca</p>"
                             "<p align=\"right\">Wartość: <b>-1\u00a0234,50 PLN</b>  </p>"));
    s.comment = QStringLiteral("co miesiąc");
    s.currency = QStringLiteral("EUR");
    EXPECT_EQ(ScheduleItemText(s),
              QStringLiteral("<:12:><p align=\"left\"><img src=\"idx:0\" align=\"middle\"> <b>Czynsz &lt;dom&gt;</b></p>"
                             "<p align=\"left\"> Powtarzane każdego 10 dnia miesiąca</p>"
                             "<p align=\"left\"> co miesiąc</p>"
                             "<p align=\"right\">Wartość: <b>-1\u00a0234,50 EUR</b>  </p>"));
    EXPECT_EQ(EmptyScheduleListItem(),
              QStringLiteral("<:-1:><p align=\"center\"></p><p align=\"center\"><b>Kartoteka nie zawiera żadnych "
                             "płatności</b></p><p align=\"center\">Kliknij <a href=\"schedule-create\">polecenie</a> aby "
                             "utworzyć nową płatność</p><p align=\"center\"></p>"));
    for (const auto &[text, id] : {std::pair{"<:12:><p>", 12}, std::pair{"<:-1:>", -1}, std::pair{"<:x:>", -1},
                                   std::pair{"12", -1}, std::pair{"<:7", -1}, std::pair{"", -1}})
        EXPECT_EQ(ItemScheduleID(QString::fromUtf8(text)), id) << text;
}

TEST(ScheduleOrderSettings, RadioRule)
{
    struct Case {
        bool hasName, name, hasValue, value;
        ScheduleOrder expected;
    };
    for (const Case &c : {Case{false, false, false, false, ScheduleOrder::Name},
                          Case{true, true, true, false, ScheduleOrder::Name},
                          Case{true, false, true, true, ScheduleOrder::Value},
                          Case{true, false, true, false, ScheduleOrder::Name}, // neither checked
                          Case{false, false, true, true, ScheduleOrder::Value},
                          Case{true, true, true, true, ScheduleOrder::Value},
                          Case{true, false, false, false, ScheduleOrder::Name}})
        EXPECT_EQ(ScheduleOrderFromSettings(c.hasName, c.name, c.hasValue, c.value), c.expected)
            << c.hasName << c.name << c.hasValue << c.value;
    EXPECT_EQ(ScheduleListHeader(ScheduleOrder::Name), QStringLiteral("Płatności sortowane według nazwy"));
    EXPECT_EQ(ScheduleListHeader(ScheduleOrder::Value), QStringLiteral("Płatności sortowane według wartości"));
}

TEST_F(ScheduleRows, RegisterKeepsTheOrderInTheSettingsFile)
{
    ScheduleRegister reg;
    reg.loadOrder();
    EXPECT_EQ(reg.order(), ScheduleOrder::Name);
    ASSERT_TRUE(reg.setOrder(ScheduleOrder::Value));
    ASSERT_TRUE(reg.saveOrder());
    EXPECT_EQ(ReadSetting(QStringLiteral("Sorting"), QStringLiteral("prgmScheduleOrderName")).toInt(), 0);
    EXPECT_NE(ReadSetting(QStringLiteral("Sorting"), QStringLiteral("prgmScheduleOrderValue")).toInt(), 0);
    ScheduleRegister again;
    again.loadOrder();
    EXPECT_EQ(again.order(), ScheduleOrder::Value);
    EXPECT_EQ(again.header(), QStringLiteral("Płatności sortowane według wartości"));
}

TEST_F(ScheduleRows, RegisterItemsChangeAndDelete)
{
    ScheduleRegister reg;
    ASSERT_TRUE(reg.reload());
    ASSERT_EQ(reg.items(), QStringList{EmptyScheduleListItem()});
    const int id = InsertSchedule(make(QStringLiteral("Czynsz"), money("-900")));
    ASSERT_TRUE(reg.reload());
    ASSERT_EQ(reg.items().size(), 1);
    EXPECT_EQ(ItemScheduleID(reg.items().first()), id);

    // No selection and a vanished row.
    ScheduleRecord s;
    EXPECT_FALSE(reg.beginChange(-1, s));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa płatność"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Zaznacz płatność powtarzaną do zmienienia."));
    EXPECT_FALSE(reg.beginChange(id + 100, s));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Odnalezienie zaznaczonej płatności jest niemożliwe."));

    ASSERT_TRUE(reg.beginChange(id, s));
    EXPECT_EQ(s.name, QStringLiteral("Czynsz"));
    ScheduleRecord bad = s;
    bad.startDate = QDate();
    EXPECT_FALSE(reg.saveChange(id, bad));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa data"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Ustalenie początkowej daty płatności powtarzanej jest niemożliwe."));
    s.name = QStringLiteral("Czynsz za dom");
    ASSERT_TRUE(reg.saveChange(id, s));
    EXPECT_TRUE(reg.items().first().contains(QStringLiteral("<b>Czynsz za dom</b>")));

    EXPECT_FALSE(reg.remove(0));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnej płatności powtarzanej do usunięcia."));
    prompt.answer(mrNo);
    EXPECT_FALSE(reg.remove(id));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Usuwanie płatności"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Usunąć zaznaczoną płatność z listy powtarzanych?"));
    EXPECT_EQ(prompt.lastKind(), int(mkQuestion));
    EXPECT_EQ(reg.schedules().size(), 1);
    prompt.answer(mrYes);
    EXPECT_TRUE(reg.remove(id));
    EXPECT_EQ(reg.items(), QStringList{EmptyScheduleListItem()});
}

} // namespace
