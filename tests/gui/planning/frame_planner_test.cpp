// The planner view offscreen: items in their rows, a drag from day 3 to 17, the menu's paid mark,
// and the calendar pop-up behind PickDate.
#include "gui/planning/calendar_widget.h"
#include "gui/planning/frame_planner.h"

#include "core/shell/shell_context.h"
#include "datastore/app_context.h"
#include "gui/pickers/pickers.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

class PlannerView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        App().intervalFirst = QDate(2008, 3, 1);
        App().intervalLast = QDate(2008, 3, 31);
        QSqlQuery q(App().db());
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO Accounts (AWN, ANS, ATI) VALUES ('Dom', 'Konto', 1)")));
        const int account = q.lastInsertId().toInt();
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES ('Dom', 'Sklep')")));
        const int contact = q.lastInsertId().toInt();
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Categories (CWN, CNM) VALUES ('Dom', 'Żywność')")));
        const int category = q.lastInsertId().toInt();
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO Documents (DWN, DAI, DCN, DCT, DNM, DDT, DVL, DPD) VALUES "
                                  "('Dom', %1, %2, %3, 'Gaz', '2008-03-03', -500000, -200000)")
                       .arg(account)
                       .arg(contact)
                       .arg(category)));
        id = q.lastInsertId().toInt();
    }
    void TearDown() override
    {
        App().intervalFirst = QDate();
        App().intervalLast = QDate();
        Pickers() = PickerSeams();
    }
    static QString dateOf(int id)
    {
        QSqlQuery q(App().db());
        q.exec(QStringLiteral("SELECT DDT FROM Documents WHERE ID = %1").arg(id));
        return q.next() ? q.value(0).toString() : QString();
    }

    TempHome home{QStringLiteral("Dom")};
    ScriptedPrompt prompt;
    int id = 0;
};

} // namespace

TEST_F(PlannerView, DragFromDay3To17)
{
    TfraPlanner view;
    view.resize(900, 2000);
    view.show();
    view.RefreshPlanner();
    TPlannerMonth *month = view.month();
    ASSERT_EQ(month->items().size(), 1);
    const QRect item = month->itemRect(0);
    ASSERT_TRUE(item.isValid());
    EXPECT_EQ(month->rowAt(item.center()), 2); // day 3
    QWidget *vp = month->viewport();
    const QPoint target(item.center().x(), 16 * month->rowHeight() + month->rowHeight() / 2);
    QTest::mousePress(vp, Qt::LeftButton, {}, item.center());
    QMouseEvent move(QEvent::MouseMove, target, vp->mapToGlobal(target), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, target);
    EXPECT_EQ(dateOf(id), QStringLiteral("2008-03-17"));
    ASSERT_EQ(month->items().size(), 1);
    EXPECT_EQ(month->items().at(0).day, 17);

    // A drop within its own day changes nothing.
    const QRect moved = month->itemRect(0);
    QTest::mousePress(vp, Qt::LeftButton, {}, moved.center());
    QMouseEvent within(QEvent::MouseMove, moved.center() + QPoint(40, 0), vp->mapToGlobal(moved.center()),
                       Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &within);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, moved.center() + QPoint(40, 0));
    EXPECT_EQ(dateOf(id), QStringLiteral("2008-03-17"));
}

TEST_F(PlannerView, MenuAndPaidToggle)
{
    TfraPlanner view;
    view.RefreshPlanner();
    view.popPlannerPopup();
    auto *toggle = view.menu()->findChild<QAction *>(QStringLiteral("popPlannerToggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isEnabled());
    view.popPlannerModifyClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa płatność"));
    // Select the item, then the menu knows it.
    view.show();
    QTest::mouseClick(view.month()->viewport(), Qt::LeftButton, {}, view.month()->itemRect(0).center());
    view.popPlannerPopup();
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isChecked());
    QTest::mouseClick(view.month()->viewport(), Qt::LeftButton, {}, view.month()->itemRect(0).center());
    view.popPlannerToggleClick();
    EXPECT_EQ(view.month()->items().at(0).track, PlannerRoutines::kExpenseTrack);
}

TEST_F(PlannerView, WeekendsSettingAndHistoryWindow)
{
    Shell().preferences.prgmPlannerShowInactive = false;
    {
        TfraPlanner view;
        auto *weekends = view.menu()->findChild<QAction *>(QStringLiteral("popPlannerShowInactive"));
        weekends->trigger();
        EXPECT_TRUE(Shell().preferences.prgmPlannerShowInactive);
    }
    TfraPlanner again;
    EXPECT_TRUE(again.menu()->findChild<QAction *>(QStringLiteral("popPlannerShowInactive"))->isChecked());
    Shell().preferences.prgmPlannerShowInactive = false;

    TfrmPlannerBrowse browse(QDate(2008, 3, 1), QDate(2008, 3, 31));
    EXPECT_EQ(browse.history().rows.size(), 1);
    EXPECT_EQ(browse.findChild<QLabel *>(QStringLiteral("lblHeader"))->text(),
              QStringLiteral("Historia - płatności sortowane według daty "));
    browse.findChild<QAction *>(QStringLiteral("mnuViewIncomes"))->trigger();
    EXPECT_EQ(browse.history().rows.size(), 0);
}

TEST_F(PlannerView, CalendarPopupBehindPickDate)
{
    InstallPlannerArea();
    QWidget anchor;
    // Click on the 20th: the pop-up closes with that date.
    QTimer::singleShot(0, [] {
        auto *popup = qobject_cast<TfrmCalendarInterface *>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        TVeltaroCalendar *cal = popup->calendar();
        EXPECT_EQ(popup->lblValue()->text().contains(QStringLiteral("2008")), true);
        const int cell = 20 - cal->model().offset();
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->CellRect(cell).center());
    });
    EXPECT_EQ(PickDate(&anchor, QStringLiteral("2008-02-05")), QDate(2008, 2, 20));
    // Closed with "Zamknij": the parsed date.
    QTimer::singleShot(0, [] {
        auto *popup = qobject_cast<TfrmCalendarInterface *>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        popup->reject();
    });
    EXPECT_EQ(PickDate(&anchor, QStringLiteral("2008-02-05")), QDate(2008, 2, 5));
}
