// Generation of the schedules' documents when budget months are added.

#include "schedule_rows.h"

#include "common/log_routines.h"
#include "core/planning/schedule_routines.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace schedule_rows;

namespace {

struct GenerationCase {
    const char *title;
    QDate start;
    int kind;
    int count;
    QDate firstMonth; // months added, first days
    QDate lastMonth;
    QStringList expected;
};

void PrintTo(const GenerationCase &c, std::ostream *os) { *os << c.title; }

class ScheduleGenerationTable : public ::testing::TestWithParam<GenerationCase> {};

TEST_P(ScheduleGenerationTable, DocumentDatesOverTheAddedMonths)
{
    TempHome home;
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    ScriptedPrompt prompt;
    const GenerationCase &c = GetParam();
    const int acc = account(QStringLiteral("Konto"));
    schedule(QStringLiteral("Czynsz"), acc, c.start, c.kind, c.count, money("-100"));

    EXPECT_TRUE(addMonths(c.firstMonth, c.lastMonth));
    EXPECT_EQ(documentDates(QStringLiteral("Czynsz")).join(u' ').toStdString(), c.expected.join(u' ').toStdString());
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();
}

const QDate Jan2008(2008, 1, 1);

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScheduleGenerationTable,
    ::testing::Values(
        // The start month itself counts when the schedule starts on its first day: four documents.
        GenerationCase{"monthly from the 1st, 3", QDate(2008, 1, 1), kScheduleMonthly, 3, Jan2008, QDate(2008, 8, 1),
                       {"2008-01-01", "2008-02-01", "2008-03-01", "2008-04-01"}},
        // A start after the 1st: the first document in the following month, three in all.
        GenerationCase{"monthly from the 15th, 3", QDate(2008, 1, 15), kScheduleMonthly, 3, Jan2008,
                       QDate(2008, 8, 1), {"2008-02-15", "2008-03-15", "2008-04-15"}},
        GenerationCase{"monthly without end", QDate(2008, 1, 15), kScheduleMonthly, -1, Jan2008, QDate(2008, 6, 1),
                       {"2008-02-15", "2008-03-15", "2008-04-15", "2008-05-15", "2008-06-15"}},
        GenerationCase{"monthly, count 0 on the 1st", QDate(2008, 3, 1), kScheduleMonthly, 0, Jan2008,
                       QDate(2008, 6, 1), {"2008-03-01"}},
        // Day 31 in February of a leap year and in 30-day months: the month's last day.
        GenerationCase{"monthly on the 31st, leap year", QDate(2008, 1, 31), kScheduleMonthly, 3, Jan2008,
                       QDate(2008, 8, 1), {"2008-02-29", "2008-03-31", "2008-04-30"}},
        GenerationCase{"monthly on the 31st, common year", QDate(2009, 1, 31), kScheduleMonthly, 2,
                       QDate(2009, 1, 1), QDate(2009, 8, 1), {"2009-02-28", "2009-03-31"}},
        GenerationCase{"monthly on the 30th through February", QDate(2009, 1, 30), kScheduleMonthly, -1,
                       QDate(2009, 1, 1), QDate(2009, 4, 1), {"2009-02-28", "2009-03-30", "2009-04-30"}},
        // Yearly: once a year in the start month, the count in years.
        GenerationCase{"yearly from the 1st, 2", QDate(2008, 1, 1), kScheduleYearly, 2, Jan2008, QDate(2012, 12, 1),
                       {"2008-01-01", "2009-01-01", "2010-01-01"}},
        GenerationCase{"yearly from the 15th, 1", QDate(2008, 3, 15), kScheduleYearly, 1, Jan2008,
                       QDate(2012, 12, 1), {"2009-03-15"}},
        GenerationCase{"yearly on 29 February without end", QDate(2008, 2, 29), kScheduleYearly, -1, Jan2008,
                       QDate(2012, 12, 1), {"2009-02-28", "2010-02-28", "2011-02-28", "2012-02-29"}},
        // Any other kind counts days: 60 days from 1 January end on 1 March.
        GenerationCase{"every 90 days, 60", QDate(2008, 1, 1), 90, 60, Jan2008, QDate(2008, 6, 1),
                       {"2008-01-01", "2008-02-01", "2008-03-01"}}));

