#include "core/planning/estimate_fixture.h"

#include "common/currency_routines.h"
#include "core/shell/start_page_routines.h"
#include "datastore/database_routines.h"
#include "support/scripted_prompt.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

using namespace EstimateRoutines;
using namespace estimate_fixture;

namespace
{

const SummaryRow *rowOf(const TdtmBalance &b, const QString &name, const QString &parent = QString())
{
    for (const SummaryRow &r : b.mtbSummary)
        if (r.CategoryName == name && (parent.isNull() || r.CategoryParent == parent))
            return &r;
    return nullptr;
}

TEST_F(EstimateTest, TreeListsEachCategoryFollowedByItsDescendantsInNameOrder)
{
    const EstimatesResult r = year2024();
    ASSERT_TRUE(r.ok);
    QStringList names;
    QList<int> levels;
    for (const SummaryRow &row : r.balance.mtbSummary) {
        names << row.CategoryName;
        levels << row.CategoryLevel;
    }
    EXPECT_EQ(names, QStringList({"Dochody", "Inne", "Pensja", "Łódź", "Bilety", "Wydatki", "Inne",
                                  "Jedzenie", "Owoce", kKino}));
    EXPECT_EQ(levels, QList<int>({0, 1, 1, 0, 1, 0, 1, 1, 2, 1}));
    EXPECT_EQ(rowOf(r.balance, "Owoce")->CategoryParent, "Jedzenie");
    EXPECT_EQ(rowOf(r.balance, "Bilety")->CategoryParentID, rowOf(r.balance, "Łódź")->ID);
    EXPECT_EQ(rowOf(r.balance, "Dochody")->CategoryParentID, -1);
}

// Year and month views over the one fixture: month m of a row's subtree total, estimate and
// running remainder.
struct ViewCase {
    const char *label;
    int months; // 12: the year; 1: June
    const char *name;
    const char *parent; // nullptr: the first row of the name
    int month;
    double actual, estimate, remaining;
};

const ViewCase kViewCases[] = {
    {"sub-subcategory counts in its parents (March)", 12, "Jedzenie", nullptr, 3, -320, 500, 180},
    {"the leaf itself", 12, "Owoce", nullptr, 3, -20, 0, 0},
    {"no estimate: no remainder whatever was spent", 12, "Bilety", nullptr, 3, -40, 0, 0},
    {"overspent June adds a negative remainder to March's", 12, "Jedzenie", nullptr, 6, -700, 600, 80},
    {"running remainder carries to December", 12, "Jedzenie", nullptr, 12, -10, 0, 80},
    {"a month before any estimate", 12, "Jedzenie", nullptr, 1, 0, 0, 0},
    {"parent with own documents", 12, "Dochody", nullptr, 3, 5100, 6000, 900},
    {"incomes in June with both same-name rows", 12, "Dochody", nullptr, 6, 5150, 6000, 1750},
    {"expenses in June", 12, "Wydatki", nullptr, 6, -550, 1000, 1130},
    {"same name under Dochody gets the documents of either", 12, "Inne", "Dochody", 6, 150, 0, 0},
    {"same name under Wydatki gets the documents of either", 12, "Inne", "Wydatki", 6, 150, 0, 0},
    {"Polish top-level name shows its subcategory's total", 12, "Łódź", nullptr, 3, -40, 0, 0},
    {"a date with a time on the last day counts", 12, "Wydatki", nullptr, 12, -10, 0, 1130},
    {"month view: June alone, the remainder restarts", 1, "Jedzenie", nullptr, 6, -700, 600, -100},
    {"month view: incomes", 1, "Dochody", nullptr, 6, 5150, 6000, 850},
};

class EstimateViewTest : public EstimateTest, public ::testing::WithParamInterface<ViewCase>
{
};

TEST_P(EstimateViewTest, Figures)
{
    const ViewCase &c = GetParam();
    const EstimatesResult r = c.months == 12
                                  ? year2024()
                                  : ShowTodayEstimates(App().db(), App().profile,
                                                       request(1, QDate(2024, 6, 1), QDate(2024, 6, 30)));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.notices.isEmpty());
    const SummaryRow *row =
        rowOf(r.balance, QString::fromUtf8(c.name), c.parent ? QString::fromUtf8(c.parent) : QString());
    ASSERT_NE(row, nullptr);
    const std::size_t i = std::size_t(c.month - 1);
    EXPECT_EQ(row->SummaryValue[i], pln(c.actual));
    EXPECT_EQ(row->EstimateValue[i], pln(c.estimate));
    EXPECT_EQ(row->CategoryValue[i], pln(c.remaining));
}

