// The report gallery and the statistics windows offscreen: targets, refresh triggers, bad input,
// failed statements and the saved chart data.
#include "common/currency_routines.h"
#include "common/string_routines.h"
#include "datastore/app_context.h"
#include "gui/planning/html_list_box.h"
#include "gui/shell/command_map.h"
#include "gui/statistics/frame_report.h"
#include "gui/statistics/statistic_window.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Statistics;

namespace
{

class StatisticGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok());
        SetDecimalSeparator(u'.');
        App().intervalFirst = QDate(2024, 1, 1);
        App().intervalLast = QDate(2024, 1, 31);
        TestSql::run(QStringLiteral("DELETE FROM Categories"));
        TestSql::run(QStringLiteral(
            "INSERT INTO Intervals (IWN, IDT) VALUES ('Dom', '2024-01-01'), ('Dom', '2024-02-01')"));
        const int cat = TestSql::lastId(TestSql::run(QStringLiteral(
            "INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES ('Dom', 'Jedzenie & picie', '', 0)")));
        TestSql::run(
            QStringLiteral("INSERT INTO Documents (DWN, DAI, DCT, DCN, DDT, DVL, DPD, DCF, DNM) VALUES "
                           "('Dom', 1, ?, -1, '2024-01-05', -1200000, 0, 4.5, 'Obiad'), "
                           "('Dom', 1, ?, -1, '2024-02-05', -100000, 0, 0, 'Obiad')"),
            {cat, cat});
    }
    void TearDown() override { StatisticWindowRunner() = nullptr; }

    TempHome home{QStringLiteral("Dom")};
    ScriptedPrompt prompt;
};

} // namespace

TEST_F(StatisticGui, GalleryItemsAndTargets)
{
    TfraReport frame;
    THtmlListBox *list = frame.findChild<THtmlListBox *>(QStringLiteral("lsvReports"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 8);
    EXPECT_EQ(LinkTarget(list->itemText(0)), QStringLiteral("YearlyBudget"));
    EXPECT_EQ(LinkTarget(list->itemText(2)), QStringLiteral("MonthInCategorys"));

    QList<StatisticKind> opened;
    StatisticWindowRunner() = [&opened](TfrmStatistic &w) { opened << w.kind(); };
    const QStringList targets = ReportTargets();
    for (int i = 1; i < targets.size(); ++i)
        EXPECT_TRUE(ShowReport(targets[i].toUpper())) << targets[i].toStdString();
    EXPECT_EQ(opened,
              (QList<StatisticKind>{StatisticKind::Summary, StatisticKind::Category, StatisticKind::Company,
                                    StatisticKind::Location, StatisticKind::Month, StatisticKind::Contact,
                                    StatisticKind::Event}));
    EXPECT_FALSE(ShowReport(QStringLiteral("Nieznany")));

    int budget = 0;
    CommandMap::instance().set(QStringLiteral("budget-balance-global"), [&budget](QObject *) { ++budget; });
    EXPECT_TRUE(ShowReport(QStringLiteral("yearlybudget")));
    QTest::mouseClick(frame.findChild<QPushButton *>(QStringLiteral("btnBudget")), Qt::LeftButton);
    EXPECT_EQ(budget, 2);
    CommandMap::instance().remove(QStringLiteral("budget-balance-global"));
}

TEST_F(StatisticGui, WindowRefreshesOnF5AndKeepsChartsOnBadInput)
{
    TfrmStatisticCategory window;
    window.setSign(StatisticSign::Expenses);
    window.setMonthText(QStringLiteral("2024 Styczeń"));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F5);
    ASSERT_EQ(window.points().size(), 1);
    EXPECT_EQ(window.points()[0].label, QStringLiteral("Jedzenie & ."));
    EXPECT_EQ(window.points()[0].total, Money::fromUnits(540));

    window.findChild<QRadioButton *>(QStringLiteral("chkRange3"))->click();
    ASSERT_EQ(window.points().size(), 1);
    EXPECT_EQ(window.points()[0].total, Money::fromUnits(550));

    // An end date that is no date: the field takes the focus and the charts stay.
    QLineEdit *end = window.findChild<QLineEdit *>(QStringLiteral("txtIEDT"));
    end->setText(QStringLiteral("2005-13-01"));
    window.findChild<QRadioButton *>(QStringLiteral("chkRange2"))->click();
    EXPECT_FALSE(window.RecalculateStatistic());
    EXPECT_TRUE(end->hasFocus() || QApplication::focusWidget() == end);
    EXPECT_EQ(window.points()[0].total, Money::fromUnits(550));

    window.showPie(true);
    EXPECT_TRUE(window.pieVisible());
    EXPECT_FALSE(window.chartPicture().isNull());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("wykres.xml"));
    ASSERT_TRUE(window.SaveChartData(file, nullptr));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("<point label=\"Jedzenie &amp; . (") +
                             CurrencyToText(Money::fromUnits(550)) +
                             QStringLiteral(")\" value=\"550.0000\"/>")))
        << xml.toStdString();
}

TEST_F(StatisticGui, FailedStatementShowsQueryProblemAndKeepsCharts)
{
    TfrmStatisticMonth window;
    ASSERT_TRUE(window.RecalculateStatistic());
    ASSERT_EQ(window.points().size(), 2);
    TestSql::run(QStringLiteral("ALTER TABLE Intervals RENAME TO IntervalsGone"));
    EXPECT_FALSE(window.RecalculateStatistic());
    EXPECT_TRUE(window.statementFailed());
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_TRUE(prompt.lastSecondDetail().contains(QStringLiteral("Intervals")));
    EXPECT_EQ(window.points().size(), 2);

    // Showing a window whose refresh fails reports the report's problem too.
    StatisticWindowRunner() = [](TfrmStatistic &) { ADD_FAILURE() << "the window opened"; };
    EXPECT_FALSE(ShowReport(QStringLiteral("CategoryInMonths")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem raportu"));
    TestSql::run(QStringLiteral("ALTER TABLE IntervalsGone RENAME TO Intervals"));
}

TEST_F(StatisticGui, QuickStatisticCommandsOpenTheWindows)
{
    InstallStatisticsArea();
    QList<StatisticKind> opened;
    QList<bool> expenses;
    StatisticWindowRunner() = [&](TfrmStatistic &w) {
        opened << w.kind();
        expenses << w.findChild<QRadioButton *>(QStringLiteral("chkOutcome"))->isChecked();
    };
    for (const char *name : {"hvrQuickStatistic1", "hvrQuickStatistic2", "hvrQuickStatistic3"})
        EXPECT_TRUE(CommandMap::instance().run(QString::fromLatin1(name)));
    EXPECT_EQ(opened, (QList<StatisticKind>{StatisticKind::Category, StatisticKind::Company,
                                            StatisticKind::Location}));
    EXPECT_EQ(expenses, (QList<bool>{true, true, true}));
}
