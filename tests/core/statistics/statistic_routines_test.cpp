// The statistics windows' computation on one small profile: buckets, totals and chart points of
// each window over periods and signs.
#include "core/statistics/statistic_routines.h"

#include "common/currency_routines.h"
#include "datastore/app_context.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Statistics;

namespace
{

class StatisticFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        SetDecimalSeparator(u'.');
        for (const char *day : {"2024-01-01", "2024-02-01", "2024-03-01"})
            TestSql::run(QStringLiteral("INSERT INTO Intervals (IWN, IDT) VALUES ('Dom', ?)"),
                         {QString::fromLatin1(day)});
        // Only the fixture's categories.
        TestSql::run(QStringLiteral("DELETE FROM Categories"));
        housing = category(QStringLiteral("Opłaty mieszkaniowe"), QString(), 0);
        city = category(QStringLiteral("Opłaty miejskie"), QString(), 0);
        shopUpper = category(QStringLiteral("SKLEP ŁAN"), QString(), 0);
        shopLower = category(QStringLiteral("Sklep Łan"), QString(), 0);
        food = category(QStringLiteral("Jedzenie"), QString(), 0);
        bread = category(QStringLiteral("Pieczywo"), QStringLiteral("Jedzenie"), 1);
        salary = category(QStringLiteral("Pensja"), QString(), 0);
        category(QStringLiteral("Pusta"), QString(), 0);
        category(QStringLiteral("Obca"), QString(), 0, QStringLiteral("Inny"));

        bank = account(1);
        wallet = account(6);
        krakow = contact(QStringLiteral("Piekarnia"), QStringLiteral(" Kraków "));
        nowhere = contact(QStringLiteral("Urząd"), QString());
        contact(QStringLiteral("Sąsiad"), QStringLiteral("Gdańsk"));
        contact(QStringLiteral("Obcy"), QStringLiteral("Radom"), QStringLiteral("Inny"));

        doc(bank, housing, nowhere, "2024-01-10", -1000000, 0, 0, QStringLiteral("Czynsz"));     // -100
        doc(bank, city, nowhere, "2024-01-11", -500000, 0, 0, QStringLiteral("Podatek"));        // -50
        doc(wallet, shopUpper, krakow, "2024-01-12", -333, -333, 4.5, QStringLiteral("Euro"));   // -0.1498
        doc(wallet, shopLower, krakow, "2024-01-13", -333, -333, 4.5, QStringLiteral("Euro"));   // -0.1498
        doc(bank, bread, krakow, "2024-01-14", -200000, 0, 0, QStringLiteral("Chleb"));          // unpaid -20
        doc(bank, food, krakow, "2024-03-05", -1200000, -1200000, 4.5, QStringLiteral("Obiad")); // -540
        doc(bank, salary, nowhere, "2024-01-02", 50000000, 50000000, 0, QStringLiteral("Pensja")); // +5000
        doc(bank, salary, nowhere, "2024-03-02", 1000000, 400000, 1,
            QStringLiteral("Pensja")); // +100, 40 paid
        // A transfer: no category and no contact.
        doc(bank, -1, -1, "2024-01-20", -3000000, -3000000, 0, QStringLiteral("Przelew"));
        // Tomorrow's paid income does not count in the summary of today.
        doc(wallet, salary, nowhere, "2024-03-10", 70000, 70000, 0, QStringLiteral("Pensja"));
    }

    int category(const QString &name, const QString &parent, int level,
                 const QString &profile = QStringLiteral("Dom"))
    {
        return TestSql::lastId(
            TestSql::run(QStringLiteral("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, ?, ?, ?)"),
                         {profile, name, parent, level}));
    }
    int account(int kind)
    {
        return TestSql::lastId(
            TestSql::run(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS) VALUES (?, 'Dom', ?)"),
                         {kind, QStringLiteral("K%1").arg(kind)}));
    }
    int contact(const QString &name, const QString &town, const QString &profile = QStringLiteral("Dom"))
    {
        return TestSql::lastId(TestSql::run(
            QStringLiteral("INSERT INTO Contacts (CWN, CSN, CCN) VALUES (?, ?, ?)"), {profile, name, town}));
    }
    void doc(int acc, int cat, int con, const char *day, qint64 value, qint64 paid, double factor,
             const QString &name)
    {
        TestSql::run(QStringLiteral("INSERT INTO Documents (DWN, DAI, DCT, DCN, DDT, DVL, DPD, DCF, DNM) "
                                    "VALUES ('Dom', ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {acc, cat, con, QString::fromLatin1(day), value, paid, factor, name});
    }

    StatisticResult run(StatisticKind kind, StatisticPeriod period,
                        StatisticSign sign = StatisticSign::Expenses, const QString &selection = QString())
    {
        StatisticRequest r;
        r.kind = kind;
        r.period = period;
        r.sign = sign;
        r.selection = selection;
        r.today = QDate(2024, 3, 9);
        if (period == StatisticPeriod::Month) {
            r.first = QDate(2024, 1, 1);
            r.last = QDate(2024, 1, 31);
        } else if (period == StatisticPeriod::Range) {
            r.first = QDate(2024, 1, 12);
            r.last = QDate(2024, 3, 31);
        }
        return RecalculateStatistic(App().db(), QStringLiteral("Dom"), r);
    }

    static QStringList lines(const StatisticResult &result)
    {
        QStringList out;
        for (const StatisticPoint &p : result.points)
            out << p.label + QStringLiteral("=") + p.total.toDecimalText(4);
        return out;
    }

    TempHome home{QStringLiteral("Dom")};
    int housing = 0, city = 0, shopUpper = 0, shopLower = 0, food = 0, bread = 0, salary = 0;
    int bank = 0, wallet = 0, krakow = 0, nowhere = 0;
};

} // namespace

