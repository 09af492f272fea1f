#include "core/planning/restriction_fixture.h"
#include "core/shell/shell_context.h"
#include "gui/common/dialog_driver.h"
#include "gui/planning/frame_restrict.h"
#include "gui/planning/restrict_list_delegate.h"
#include "gui/planning/restrict_registration.h"
#include "gui/report/al_preview.h"
#include "gui/shell/command_map.h"
#include "gui/shell/view_registry.h"
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"

#include "common/axis_ticks.h"
#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <gtest/gtest.h>

using namespace restriction_fixture;

namespace
{

class FrameRestrictTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        f = build();
        ASSERT_TRUE(f.ok);
        saved = Shell().preferences;
        Shell().preferences = Preferences();
    }
    void TearDown() override { Shell().preferences = saved; }
    TempHome home;
    Fixture f;
    Preferences saved;
};

QList<int> ids(const QStringList &items)
{
    QList<int> out;
    for (const QString &item : items)
        out << RestrictionItemID(item);
    return out;
}

} // namespace

TEST_F(FrameRestrictTest, EmptyListAndControls)
{
    TfraRestrict view;
    view.setToday(QDate(2024, 5, 15));
    view.PrepareView();
    EXPECT_EQ(view.objectName(), QStringLiteral("fraRestrict"));
    EXPECT_EQ(view.items(), QStringList{RestrictEmptyListItem()});
    EXPECT_EQ(view.selectedID(), -1);
    EXPECT_EQ(view.headerText(), QStringLiteral("Ograniczenia sortowane według nazwy"));
    EXPECT_EQ(child<QPushButton>(&view, "btnCreate")->text(), QStringLiteral("Utwórz ograniczenie"));
    EXPECT_EQ(child<QPushButton>(&view, "btnModify")->text(), QStringLiteral("Zmień ograniczenie"));
    EXPECT_EQ(child<QPushButton>(&view, "btnDelete")->text(), QStringLiteral("Usuń ograniczenie"));
    EXPECT_EQ(child<QPushButton>(&view, "btnClose")->toolTip(), QStringLiteral("Zamknij"));
    EXPECT_EQ(child<QLabel>(&view, "lblStatistic1")->text(),
              QStringLiteral("Wykorzystanie zaznaczonego ograniczenia:"));
    EXPECT_EQ(child<QLabel>(&view, "lblStatistic2")->text(),
              QStringLiteral("Termometr pokazuje zaawansowanie wykonania lub dopełnienia ograniczenia:"));
    EXPECT_NE(view.findChild<QChartView *>(QStringLiteral("chtRestrict")), nullptr);
    EXPECT_EQ(child<QAction>(&view, "popRestrictModify")->text(), QStringLiteral("Otwórz organiczenie"));
    EXPECT_EQ(child<QAction>(&view, "popRestrictPrint")->text(), QStringLiteral("Drukuj ograniczenia"));
    EXPECT_EQ(child<QAction>(&view, "popRestrictPrint")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(child<QAction>(&view, "popRestrictOrderByName")->isChecked());
    EXPECT_TRUE(child<QAction>(&view, "popRestrictStatistic")->isChecked());
    EXPECT_EQ(child<QAction>(&view, "popRestrictStatistic")->text(), QStringLiteral("Pokazuj analizę"));
    EXPECT_EQ(RestrictItemDisplayHtml(RestrictEmptyListItem()).left(3), QStringLiteral("<p "));

    // Changing or deleting with nothing selected.
    ScriptedPrompt prompt;
    view.btnModifyClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowy limit"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego limitu do modyfikowania."));
    view.btnDeleteClick();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego limitu do usunięcia."));
}

