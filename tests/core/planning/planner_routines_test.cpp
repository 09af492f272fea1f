// The planner's items, moves, the paid toggle and the history; the calendar model.
#include "core/planning/calendar_model.h"
#include "core/planning/planner_routines.h"

#include "datastore/app_context.h"
#include "support/temp_home.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace PlannerRoutines;

namespace
{

Money M(const char *text)
{
    return *Money::fromDecimalText(QString::fromLatin1(text));
}

class Planner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        pln = insert(
            QStringLiteral("INSERT INTO Accounts (AWN, ANS, ACR, ATI) VALUES ('Dom', 'Konto', 'PLN', 1)"));
        eur = insert(
            QStringLiteral("INSERT INTO Accounts (AWN, ANS, ACR, ATI) VALUES ('Dom', 'Euro', 'EUR', 1)"));
        contact = insert(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES ('Dom', 'Sklep')"));
        category =
            insert(QStringLiteral("INSERT INTO Categories (CWN, CNM, CLV) VALUES ('Dom', 'Żywność', 2)"));
    }
    static int insert(const QString &sql)
    {
        QSqlQuery q(App().db());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.lastInsertId().toInt();
    }
    int document(const QString &name, const char *date, const char *value, const char *paid, int account = 0,
                 double factor = 0, const QString &profile = QStringLiteral("Dom"))
    {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("INSERT INTO Documents (DWN, DAI, DCN, DCT, DNM, DDT, DVL, DPD, DCF) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant &v : {QVariant(profile), QVariant(account ? account : pln), QVariant(contact),
                                  QVariant(category), QVariant(name), QVariant(QString::fromLatin1(date)),
                                  QVariant(M(value).raw()), QVariant(M(paid).raw()), QVariant(factor)})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.lastInsertId().toInt();
    }
    static QString dateOf(int id)
    {
        QSqlQuery q(App().db());
        q.exec(QStringLiteral("SELECT DDT FROM Documents WHERE ID = %1").arg(id));
        return q.next() ? q.value(0).toString() : QString();
    }
    static Money paidOf(int id)
    {
        QSqlQuery q(App().db());
        q.exec(QStringLiteral("SELECT DPD FROM Documents WHERE ID = %1").arg(id));
        return q.next() ? Money::fromRaw(q.value(0).toLongLong()) : Money();
    }

    TempHome home{QStringLiteral("Dom")};
    int pln = 0, eur = 0, contact = 0, category = 0;
};

} // namespace

TEST_F(Planner, ItemsTrackAndUnderline)
{
    const int partly = document(QStringLiteral("Gaz <b>"), "2008-03-03", "-50", "-20");
    const int paidExpense = document(QStringLiteral("Prąd"), "2008-03-04", "-50", "-50");
    const int income = document(QStringLiteral("Pensja"), "2008-03-10", "80", "80");
    const int overpaid = document(QStringLiteral("Nadpłata"), "2008-03-11", "-50", "-70");
    const int euro = document(QStringLiteral("Hotel"), "2008-03-31", "-100", "0", eur);
    document(QStringLiteral("Kwiecień"), "2008-04-01", "-1", "0");
    document(QStringLiteral("Obcy"), "2008-03-05", "-1", "0", 0, 0, QStringLiteral("Inny"));
    const PlannerResult r = PlannerItems(App().db(), App().profile, QDate(2008, 3, 1), QDate(2008, 3, 31));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.items.size(), 5);
    QHash<int, PlannerItem> byId;
    for (const PlannerItem &i : r.items)
        byId.insert(i.id, i);
    struct Case {
        int id;
        int day;
        QString track;
        bool underline;
    };
    for (const Case &c : {Case{partly, 3, kUnpaidTrack, true}, Case{paidExpense, 4, kExpenseTrack, false},
                          Case{income, 10, kIncomeTrack, false}, Case{overpaid, 11, kUnpaidTrack, false},
                          Case{euro, 31, kUnpaidTrack, true}}) {
        ASSERT_TRUE(byId.contains(c.id)) << c.id;
        EXPECT_EQ(byId.value(c.id).day, c.day) << c.id;
        EXPECT_EQ(byId.value(c.id).track, c.track) << c.id;
        EXPECT_EQ(byId.value(c.id).underline, c.underline) << c.id;
    }
    const QString text = byId.value(partly).text;
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("<:%1:><p align=\"left\">  <u><b>Gaz &lt;b&gt;</b></u></p>").arg(partly)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<u>Wartość: <b>")));
    EXPECT_TRUE(byId.value(euro).text.contains(QStringLiteral("EUR</b>")));
    EXPECT_FALSE(byId.value(paidExpense).text.contains(QStringLiteral("<u>")));
}