TEST(ScheduleWindow, EndsByKind)
{
    ScheduleRecord s;
    s.startDate = QDate(2008, 1, 31);
    s.count = 1;
    s.intervalKind = kScheduleMonthly;
    EXPECT_EQ(ScheduleWindowEnd(s), QDate(2008, 2, 29));
    s.intervalKind = kScheduleYearly;
    s.count = 2;
    EXPECT_EQ(ScheduleWindowEnd(s), QDate(2010, 1, 31));
    s.intervalKind = 7;
    s.count = 10;
    EXPECT_EQ(ScheduleWindowEnd(s), QDate(2008, 2, 10));
    // A count past the calendar gives no end: the window never closes.
    s.intervalKind = kScheduleYearly;
    s.count = std::numeric_limits<int>::max();
    EXPECT_FALSE(ScheduleWindowEnd(s).isValid());
    EXPECT_TRUE(IsScheduleDue(s, QDate(2009, 1, 1)));
    s.startDate = QDate();
    EXPECT_FALSE(IsScheduleDue(s, QDate(2009, 1, 1)));
}

TEST(ScheduleWindow, DocumentDayIsClampedIntoTheMonth)
{
    ScheduleRecord s;
    for (const auto &[day, month, expected] :
         {std::tuple{31, QDate(2008, 2, 1), QDate(2008, 2, 29)}, std::tuple{29, QDate(2009, 2, 1), QDate(2009, 2, 28)},
          std::tuple{31, QDate(2008, 4, 1), QDate(2008, 4, 30)}, std::tuple{15, QDate(2008, 4, 1), QDate(2008, 4, 15)},
          std::tuple{0, QDate(2008, 4, 1), QDate(2008, 4, 1)}}) {
        s.day = day;
        EXPECT_EQ(ScheduleDocumentDate(s, month), expected) << day;
    }
}

class ScheduleGenerationRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()) << home.error().toStdString(); }
    TempHome home;
    ScriptedPrompt prompt;
};

TEST_F(ScheduleGenerationRun, DocumentColumns)
{
    const int acc = account(QStringLiteral("Konto"));
    const int cat = category(QStringLiteral("Mieszkanie"));
    const int con = contact(QStringLiteral("Spółdzielnia"));
    // Four decimals in the row: the document keeps two.
    schedule(QStringLiteral("Czynsz"), acc, QDate(2008, 3, 1), kScheduleMonthly, 3, money("-512.3456"), App().profile,
             cat, con, QStringLiteral("za mieszkanie"), 10);

    const ScheduleGeneration g = GenerateScheduleDocuments(QDate(2008, 4, 1));
    ASSERT_TRUE(g.ok);
    ASSERT_EQ(g.created, 1);
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM Documents")));
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.record();
    auto col = [&](const char *name) { return q.value(r.indexOf(QLatin1String(name))); };
    EXPECT_EQ(col("ID").toInt(), g.documentIds.value(0));
    EXPECT_EQ(col("DWN").toString(), QStringLiteral("Test"));
    EXPECT_EQ(col("DAI").toInt(), acc);
    EXPECT_EQ(col("DPI").toInt(), 0);
    EXPECT_EQ(col("DCT").toInt(), cat);
    EXPECT_EQ(col("DNM").toString(), QStringLiteral("Czynsz"));
    EXPECT_EQ(col("DNB").toString(), QString());
    EXPECT_FALSE(col("DNB").isNull());
    EXPECT_EQ(col("DCN").toInt(), con);
    EXPECT_EQ(col("DDT").toString(), QStringLiteral("2008-04-10"));
    EXPECT_EQ(col("DVL").toLongLong(), money("-512.35").raw());
    EXPECT_EQ(col("DPD").toLongLong(), 0);
    EXPECT_EQ(col("DCF").toDouble(), 0.0);
    EXPECT_EQ(col("DPT").toString(), QStringLiteral("Płatność gotówką"));
    EXPECT_EQ(col("DCM").toString(), QStringLiteral("za mieszkanie"));
    EXPECT_FALSE(q.next());
}

