// The restrictions view open in the main window while the budget month is changed in the status
// bar: it shows the new month's figures at once.
#include "core/planning/restriction_fixture.h"
#include "gui/planning/frame_restrict.h"
#include "gui/planning/restrict_registration.h"
#include "gui/shell/shell_fixture.h"
#include "gui/shell/view_registry.h"

#include <QAction>

namespace
{

class RestrictMonthChange : public ShellTest
{
protected:
    void TearDown() override
    {
        ViewRegistry::instance().remove(QStringLiteral("fraRestrict"));
        ShellTest::TearDown();
    }
};

TEST_F(RestrictMonthChange, OpenViewShowsTheNewMonth)
{
    const restriction_fixture::Fixture f = restriction_fixture::build();
    ASSERT_TRUE(f.ok);
    restriction_fixture::insertRestriction(QStringLiteral("AC"), f.monthly, 1, 500, 30,
                                           QStringLiteral("Bieżące"));
    AddManager(QStringLiteral("Test"));

    RegisterRestrictArea();
    ASSERT_EQ(Start({QStringLiteral("/M"), QStringLiteral("Test")}),
              TfrmDefaultInterface::StartResult::Running);
    Seams().selectMonth = [] {
        App().intervalFirst = QDate(2024, 4, 1);
        App().intervalLast = QDate(2024, 4, 30);
        return true;
    };
    window().EnterProgram();
    ASSERT_TRUE(window().isWorking());
    window().ShowRestrictView();
    auto *view = qobject_cast<TfraRestrict *>(window().view(QStringLiteral("fraRestrict")));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(window().currentView(), view);
    // April: 400 + 220 spent of the 500.
    ASSERT_EQ(view->items().size(), 1);
    EXPECT_TRUE(view->items().first().contains(QStringLiteral("Przekroczono 120,00 PLN")));

    Seams().selectMonth = [] {
        App().intervalFirst = QDate(2024, 5, 1);
        App().intervalLast = QDate(2024, 5, 31);
        return true;
    };
    action("mnuSettingsInterval")->trigger();
    EXPECT_EQ(window().currentView(), view);
    // May: 7 000 + 3.
    ASSERT_EQ(view->items().size(), 1);
    EXPECT_TRUE(view->items().first().contains(QStringLiteral("Przekroczono 6\u00a0503,00 PLN")))
        << view->items().first().toStdString();
}

} // namespace