TEST_F(Planner, MovesStayInTheDocumentsMonthAndProfile)
{
    const int id = document(QStringLiteral("Gaz"), "2008-03-03", "-50", "0");
    const int foreign =
        document(QStringLiteral("Obcy"), "2008-03-03", "-1", "0", 0, 0, QStringLiteral("Inny"));
    PlannerChange c = MovePlannerDocument(App().db(), App().profile, id, 17);
    EXPECT_EQ(c.status, PlannerStatus::Ok);
    EXPECT_EQ(dateOf(id), QStringLiteral("2008-03-17"));
    EXPECT_EQ(MovePlannerDocument(App().db(), App().profile, id, 17).status, PlannerStatus::Unchanged);
    EXPECT_EQ(MovePlannerDocument(App().db(), App().profile, id, 32).status, PlannerStatus::BadDay);
    EXPECT_EQ(dateOf(id), QStringLiteral("2008-03-17"));
    // Another profile's document and no document at all: refused, nothing changes.
    c = MovePlannerDocument(App().db(), App().profile, foreign, 20);
    EXPECT_EQ(c.status, PlannerStatus::NotFound);
    EXPECT_EQ(c.title, QStringLiteral("Nieprawidłowa płatność"));
    EXPECT_EQ(dateOf(foreign), QStringLiteral("2008-03-03"));
    EXPECT_EQ(MovePlannerDocument(App().db(), App().profile, -1, 20).status, PlannerStatus::NotFound);
}

TEST_F(Planner, ToggleFromAPartialPaymentEndsAtZero)
{
    const int id = document(QStringLiteral("Gaz"), "2008-03-03", "-50", "-20");
    EXPECT_EQ(ToggleDocumentPaid(App().db(), App().profile, id).status, PlannerStatus::Ok);
    EXPECT_EQ(paidOf(id), M("-50"));
    EXPECT_EQ(ToggleDocumentPaid(App().db(), App().profile, id).status, PlannerStatus::Ok);
    EXPECT_EQ(paidOf(id), Money());
    const int foreign =
        document(QStringLiteral("Obcy"), "2008-03-03", "-1", "0", 0, 0, QStringLiteral("Inny"));
    const PlannerChange c = ToggleDocumentPaid(App().db(), App().profile, foreign);
    EXPECT_EQ(c.status, PlannerStatus::NotFound);
    EXPECT_EQ(c.title, QStringLiteral("Problem płatności"));
    EXPECT_EQ(paidOf(foreign), Money());
}

TEST_F(Planner, HistoryTotalsKindsAndOrders)
{
    document(QStringLiteral("B zakupy"), "2008-03-05", "-10", "-10");
    document(QStringLiteral("A hotel"), "2008-03-02", "-100", "-30", eur, 4.5);
    document(QStringLiteral("C pensja"), "2008-03-09", "200", "0", 0, 0.00004); // rounds to 0: factor 1
    const QDate from(2008, 3, 1), to(2008, 3, 31);
    HistoryResult all =
        PlannerHistory(App().db(), App().profile, from, to, HistoryKind::All, HistoryOrder::ByDate);
    ASSERT_TRUE(all.ok) << all.error.toStdString();
    ASSERT_EQ(all.rows.size(), 3);
    EXPECT_EQ(all.rows.at(0).Title, QStringLiteral("A hotel"));
    EXPECT_EQ(all.rows.at(0).Category, QStringLiteral("Żywność"));
    EXPECT_EQ(all.total, M("-260")); // -450 - 10 + 200
    EXPECT_EQ(all.header, QStringLiteral("Historia - płatności sortowane według daty "));
    EXPECT_TRUE(all.summary.startsWith(QStringLiteral("Suma: ")));
    const HistoryResult byValue =
        PlannerHistory(App().db(), App().profile, from, to, HistoryKind::All, HistoryOrder::ByValue);
    // The paid part orders the rows: -30, -10, 0.
    EXPECT_EQ(byValue.rows.at(0).Title, QStringLiteral("A hotel"));
    EXPECT_EQ(byValue.rows.at(2).Title, QStringLiteral("C pensja"));
    const HistoryResult incomes =
        PlannerHistory(App().db(), App().profile, from, to, HistoryKind::Incomes, HistoryOrder::ByName);
    ASSERT_EQ(incomes.rows.size(), 1);
    EXPECT_EQ(incomes.total, M("200"));
    EXPECT_EQ(incomes.header, QStringLiteral("Historia - dochody sortowane według nazwy "));
    EXPECT_EQ(PlannerHistory(App().db(), App().profile, from, to, HistoryKind::Expenses, HistoryOrder::ByName)
                  .rows.size(),
              2);
}