TEST(StatisticTextTest, ShortNamesLegendsAndMonths)
{
    SetDecimalSeparator(u'.');
    EXPECT_EQ(ShortCategoryName(QStringLiteral("Opłaty mieszkaniowe")), QStringLiteral("Opłaty mi."));
    EXPECT_EQ(ShortCategoryName(QStringLiteral("Jedzenie")), QStringLiteral("Jedzenie"));
    EXPECT_EQ(ShortCategoryName(QStringLiteral("A b")), QStringLiteral("A b."));
    EXPECT_EQ(TownLabel(QStringLiteral("  ")), QStringLiteral("Nieznana"));
    EXPECT_EQ(TownLabel(QStringLiteral(" Kraków ")), QStringLiteral("Kraków"));
    EXPECT_EQ(PieLegendText(Money::fromRaw(5402996)), QStringLiteral("0.54 tys PLN"));
    EXPECT_EQ(PieLegendText(Money::fromUnits(1234567)), QStringLiteral("1\u00A0234.567 tys PLN"));
    EXPECT_EQ(PieLegendText(Money::fromUnits(5000)), QStringLiteral("5 tys PLN"));
    EXPECT_EQ(ThousandsText(Money::fromRaw(5402996)), QStringLiteral("0.5402996"));
    EXPECT_EQ(ThousandsText(Money::fromRaw(-2996)), QStringLiteral("-0.0002996"));
    EXPECT_EQ(MonthOfEntry(MonthEntryText(QDate(2024, 3, 1))), QDate(2024, 3, 1));
    EXPECT_FALSE(MonthOfEntry(QStringLiteral("2024 Marzecc")).isValid());
}

TEST(StatisticTextTest, SavedDataEscapesLabels)
{
    StatisticPoint p;
    p.towerLabel = QStringLiteral("A & <B> \"C\"");
    p.total = Money::fromRaw(5402996);
    const QString xml = StatisticXml(QStringLiteral("T & \"x\""), {p});
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chart title=\"T &amp; &quot;x&quot;\">")))
        << xml.toStdString();
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<point label=\"A &amp; &lt;B&gt; &quot;C&quot;\" value=\"540.2996\"/>")))
        << xml.toStdString();
}

TEST_F(StatisticFixture, WindowsPeriodsAndSigns)
{
    struct Case {
        StatisticKind kind;
        StatisticPeriod period;
        StatisticSign sign;
        QString selection;
        QStringList expected;
    };
    const QList<Case> cases{
        // Short labels merge ("SKLEP ŁAN" and "Sklep Łan" into "SKLEP ŁA."), each document rounded.
        {StatisticKind::Category,
         StatisticPeriod::Month,
         StatisticSign::Expenses,
         {},
         {"Opłaty mi.=150.0000", "SKLEP ŁA.=0.2996", "Pieczywo=20.0000"}},
        {StatisticKind::Category,
         StatisticPeriod::All,
         StatisticSign::Expenses,
         {},
         {"Opłaty mi.=150.0000", "SKLEP ŁA.=0.2996", "Jedzenie=540.0000", "Pieczywo=20.0000"}},
        {StatisticKind::Category,
         StatisticPeriod::Range,
         StatisticSign::Expenses,
         {},
         {"SKLEP ŁA.=0.2996", "Jedzenie=540.0000", "Pieczywo=20.0000"}},
        {StatisticKind::Category, StatisticPeriod::All, StatisticSign::Incomes, {}, {"Pensja=5107.0000"}},
        {StatisticKind::Company,
         StatisticPeriod::Month,
         StatisticSign::Expenses,
         {},
         {"Piekarnia=20.2996", "Urząd=150.0000"}},
        {StatisticKind::Company, StatisticPeriod::All, StatisticSign::Incomes, {}, {"Urząd=5107.0000"}},
        // The town of " Kraków " is trimmed; a contact without a town counts under "Nieznana".
        {StatisticKind::Location,
         StatisticPeriod::All,
         StatisticSign::Expenses,
         {},
         {"Kraków=560.2996", "Nieznana=150.0000"}},
        // Every month plotted, an empty one at zero; transfers left out by the join.
        {StatisticKind::Month,
         StatisticPeriod::All,
         StatisticSign::Expenses,
         {},
         {"2024-1=5170.2996", "2024-2=0.0000", "2024-3=647.0000"}},
        {StatisticKind::Month,
         StatisticPeriod::All,
         StatisticSign::Expenses,
         QStringLiteral("Jedzenie"),
         {"2024-1=20.0000", "2024-2=0.0000", "2024-3=540.0000"}},
        // Signed per contact.
        {StatisticKind::Contact,
         StatisticPeriod::All,
         StatisticSign::Expenses,
         QStringLiteral("Urząd"),
         {"2024-1=4850.0000", "2024-2=0.0000", "2024-3=107.0000"}},
        // The name window counts transfers too.
        {StatisticKind::Event,
         StatisticPeriod::All,
         StatisticSign::Expenses,
         {},
         {"2024-1=5470.2996", "2024-2=0.0000", "2024-3=647.0000"}},
        {StatisticKind::Event,
         StatisticPeriod::All,
         StatisticSign::Expenses,
         QStringLiteral("Przelew"),
         {"2024-1=300.0000", "2024-2=0.0000", "2024-3=0.0000"}},
        // Paid parts up to today, per account kind.
        {StatisticKind::Summary,
         StatisticPeriod::All,
         StatisticSign::Expenses,
         {},
         {"Budżety domowe=-0.2996", "Rachunki bankowe=4200.0000"}},
    };
    for (const Case &c : cases) {
        const StatisticResult r = run(c.kind, c.period, c.sign, c.selection);
        ASSERT_TRUE(r.ok) << r.details.toStdString();
        EXPECT_EQ(lines(r), c.expected)
            << int(c.kind) << " " << int(c.period) << " " << c.selection.toStdString() << ": "
            << lines(r).join(u',').toStdString();
    }
}