TEST_F(ScheduleGenerationRun, FactorsBySign)
{
    const int usd = account(QStringLiteral("Dolary"), QStringLiteral("USD"));
    const int eur = account(QStringLiteral("Euro"), QStringLiteral("EUR")); // no rate row
    const int pln = account(QStringLiteral("Złotówki"));
    rate(QStringLiteral("USD"), money("3.0049"), money("3.1251"));
    const QDate start(2008, 1, 1);
    schedule(QStringLiteral("Wydatek USD"), usd, start, kScheduleMonthly, -1, money("-100"));
    schedule(QStringLiteral("Dochód USD"), usd, start, kScheduleMonthly, -1, money("100"));
    schedule(QStringLiteral("Dochód EUR"), eur, start, kScheduleMonthly, -1, money("100"));
    schedule(QStringLiteral("Wydatek PLN"), pln, start, kScheduleMonthly, -1, money("-100"));
    schedule(QStringLiteral("Zero"), usd, start, kScheduleMonthly, -1, Money());

    ASSERT_TRUE(CreateScheduleDocuments(QDate(2008, 2, 1)));
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DNM, DCF FROM Documents ORDER BY ID")));
    QMap<QString, double> factors;
    while (q.next())
        factors[q.value(0).toString()] = q.value(1).toDouble();
    // Buy price for an expense, sell price for an income, both with their four decimals.
    EXPECT_DOUBLE_EQ(factors.value(QStringLiteral("Wydatek USD"), -1), 3.0049);
    EXPECT_DOUBLE_EQ(factors.value(QStringLiteral("Dochód USD"), -1), 3.1251);
    EXPECT_DOUBLE_EQ(factors.value(QStringLiteral("Dochód EUR"), -1), 0.0);
    EXPECT_DOUBLE_EQ(factors.value(QStringLiteral("Wydatek PLN"), -1), 0.0);
    EXPECT_DOUBLE_EQ(factors.value(QStringLiteral("Zero"), -1), 0.0);
    EXPECT_EQ(factors.size(), 5);
}

TEST_F(ScheduleGenerationRun, SelectsTheProfileAndStartedSchedules)
{
    const int acc = account(QStringLiteral("Konto"));
    const int other = account(QStringLiteral("Konto"), QString(), QStringLiteral("Inny"));
    schedule(QStringLiteral("Mój"), acc, QDate(2008, 1, 1), kScheduleMonthly, -1, money("-1"));
    schedule(QStringLiteral("Cudzy"), other, QDate(2008, 1, 1), kScheduleMonthly, -1, money("-1"),
             QStringLiteral("Inny"));
    schedule(QStringLiteral("Przyszły"), acc, QDate(2008, 2, 2), kScheduleMonthly, -1, money("-1"));

    const ScheduleGeneration g = GenerateScheduleDocuments(QDate(2008, 2, 1));
    EXPECT_TRUE(g.ok);
    EXPECT_EQ(g.created, 1);
    EXPECT_EQ(documentDates(QStringLiteral("Mój")), QStringList{QStringLiteral("2008-02-01")});
    EXPECT_EQ(documentCount(), 1);
    // A day other than the first is taken as its month.
    EXPECT_TRUE(CreateScheduleDocuments(QDate(2008, 3, 17)));
    EXPECT_EQ(documentDates(QStringLiteral("Przyszły")), QStringList{QStringLiteral("2008-03-02")});
}