INSTANTIATE_TEST_SUITE_P(Cases, EstimateViewTest, ::testing::ValuesIn(kViewCases),
                         [](const ::testing::TestParamInfo<ViewCase> &info) {
                             return "case" + std::to_string(info.index);
                         });

TEST_F(EstimateTest, SavingsFromDochodyAndWydatki)
{
    const EstimatesResult year = year2024();
    ASSERT_TRUE(year.balance.hasSavings());
    const BalanceRow &b = year.balance.mtbBalance;
    EXPECT_EQ(b.BalancePlanned[2], pln(5000));
    EXPECT_EQ(b.BalancePlannedRunning[1], pln(0));
    EXPECT_EQ(b.BalancePlannedRunning[5], pln(10000));
    EXPECT_EQ(b.BalanceCalculatedRunning[2], pln(4780));
    EXPECT_EQ(b.BalanceCalculatedRunning[5], pln(9380));
    EXPECT_EQ(b.BalanceCalculatedRunning[11], pln(9370));

    const EstimatesResult june =
        ShowTodayEstimates(App().db(), App().profile, request(1, QDate(2024, 6, 1), QDate(2024, 6, 30)));
    EXPECT_EQ(june.balance.shownMonths, QList<int>{6});
    EXPECT_EQ(june.balance.mtbBalance.BalancePlannedRunning[5], pln(5000));
    EXPECT_EQ(june.balance.mtbBalance.BalanceCalculatedRunning[5], pln(4600));
}

TEST_F(EstimateTest, WithoutDochodyOrWydatkiOnlyTheHint)
{
    TestSql::run(QStringLiteral("UPDATE Categories SET CNM = 'Wpływy' WHERE CNM = 'Dochody'"));
    const EstimatesResult r = year2024();
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.balance.hasSavings());
    EXPECT_EQ(r.balance.mtbBalance.BalanceCalculatedRunning[5], Money());
    const QString page = r.page.join(u'\n');
    EXPECT_TRUE(page.contains(QStringLiteral("Program nie utworzył jeszcze kategorii o nazwie \"Dochody\"")));
    EXPECT_FALSE(page.contains(QStringLiteral("summary-row")));
}

TEST_F(EstimateTest, MonthPageEscapesNamesAndEncodesLinks)
{
    QTemporaryDir dir;
    EstimatesRequest req = request(1, QDate(2024, 6, 1), QDate(2024, 6, 30));
    req.pageFile = dir.filePath(QStringLiteral("frame3.htm"));
    const EstimatesResult r = ShowTodayEstimates(App().db(), App().profile, req);
    ASSERT_TRUE(r.ok);
    QFile written(req.pageFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(written.readAll());
    EXPECT_EQ(page, r.page.join(u'\n') + u'\n');

    EXPECT_TRUE(page.contains(QStringLiteral("Kino &quot;&lt;b&gt;&quot; &amp; co")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b>\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"kasomir:estimate=Kino%20%22%3Cb%3E%22%20%26%20co\"")));
    // The start page's link reader gives back the name (Polish letters made plain).
    const StartLink kino =
        ReadStartLink(QUrl(QStringLiteral("kasomir:estimate=Kino%20%22%3Cb%3E%22%20%26%20co")));
    EXPECT_EQ(kino.action, StartLinkAction::Estimate);
    EXPECT_EQ(kino.category, kKino);
    const qsizetype at = page.indexOf(QStringLiteral("kasomir:estimate=%C5%81"));
    ASSERT_GE(at, 0);
    const QString href = page.mid(at, page.indexOf(u'"', at) - at);
    EXPECT_EQ(ReadStartLink(QUrl(href)).category, QStringLiteral("Lodz"));

    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"column3_1\">Szacowana<br>kwota</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<tr class=\"incomes-row\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<tr class=\"expenses-row\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"column4_1\" style=\"\">") +
                              CurrencyToText(pln(-100)) + QStringLiteral("</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"column1_1\"><strong>Dochody</strong></td>")));
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<td class=\"column1_1\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Owoce</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<strong>Rzeczywiste oszczędności</strong>:")));
    // The start page's mode enters the program from its link; the marker itself is gone.
    EXPECT_TRUE(
        page.contains(QStringLiteral("<a href=\"kasomir:default\">Rozpocznij pracę z programem</a>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<!--")));
}