TEST_F(StatisticFixture, PointsLabelsAndSummary)
{
    StatisticResult r = run(StatisticKind::Category, StatisticPeriod::All);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.points.size(), 4);
    EXPECT_TRUE(r.hasPie);
    EXPECT_EQ(r.points[2].towerLabel,
              QStringLiteral("Jedzenie (") + CurrencyToText(Money::fromUnits(540)) + ")");
    EXPECT_DOUBLE_EQ(r.points[2].towerValue(), 540.0);
    EXPECT_DOUBLE_EQ(r.points[2].pieThousands(), 0.54);
    EXPECT_EQ(r.points[2].pieLegend, QStringLiteral("0.54 tys PLN"));

    r = run(StatisticKind::Location, StatisticPeriod::All);
    EXPECT_TRUE(r.points[0].towerInThousands);
    r = run(StatisticKind::Month, StatisticPeriod::All);
    EXPECT_FALSE(r.hasPie);

    r = run(StatisticKind::Summary, StatisticPeriod::All);
    EXPECT_EQ(r.summaryText, QStringLiteral("Aktualne saldo na wszystkich kontach: ") +
                                 CurrencyToText(Money::fromRaw(41997004)));
}

TEST_F(StatisticFixture, ListsAndFailedStatement)
{
    const StatisticList months = LoadStatisticMonths(App().db(), QStringLiteral("Dom"));
    ASSERT_TRUE(months.ok);
    EXPECT_EQ(months.entries, (QStringList{"2024 Styczeń", "2024 Luty", "2024 Marzec"}));
    const StatisticList contacts =
        LoadStatisticSelection(App().db(), QStringLiteral("Dom"), StatisticKind::Contact);
    EXPECT_EQ(contacts.entries.size(), 3);

    TestSql::run(QStringLiteral("ALTER TABLE Contacts RENAME TO ContactsGone"));
    const StatisticResult r = run(StatisticKind::Company, StatisticPeriod::All);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.title, QStringLiteral("Problem kwerendy"));
    EXPECT_FALSE(r.details.isEmpty());
    EXPECT_TRUE(r.statement.contains(QStringLiteral("Contacts")));
    TestSql::run(QStringLiteral("ALTER TABLE ContactsGone RENAME TO Contacts"));
}

TEST_F(StatisticFixture, LabelsEqualIgnoringPolishCaseShareABucket)
{
    const int upper = contact(QStringLiteral("SKLEP ŁAN"), QStringLiteral("Łódź"));
    const int lower = contact(QStringLiteral("Sklep Łan"), QStringLiteral("ŁÓDŹ"));
    doc(bank, food, upper, "2024-02-03", -100000, 0, 0, QStringLiteral("Zakupy"));
    doc(bank, food, lower, "2024-02-04", -50000, 0, 0, QStringLiteral("Zakupy"));
    StatisticRequest r;
    r.kind = StatisticKind::Company;
    r.period = StatisticPeriod::Month;
    r.first = QDate(2024, 2, 1);
    r.last = QDate(2024, 2, 29);
    EXPECT_EQ(lines(RecalculateStatistic(App().db(), QStringLiteral("Dom"), r)),
              QStringList{"SKLEP ŁAN=15.0000"});
    r.kind = StatisticKind::Location;
    EXPECT_EQ(lines(RecalculateStatistic(App().db(), QStringLiteral("Dom"), r)), QStringList{"Łódź=15.0000"});
}