TEST_F(ScheduleGenerationRun, SkipsSchedulesWithoutAccountAndLogsThem)
{
    ASSERT_TRUE(OpenLogAt(home.path() + QStringLiteral("run.log")));
    const int acc = account(QStringLiteral("Konto"));
    const int gone = schedule(QStringLiteral("Bez konta"), 4711, QDate(2008, 1, 1), kScheduleMonthly, -1, money("-5"));
    schedule(QStringLiteral("Z kontem"), acc, QDate(2008, 1, 1), kScheduleMonthly, -1, money("-5"));

    const ScheduleGeneration g = GenerateScheduleDocuments(QDate(2008, 1, 1));
    CloseLog();
    EXPECT_TRUE(g.ok);
    EXPECT_EQ(g.skipped, QList<int>{gone});
    EXPECT_EQ(g.created, 1);
    EXPECT_TRUE(documentDates(QStringLiteral("Bez konta")).isEmpty());
    EXPECT_TRUE(prompt.empty());
    QFile log(home.path() + QStringLiteral("run.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("schedule %1 (Bez konta) skipped, account 4711 does not exist").arg(gone)))
        << text.toStdString();
}

TEST_F(ScheduleGenerationRun, FailedInsertIsReportedAndTheRunGoesOn)
{
    const int acc = account(QStringLiteral("Konto"));
    schedule(QStringLiteral("Pierwszy"), acc, QDate(2008, 1, 1), kScheduleMonthly, -1, money("-1"));
    const int bad = schedule(QStringLiteral("Zły"), acc, QDate(2008, 1, 1), kScheduleMonthly, -1, money("-2"));
    schedule(QStringLiteral("Ostatni"), acc, QDate(2008, 1, 1), kScheduleMonthly, -1, money("-3"));
    ASSERT_TRUE(TestSql::createRefusal(App().db(), QStringLiteral("refuse"), QStringLiteral("BEFORE INSERT"),
                                       QStringLiteral("Documents"), QStringLiteral("NEW.DNM = 'Zły'"),
                                       QStringLiteral("odmowa")));

    const ScheduleGeneration g = GenerateScheduleDocuments(QDate(2008, 1, 1));
    EXPECT_FALSE(g.ok);
    EXPECT_EQ(g.failed, QList<int>{bad});
    EXPECT_EQ(g.created, 2);
    EXPECT_FALSE(CreateScheduleDocuments(QDate(2008, 2, 1)));
    // What the others inserted is kept: the next month's run sees them committed.
    EXPECT_EQ(documentDates(QStringLiteral("Pierwszy")),
              (QStringList{QStringLiteral("2008-01-01"), QStringLiteral("2008-02-01")}));
    EXPECT_EQ(documentDates(QStringLiteral("Ostatni")).size(), 2);
    EXPECT_TRUE(documentDates(QStringLiteral("Zły")).isEmpty());
    ASSERT_EQ(prompt.infoCount(), 2);
    const ScriptedPrompt::Call call = prompt.calls().first();
    EXPECT_EQ(call.title, QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(call.text, QStringLiteral("Dodanie płatności powtarzanej do listy płatności jest niemożliwe."));
    EXPECT_TRUE(call.detail.contains(QStringLiteral("odmowa"))) << call.detail.toStdString();
    EXPECT_TRUE(call.secondDetail.startsWith(
        QStringLiteral("INSERT INTO Documents (DWN,DAI,DCT,DNM,DNB,DCN,DDT,DVL,DPD,DCF,DPT,DCM) VALUES ('Test',")))
        << call.secondDetail.toStdString();
}

TEST_F(ScheduleGenerationRun, FailedSelectionIsReported)
{
    QSqlQuery t(App().db());
    ASSERT_TRUE(t.exec(QStringLiteral("DROP TABLE Schedules")));
    EXPECT_FALSE(CreateScheduleDocuments(QDate(2008, 1, 1)));
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wystąpił problem wykonywania kwerendy"));
    // The transaction was closed: the connection takes new statements.
    EXPECT_TRUE(App().db().transaction());
    App().db().rollback();
}

} // namespace