TEST_F(EstimateTest, YearPageWritesWholeNumbersAndNoStartLink)
{
    const EstimatesResult r = year2024();
    const QString page = r.page.join(u'\n');
    EXPECT_TRUE(page.contains(QStringLiteral("width=\"2500\"")));
    EXPECT_TRUE(page.contains(
        QStringLiteral("<td class=\"column2_12\" style=\"background:#ECF5FE\">Bieżące<br/>Styczeń</td>")));
    EXPECT_TRUE(page.contains(
        QStringLiteral("<td class=\"column4_12\" style=\"background:#DFEFFD\">Pozostałe<br/>Luty</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("Faktyczne oszczędności narastajaco")));
    EXPECT_TRUE(
        page.contains(QStringLiteral(">") + EstimateAmountText(pln(9370), 12) + QStringLiteral("</strong>")));
    EXPECT_FALSE(page.contains(QStringLiteral("kasomir:default")));
}

TEST(EstimateAmountText, WholeNumbersHalvesAwayFromZeroGroupedAsMoney)
{
    const QString thousand = CurrencyToText(Money::fromUnits(1000));
    const QChar group = thousand.at(1);
    EXPECT_EQ(EstimateAmountText(Money::fromDouble(2.5), 12), QStringLiteral("3"));
    EXPECT_EQ(EstimateAmountText(Money::fromDouble(-2.5), 12), CurrencyToText(Money::fromUnits(-3)).left(2));
    EXPECT_EQ(EstimateAmountText(Money::fromDouble(2.4999), 12), QStringLiteral("2"));
    EXPECT_EQ(EstimateAmountText(Money::fromDouble(1234567.5), 12),
              QStringLiteral("1") + group + QStringLiteral("234") + group + QStringLiteral("568"));
    EXPECT_EQ(EstimateAmountText(Money::fromDouble(-12.25), 1), CurrencyToText(Money::fromDouble(-12.25)));
}

TEST_F(EstimateTest, SummaryCsvRoundTripAndTheTemporaryFile)
{
    QTemporaryDir dir;
    EstimatesRequest req = request(12, QDate(2024, 1, 1), QDate(2024, 12, 31));
    req.csvFile = dir.filePath(QStringLiteral("ShowTodayEstimates.csv"));
    const EstimatesResult r = ShowTodayEstimates(App().db(), App().profile, req);
    QFile file(req.csvFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    EXPECT_TRUE(
        csv.startsWith("ID,CategoryName,CategoryParent,CategoryParentID,CategoryLevel,CategoryValue1,"));
    EXPECT_TRUE(csv.contains("\"Kino \"\"<b>\"\" & co\",\"Wydatki\""));
    EXPECT_TRUE(csv.contains(",-320.0000,"));
    EXPECT_TRUE(csv.endsWith("\r\n"));
    QList<SummaryRow> back;
    QString error;
    ASSERT_TRUE(SummaryFromCsv(csv, &back, &error)) << error.toStdString();
    ASSERT_EQ(back.size(), r.balance.mtbSummary.size());
    for (int i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].CategoryName, r.balance.mtbSummary[i].CategoryName);
        EXPECT_EQ(back[i].CategoryParentID, r.balance.mtbSummary[i].CategoryParentID);
        EXPECT_EQ(back[i].SummaryValue, r.balance.mtbSummary[i].SummaryValue);
        EXPECT_EQ(back[i].EstimateValue, r.balance.mtbSummary[i].EstimateValue);
    }
    EXPECT_FALSE(SummaryFromCsv("ID,CategoryName\r\n1,\"a\"\r\n", &back, &error));
    EXPECT_EQ(back.size(), r.balance.mtbSummary.size());
}

TEST_F(EstimateTest, FailuresOfTemplateAndCsvFile)
{
    EstimatesRequest req = request(1, QDate(2024, 6, 1), QDate(2024, 6, 30));
    req.templateFile = home.path() + QStringLiteral("missing.htt");
    EstimatesResult r = ShowTodayEstimates(App().db(), App().profile, req);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_EQ(r.notices[0].title, QStringLiteral("Problem ładowania"));
    EXPECT_TRUE(r.notices[0].text.contains(req.templateFile));
    EXPECT_TRUE(r.balance.mtbSummary.isEmpty());

    req = request(1, QDate(2024, 6, 1), QDate(2024, 6, 30));
    req.csvFile = home.path() + QStringLiteral("no/such/folder/ShowTodayEstimates.csv");
    r = ShowTodayEstimates(App().db(), App().profile, req);
    EXPECT_TRUE(r.ok); // the computation goes on
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_EQ(r.notices[0].title, QStringLiteral("Problem zapisu"));
    EXPECT_EQ(r.notices[0].text, QStringLiteral("Zapisanie pliku z danymi bilansu jest niemożliwe"));
    EXPECT_EQ(rowOf(r.balance, "Jedzenie")->CategoryValue[5], pln(-100));
}

TEST_F(EstimateTest, UpgradeBringsTheBudgetIndexAndTheTotalsUseItAlone)
{
    SQLITE_ONLY_TEST(); // an older SQLite file and the plan of its statement
    TestSql::run(QStringLiteral("DROP INDEX idxDocumentsBudget"));
    TestSql::run(QStringLiteral("UPDATE SchemaVersion SET SVN = 4"));
    QString error;
    ASSERT_TRUE(InitializeDatabase(App().connectionName, &error)) << error.toStdString();
    EXPECT_EQ(TestSql::scalar(QStringLiteral("SELECT SVN FROM SchemaVersion")).toInt(), kSchemaVersion);
    EXPECT_EQ(TestSql::scalar(
                  QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'idxDocumentsBudget'"))
                  .toInt(),
              1);
    QSqlQuery plan =
        TestSql::run(QStringLiteral("EXPLAIN QUERY PLAN ") + BudgetTotalsStatement(),
                     {QStringLiteral("Test"), QStringLiteral("2024-01-01"), QStringLiteral("2025-01-01")});
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    EXPECT_TRUE(steps.join(u'|').contains(QStringLiteral("COVERING INDEX idxDocumentsBudget")))
        << steps.join(u'|').toStdString();
}

// ---- The cache ------------------------------------------------------------------------------------

TEST_F(EstimateTest, CacheIgnoresCaseAndPolishMarks)
{
    estimate(QStringLiteral("Lodz"), 70, 80);
    ASSERT_TRUE(LoadEstimates(App().db(), App().profile));
    const QDate march(2024, 3, 1);
    EXPECT_EQ(GetCategoryEstimate(QStringLiteral("JEDZENIE"), march, march.addDays(30)), pln(500));
    EXPECT_EQ(GetCategoryEstimate(QStringLiteral("Łódź"), march, march), pln(70));
    EXPECT_EQ(GetCategoryEstimate(QStringLiteral("Brak"), march, march), Money());
    EXPECT_EQ(GetCategoryEstimate(QStringLiteral("Jedzenie"), QDate(2024, 7, 1), QDate(2024, 7, 31)),
              Money());
    EXPECT_DEBUG_DEATH(GetCategoryEstimate(QStringLiteral("Jedzenie"), march, QDate(2024, 4, 1)),
                       "two months");
}

TEST_F(EstimateTest, CacheKeepsFourDecimalsAndReportsAnUnreadableMonth)
{
    TestSql::run(
        QStringLiteral("INSERT INTO Estimates (EWN, ECN, E01, E03) VALUES ('Test', 'Zła', 1.23456, 7)"));
    // Only a SQLite file can hold a text in a number column; the server refuses it on writing.
    const bool unreadable = !TempHome::onServer();
    if (unreadable)
        TestSql::run(QStringLiteral("UPDATE Estimates SET E02 = 'abc' WHERE ECN = 'Zła'"));
    QList<SupportNotice> notices;
    ASSERT_TRUE(LoadEstimates(App().db(), App().profile, &notices));
    ASSERT_EQ(notices.size(), unreadable ? 1 : 0);
    if (unreadable) {
        EXPECT_EQ(notices[0].title, QStringLiteral("B??d odczytu kategorii"));
        EXPECT_EQ(notices[0].text, QStringLiteral("Odczytanie warto?ci z bazy danych jest niemo?liwe"));
        EXPECT_EQ(notices[0].detail,
                  QStringLiteral("Przypisanie warto?ci dla theEstimate.MonthEstimate[2] jest niemo?liwe"));
    }
    const QDate jan(2024, 1, 1), mar(2024, 3, 1);
    EXPECT_EQ(GetCategoryEstimate(QStringLiteral("zla"), jan, jan), Money::fromRaw(12346));
    EXPECT_EQ(GetCategoryEstimate(QStringLiteral("zla"), mar, mar), pln(7));
}

// ---- The dialog's rules -----------------------------------------------------------------------------

struct ConfirmCase {
    const char *label;
    double planned;
    int zeroMonths; // months 1..zeroMonths are zero, the others 50
    EstimateConfirm expected;
    double january; // after the rule
};
const ConfirmCase kConfirmCases[] = {
    {"all zero: every month gets the planned amount", 300, 12, EstimateConfirm::Close, 300},
    {"all zero with zero planned", 0, 12, EstimateConfirm::Close, 0},
    {"some zero: the question", 300, 5, EstimateConfirm::Ask, 0},
    {"one zero: the question", 300, 1, EstimateConfirm::Ask, 0},
    {"none zero", 300, 0, EstimateConfirm::Close, 50},
};

TEST(EstimateDialogRules, Confirm)
{
    for (const ConfirmCase &c : kConfirmCases) {
        EstimateForm form;
        form.planned = pln(c.planned);
        for (int m = 0; m < 12; ++m)
            form.months[std::size_t(m)] = m < c.zeroMonths ? Money() : pln(50);
        EXPECT_EQ(ConfirmEstimateForm(form), c.expected) << c.label;
        EXPECT_EQ(form.months[0], pln(c.january)) << c.label;
    }
}

TEST(EstimateDialogRules, ApplyEqual)
{
    EstimateForm form;
    form.months[3] = pln(10);
    EXPECT_FALSE(ApplyEqual(form));
    EXPECT_EQ(form.months[3], pln(10));
    form.planned = pln(-45.5);
    EXPECT_TRUE(ApplyEqual(form));
    for (const Money m : form.months)
        EXPECT_EQ(m, pln(-45.5));
}

int estimateRows(const QString &profile = QStringLiteral("Test"))
{
    return TestSql::scalar(QStringLiteral("SELECT COUNT(*) FROM Estimates WHERE EWN = ?"), {profile}).toInt();
}

TEST_F(EstimateTest, LowerCaseNameEditsTheSameRow)
{
    ASSERT_TRUE(LoadEstimates(App().db(), App().profile));
    const int before = estimateRows();
    const bool saved = ModifyCategoryEstimate(
        App().db(), App().profile, QStringLiteral("jedzenie"),
        [](EstimateForm &form) {
            EXPECT_TRUE(form.stored);
            EXPECT_EQ(form.name, QStringLiteral("Jedzenie"));
            EXPECT_EQ(form.months[2], pln(500));
            form.months[2] = pln(450.1234);
            return true;
        },
        [](const SupportNotice &n) { ADD_FAILURE() << n.text.toStdString(); });
    EXPECT_TRUE(saved);
    EXPECT_EQ(estimateRows(), before);
    const QDate march(2024, 3, 1);
    EXPECT_EQ(GetCategoryEstimate(QStringLiteral("Jedzenie"), march, march), pln(450.1234));
    EXPECT_EQ(TestSql::scalar(QStringLiteral("SELECT E03 FROM Estimates WHERE EWN = 'Inny'")).toDouble(),
              1.0);
}

TEST_F(EstimateTest, NewNameAddsOneRowOnlyWhenSaved)
{
    const int before = estimateRows();
    EXPECT_FALSE(ModifyCategoryEstimate(App().db(), App().profile, QStringLiteral("Lodz"),
                                        [](EstimateForm &) { return false; }, {}));
    EXPECT_EQ(estimateRows(), before);
    EXPECT_TRUE(ModifyCategoryEstimate(App().db(), App().profile, QStringLiteral("Lodz"),
                                       [](EstimateForm &form) {
                                           EXPECT_FALSE(form.stored);
                                           form.planned = pln(20);
                                           ApplyEqual(form);
                                           return true;
                                       },
                                       {}));
    EXPECT_EQ(estimateRows(), before + 1);
    EXPECT_EQ(GetCategoryEstimate(QStringLiteral("Łódź"), QDate(2024, 9, 1), QDate(2024, 9, 1)), pln(20));
}

TEST_F(EstimateTest, SaveWritesNothingWhenTheTransactionCannotBegin)
{
    QSqlDatabase second = home.openSecondConnection();
    ASSERT_TRUE(second.isValid());
    QSqlQuery lock(second);
    ASSERT_TRUE(SetBusyTimeout(second, 0));
    ASSERT_TRUE(BeginWriteTransaction(second));
    ASSERT_TRUE(SetBusyTimeout(App().db(), 50));
    EstimateForm form;
    form.name = QStringLiteral("Nowa");
    form.planned = pln(5);
    SupportNotice failure;
    EXPECT_FALSE(SaveEstimateForm(App().db(), App().profile, form, &failure));
    EXPECT_EQ(failure.title, QStringLiteral("Problem zapisywania"));
    lock.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(TestSql::scalar(QStringLiteral("SELECT COUNT(*) FROM Estimates WHERE ECN = 'Nowa'")).toInt(),
              0);
}

} // namespace