TEST(CalendarModel, GridOfFebruary2008)
{
    TVeltaroCalendarModel m;
    ASSERT_TRUE(m.SetDate(2008, 2, 22));
    EXPECT_EQ(m.firstCell(), 12);
    EXPECT_EQ(m.lastCell(), 40);
    EXPECT_EQ(m.CellText(0), QStringLiteral("Nd"));
    EXPECT_EQ(m.CellText(11), QString());
    EXPECT_EQ(m.CellText(12), QStringLiteral("1"));
    EXPECT_EQ(m.CellText(40), QStringLiteral("29"));
    m.setDaysVisible(false);
    EXPECT_EQ(m.firstCell(), 5);
    EXPECT_EQ(m.lastCell(), 33);
    m.setDaysVisible(true);
    // June 2008 starts on a Sunday.
    ASSERT_TRUE(m.SetDate(2008, 6, 1));
    EXPECT_EQ(m.firstCell(), 7);
}

TEST(CalendarModel, KeysAndMonthSteps)
{
    using Key = TVeltaroCalendarModel::Key;
    TVeltaroCalendarModel m;
    m.SetDate(2008, 2, 22);
    EXPECT_TRUE(m.Step(Key::Down));
    EXPECT_EQ(m.GetDate(), QDate(2008, 2, 29));
    m.SetDate(2008, 2, 23);
    EXPECT_FALSE(m.Step(Key::Down));
    EXPECT_EQ(m.GetDate(), QDate(2008, 2, 23));
    m.SetDate(2008, 2, 1);
    EXPECT_FALSE(m.Step(Key::Left));
    EXPECT_FALSE(m.Step(Key::Home));
    EXPECT_TRUE(m.Step(Key::End));
    EXPECT_EQ(m.GetDate(), QDate(2008, 2, 29));
    EXPECT_FALSE(m.Step(Key::Right));
    EXPECT_TRUE(m.Step(Key::Up));
    EXPECT_EQ(m.GetDate(), QDate(2008, 2, 22));
    m.SetDate(2008, 1, 31);
    m.NextMonth();
    EXPECT_EQ(m.GetDate(), QDate(2008, 2, 29));
    m.SetDate(2008, 12, 31);
    m.NextMonth();
    EXPECT_EQ(m.GetDate(), QDate(2009, 1, 31));
    m.PrevMonth();
    m.PrevMonth();
    EXPECT_EQ(m.GetDate(), QDate(2008, 11, 30));
    EXPECT_FALSE(m.SetDate(2007, 2, 29));
    EXPECT_EQ(m.GetDate(), QDate(2008, 11, 30));
    m.setReadOnly(true);
    EXPECT_FALSE(m.Step(Key::Home));
}

TEST(CalendarModel, WeekdayAndValidityAgreeWithTheCalendar)
{
    for (QDate d(1900, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1))
        ASSERT_EQ(TVeltaroCalendarModel::DayOfWeek(d.year(), d.month(), d.day()), d.dayOfWeek() % 7)
            << d.toString(Qt::ISODate).toStdString();
    for (int y = 1900; y <= 2100; ++y)
        for (int m = 0; m <= 13; ++m)
            for (int day = 0; day <= 32; ++day)
                ASSERT_EQ(TVeltaroCalendarModel::IsValidDate(y, m, day), QDate::isValid(y, m, day))
                    << y << "-" << m << "-" << day;
}