TEST_F(FrameRestrictTest, OrdersSelectionAndChart)
{
    const int b = insertRestriction(QStringLiteral("CT"), f.food, 1, 250, 30, QStringLiteral("Żywność"));
    const int a = insertRestriction(QStringLiteral("AC"), f.monthly, 1, 500, 30, QStringLiteral("Bieżące"));
    const int c = insertRestriction(QStringLiteral("AC"), f.daily, -1, -50, 1, QStringLiteral("Awaria"));
    Shell().preferences.prgmRestrictOrderName = false;
    Shell().preferences.prgmRestrictOrderType = true;
    TfraRestrict view;
    view.setToday(QDate(2024, 5, 15));
    view.RefreshView();
    EXPECT_EQ(view.order(), RestrictOrder::ByType);
    EXPECT_TRUE(child<QAction>(&view, "popRestrictOrderByType")->isChecked());
    EXPECT_EQ(ids(view.items()), (QList<int>{a, c, b}));
    EXPECT_EQ(view.headerText(), QStringLiteral("Ograniczenia sortowane według rodzaju"));

    child<QAction>(&view, "popRestrictOrderByName")->trigger();
    EXPECT_EQ(ids(view.items()), (QList<int>{c, a, b}));
    EXPECT_TRUE(Shell().preferences.prgmRestrictOrderName);
    EXPECT_FALSE(Shell().preferences.prgmRestrictOrderType);
    child<QAction>(&view, "popRestrictOrderByValue")->trigger();
    EXPECT_EQ(ids(view.items()), (QList<int>{c, b, a}));
    EXPECT_EQ(view.headerText(), QStringLiteral("Ograniczenia sortowane według wartości"));
    EXPECT_TRUE(Shell().preferences.prgmRestrictOrderValue);

    // Selecting fills the two bars with the limit and the current value (budget month April).
    ASSERT_TRUE(view.selectID(a));
    EXPECT_EQ(view.selectedID(), a);
    EXPECT_DOUBLE_EQ(view.chartLimit(), 500.0);
    EXPECT_DOUBLE_EQ(view.chartCurrent(), 620.0);
    EXPECT_TRUE(view.chartExceeded()); // 620 passes 500: the bar in the colour of a passed limit
    {
        // The value axis at round ticks, each label once, covering the longer bar.
        auto *axis = qobject_cast<QCategoryAxis *>(
            child<QChartView>(&view, "chtRestrict")->chart()->axes(Qt::Horizontal).value(0));
        ASSERT_NE(axis, nullptr);
        const QStringList labels = axis->categoriesLabels();
        EXPECT_EQ(labels, (QStringList{AxisTickText(0, 200), AxisTickText(200, 200), AxisTickText(400, 200),
                                       AxisTickText(600, 200), AxisTickText(800, 200)}));
        EXPECT_DOUBLE_EQ(axis->max(), 800.0);
    }
    ASSERT_TRUE(view.selectID(b));
    EXPECT_DOUBLE_EQ(view.chartLimit(), 250.0);
    EXPECT_DOUBLE_EQ(view.chartCurrent(), 300.0);
    // The selection survives a rebuild.
    view.RefreshView();
    EXPECT_EQ(view.selectedID(), b);
    // Nothing selected: both bars emptied.
    child<QListWidget>(&view, "lsvRestrict")->clearSelection();
    view.lsvRestrictClick();
    EXPECT_DOUBLE_EQ(view.chartLimit(), 0.0);
    EXPECT_DOUBLE_EQ(view.chartCurrent(), 0.0);
    EXPECT_FALSE(view.chartExceeded());
    auto *axis = qobject_cast<QCategoryAxis *>(
        child<QChartView>(&view, "chtRestrict")->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    const QStringList labels = axis->categoriesLabels(); // the empty chart: no label twice
    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
    EXPECT_GE(labels.size(), 2);
}

TEST_F(FrameRestrictTest, AnalysisPanelFollowsTheEntryAndTheCloseButton)
{
    TfraRestrict view;
    view.show();
    auto *panel = child<QFrame>(&view, "panStatistic");
    auto *heading = child<QFrame>(&view, "panStatisticHeader");
    EXPECT_TRUE(panel->isVisible() && heading->isVisible());
    QTest::mouseClick(child<QPushButton>(&view, "btnClose"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible() || heading->isVisible());
    EXPECT_FALSE(child<QAction>(&view, "popRestrictStatistic")->isChecked());
    EXPECT_FALSE(Shell().preferences.prgmRestrictStatistic);
    child<QAction>(&view, "popRestrictStatistic")->trigger();
    EXPECT_TRUE(panel->isVisible() && heading->isVisible());
    EXPECT_TRUE(Shell().preferences.prgmRestrictStatistic);

    Shell().preferences.prgmRestrictStatistic = false;
    TfraRestrict hidden;
    hidden.show();
    EXPECT_FALSE(hidden.statisticVisible());
    EXPECT_FALSE(child<QFrame>(&hidden, "panStatistic")->isVisible());
}

TEST_F(FrameRestrictTest, ShortcutsFollowTheSettings)
{
    TfraRestrict view;
    EXPECT_EQ(child<QAction>(&view, "popRestrictCreate")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(child<QAction>(&view, "popRestrictModify")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(child<QAction>(&view, "popRestrictDelete")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    Shell().preferences.prgmShortcutCreate = QStringLiteral("Alt+K");
    Shell().preferences.prgmShortcutModify = QStringLiteral("Ctrl+M");
    view.ApplyShortcuts();
    EXPECT_EQ(child<QAction>(&view, "popRestrictCreate")->shortcut(), QKeySequence(QStringLiteral("Alt+K")));
    EXPECT_EQ(child<QAction>(&view, "popRestrictModify")->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));

    // The delete key of the list runs the delete command (nothing selected: the notice).
    ScriptedPrompt prompt;
    view.show();
    auto *list = child<QListWidget>(&view, "lsvRestrict");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego limitu do usunięcia."));
}

TEST_F(FrameRestrictTest, ModifyAndDeleteThroughTheView)
{
    ScriptedPrompt prompt;
    const int id = insertRestriction(QStringLiteral("AC"), f.monthly, 1, 500, 30, QStringLiteral("Stare"));
    TfraRestrict view;
    view.setToday(QDate(2024, 5, 15));
    view.RefreshView();
    ASSERT_TRUE(view.selectID(id));
    WhenModalShown([&](QWidget *d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("TfrmRestrictAccount"));
        EXPECT_EQ(child<QComboBox>(d, "txtRID")->currentText(), QStringLiteral("Miesięczne"));
        EXPECT_EQ(child<QLineEdit>(d, "txtRVL")->text(), QStringLiteral("500.00"));
        child<QLineEdit>(d, "txtRVL")->setText(QStringLiteral("700.1234"));
        child<QLineEdit>(d, "txtRNM")->setText(QStringLiteral("Nowe"));
        QTest::mouseClick(child<QPushButton>(d, "btnConfirm"), Qt::LeftButton);
    });
    view.btnModifyClick();
    const RestrictionRow row = *ReadRestriction(id);
    EXPECT_EQ(row.RNM, QStringLiteral("Nowe"));
    EXPECT_EQ(row.RVL, Money::fromRaw(7001234)); // a changed row keeps four decimals
    EXPECT_TRUE(view.items().first().contains(QStringLiteral("Pozostaje 80,12 PLN")));
    EXPECT_TRUE(prompt.empty());

    prompt.answer(mrYes);
    view.btnDeleteClick();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Usunąć zaznaczone ograniczenie?"));
    EXPECT_FALSE(ReadRestriction(id));
    EXPECT_EQ(view.items(), QStringList{RestrictEmptyListItem()});
}

TEST_F(FrameRestrictTest, EmptyListLinkOpensTheWizard)
{
    TfraRestrict view;
    view.RefreshView();
    bool opened = false;
    WhenModalShown([&](QWidget *w) {
        opened = w->objectName() == QLatin1String("TfrmRestrictCreate");
        QTest::mouseClick(child<QPushButton>(w, "btnCancel"), Qt::LeftButton);
    });
    view.lsvRestrictAnchorClick(QStringLiteral("restrict-create"));
    EXPECT_TRUE(opened);
}

TEST_F(FrameRestrictTest, PrintsTheListToPdf)
{
    insertRestriction(QStringLiteral("AC"), f.monthly, 1, 500, 30, QStringLiteral("Drukowane"));
    TfraRestrict view;
    view.setToday(QDate(2024, 5, 15));
    view.RefreshView();
    const QString pdf = home.path() + QStringLiteral("ograniczenia.pdf");
    ScriptedPrompt prompt;
    ASSERT_TRUE(view.PrintToPdf(pdf));
    EXPECT_TRUE(prompt.empty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    // A file that cannot be written is reported.
    EXPECT_FALSE(view.PrintToPdf(home.path() + QStringLiteral("brak/folderu/x.pdf")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem wydruku"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wydrukowanie dokumentu jest niemożliwe."));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Upewnij się że drukarka jest prawidłowo zainstalowana."));
}

TEST_F(FrameRestrictTest, PrintPreviewOpensAndCloses)
{
    TfraRestrict view;
    view.RefreshView();
    QString name, title, reportTitle;
    bool printOffered = false;
    WhenModalShown([&](QWidget *w) {
        name = w->objectName();
        title = w->windowTitle();
        if (auto *preview = w->findChild<tAlPreview *>(QStringLiteral("rptPreview")))
            reportTitle = preview->Title;
        if (auto *print = w->findChild<QPushButton *>(QStringLiteral("btnPrint")))
            printOffered = !print->isHidden();
        QTest::keyClick(w, Qt::Key_Escape);
        if (w->isVisible())
            w->close();
    });
    view.popRestrictPrintClick();
    EXPECT_EQ(name, QStringLiteral("TfrmPreviewInterface"));
    EXPECT_EQ(title, QStringLiteral("Podgląd wydruku"));
    EXPECT_EQ(reportTitle, QStringLiteral("Ograniczenia - Kasomir"));
    EXPECT_TRUE(printOffered);
}

TEST_F(FrameRestrictTest, RegistrationGivesTheViewAndCommands)
{
    RegisterRestrictArea();
    ASSERT_TRUE(ViewRegistry::instance().has(QStringLiteral("fraRestrict")));
    std::unique_ptr<TViewFrame> frame(
        ViewRegistry::instance().factory(QStringLiteral("fraRestrict"))(nullptr));
    EXPECT_NE(qobject_cast<TfraRestrict *>(frame.get()), nullptr);
    for (const char *name : {"restrict-create", "restrict-modify", "restrict-delete", "restrict-print"})
        EXPECT_TRUE(CommandMap::instance().has(QString::fromLatin1(name))) << name;
    ViewRegistry::instance().remove(QStringLiteral("fraRestrict"));
}
