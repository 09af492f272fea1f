// The register window TfrmScheduleSelect and the command binding.

#include "core/planning/schedule_routines.h"
#include "datastore/app_context.h"
#include "datastore/settings_file.h"
#include "gui/planning/html_list_box.h"
#include "gui/planning/schedule_commands.h"
#include "gui/planning/schedule_dialog_hooks.h"
#include "gui/planning/schedule_select.h"
#include "gui/shell/command_map.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ScheduleSelectWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("INSERT INTO Accounts (AWN, ANS, ACR) VALUES (?, 'Konto', 'PLN')"));
        q.addBindValue(App().profile);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        acc = q.lastInsertId().toInt();
    }
    void TearDown() override { ScheduleDialogs() = ScheduleDialogHooks(); }
    int add(const QString &name, const char *value)
    {
        ScheduleRecord s;
        s.name = name;
        s.accountId = acc;
        s.categoryId = 1;
        s.contactId = 1;
        s.startDate = QDate(2008, 5, 12);
        s.value = *Money::fromDecimalText(QString::fromLatin1(value));
        return InsertSchedule(s);
    }
    static QAction *action(QWidget *w, const char *name)
    {
        QAction *a = w->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    static THtmlListBox *list(QWidget *w) { return w->findChild<THtmlListBox *>(QStringLiteral("lsvSchedule")); }
    static void select(TfrmScheduleSelect &w, int row)
    {
        list(&w)->setCurrentRow(row);
        w.lsvScheduleClick();
    }
    TempHome home;
    ScriptedPrompt prompt;
    int acc = 0;
};

TEST_F(ScheduleSelectWindow, EmptyRegister)
{
    TfrmScheduleSelect w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Płatności powtarzane"));
    ASSERT_NE(list(&w), nullptr);
    EXPECT_EQ(list(&w)->items(), QStringList{EmptyScheduleListItem()});
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblHeader"))->text(),
              QStringLiteral("Płatności sortowane według nazwy"));
    for (const char *b : {"btnCreate", "btnModify", "btnDelete"})
        EXPECT_NE(w.findChild<QPushButton *>(QString::fromLatin1(b)), nullptr) << b;
    EXPECT_EQ(w.findChild<QPushButton *>(QStringLiteral("btnCreate"))->text(), QStringLiteral("Utwórz płatność"));
    EXPECT_TRUE(action(&w, "popOrderByName")->isChecked());
    EXPECT_EQ(action(&w, "popOrderByValue")->text(), QStringLiteral("Sortuj według wartości"));
    EXPECT_EQ(action(&w, "mnuDocumentClose")->text(), QStringLiteral("Zamknij"));
    // The empty-list item refers to no schedule: change and delete stay disabled.
    select(w, 0);
    EXPECT_EQ(w.selectedId(), -1);
    for (const char *a : {"mnuModify", "mnuDelete", "popModify", "popDelete"})
        EXPECT_FALSE(action(&w, a)->isEnabled()) << a;
    w.btnModifyClick();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Zaznacz płatność powtarzaną do zmienienia."));
}

TEST_F(ScheduleSelectWindow, SelectionSortAndSettings)
{
    add(QStringLiteral("Zakupy"), "-50");
    const int rent = add(QStringLiteral("Czynsz"), "-900");
    QStringList sounds;
    ScheduleDialogs().playNavigationSound = [&](const QString &s) { sounds << s; };
    {
        TfrmScheduleSelect w;
        ASSERT_EQ(list(&w)->count(), 2);
        EXPECT_EQ(ItemScheduleID(list(&w)->itemText(0)), rent);
        select(w, 0);
        EXPECT_EQ(w.selectedId(), rent);
        EXPECT_EQ(sounds, QStringList{QStringLiteral("Select")});
        for (const char *a : {"mnuModify", "mnuDelete", "popModify", "popDelete"})
            EXPECT_TRUE(action(&w, a)->isEnabled()) << a;

        action(&w, "popOrderByValue")->trigger();
        EXPECT_TRUE(action(&w, "popOrderByValue")->isChecked());
        EXPECT_FALSE(action(&w, "popOrderByName")->isChecked());
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblHeader"))->text(),
                  QStringLiteral("Płatności sortowane według wartości"));
        EXPECT_EQ(ItemScheduleID(list(&w)->itemText(0)), rent); // -900 before -50
        EXPECT_EQ(w.selectedId(), rent);                          // the selection survives the reload
        w.mnuDocumentCloseClick();
    }
    // Closing wrote both keys; the next register opens sorted by value.
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("Sorting"), QStringLiteral("prgmScheduleOrderValue"), false));
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("Sorting"), QStringLiteral("prgmScheduleOrderName"), true));
    TfrmScheduleSelect again;
    EXPECT_TRUE(action(&again, "popOrderByValue")->isChecked());
}

TEST_F(ScheduleSelectWindow, ShortcutsFromTheSettings)
{
    ASSERT_TRUE(WriteSetting(QStringLiteral("Keyboard"), QStringLiteral("prgmShortcutCreate"), QStringLiteral("Ctrl+K")));
    ASSERT_TRUE(WriteSetting(QStringLiteral("Keyboard"), QStringLiteral("prgmShortcutDelete"), QString()));
    TfrmScheduleSelect w;
    EXPECT_EQ(action(&w, "mnuCreate")->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(action(&w, "mnuModify")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(action(&w, "mnuDelete")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
}

TEST_F(ScheduleSelectWindow, ChangeAndDelete)
{
    const int id = add(QStringLiteral("Czynsz"), "-900");
    TfrmScheduleSelect w;
    ScheduleRecord shown;
    w.setOpeners(
        [&](QWidget *, const ScheduleRecord &r) -> std::optional<ScheduleRecord> {
            shown = r;
            ScheduleRecord changed = r;
            changed.name = QStringLiteral("Czynsz za dom");
            changed.startDate = QDate(2008, 7, 31);
            return changed;
        },
        nullptr);
    select(w, 0);
    w.btnModifyClick();
    EXPECT_EQ(shown.id, id);
    EXPECT_EQ(shown.name, QStringLiteral("Czynsz"));
    EXPECT_TRUE(w.changed());
    ScheduleRecord stored;
    ASSERT_TRUE(ReadSchedule(id, stored));
    EXPECT_EQ(stored.name, QStringLiteral("Czynsz za dom"));
    EXPECT_EQ(stored.day, 31);
    EXPECT_TRUE(list(&w)->itemText(0).contains(QStringLiteral("Powtarzane każdego 31 dnia miesiąca")));

    select(w, 0);
    prompt.answer(mrNo);
    w.btnDeleteClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Usuwanie płatności"));
    EXPECT_EQ(list(&w)->count(), 1);
    EXPECT_EQ(w.selectedId(), id);
    prompt.answer(mrYes);
    w.btnDeleteClick();
    EXPECT_EQ(list(&w)->items(), QStringList{EmptyScheduleListItem()});
    EXPECT_EQ(FindScheduleByName(QStringLiteral("Czynsz za dom")), -1);
}

TEST_F(ScheduleSelectWindow, TheEmptyListLinkCreates)
{
    TfrmScheduleSelect w;
    int created = 0;
    w.setOpeners(nullptr, [&](QWidget *) {
        ++created;
        return add(QStringLiteral("Nowa"), "-1") > 0;
    });
    w.resize(480, 420);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    THtmlListBox *box = list(&w);
    // Find the link in the drawn item and click it.
    const QRect rect = box->visualRect(box->model()->index(0, 0));
    QPoint link(-1, -1);
    for (int y = rect.top(); y <= rect.bottom() && link.x() < 0; y += 2)
        for (int x = rect.left(); x <= rect.right(); x += 2)
            if (box->anchorAt(QPoint(x, y)) == QStringLiteral("schedule-create")) {
                link = QPoint(x, y);
                break;
            }
    ASSERT_GE(link.x(), 0);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, link);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(w.changed());
    ASSERT_EQ(box->count(), 1);
    EXPECT_GT(ItemScheduleID(box->itemText(0)), 0);
    // A click elsewhere in an item is no link.
    EXPECT_TRUE(box->anchorAt(QPoint(rect.left() + 1, rect.top() + 1)).isEmpty());
    w.close();
}

TEST_F(ScheduleSelectWindow, EnterCloses)
{
    TfrmScheduleSelect w;
    w.show();
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_FALSE(w.isVisible());
}

TEST(ScheduleCommands, BoundIntoTheCommandMap)
{
    CommandMap::instance().setDefault(QStringLiteral("document-schedule"), [](QObject *) {});
    RegisterScheduleCommands();
    EXPECT_TRUE(CommandMap::instance().has(QStringLiteral("document-schedule")));
    EXPECT_FALSE(CommandMap::instance().isDefault(QStringLiteral("document-schedule")));
    EXPECT_TRUE(CommandMap::instance().has(QStringLiteral("schedule-create")));
    CommandMap::instance().clear();
}

TEST(HtmlListBox, KeysAndDisplay)
{
    EXPECT_EQ(THtmlListBox::displayHtml(QStringLiteral("<:5:><b>x</b>")), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(THtmlListBox::displayHtml(QStringLiteral("<b>x</b>")), QStringLiteral("<b>x</b>"));
    THtmlListBox box;
    box.setItems({QStringLiteral("<:5:><p><b>Czynsz</b></p>"), QStringLiteral("<:-1:><p>Brak</p>")});
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), QStringLiteral("<:5:><p><b>Czynsz</b></p>"));
    EXPECT_EQ(box.item(0)->text(), QStringLiteral("Czynsz"));
    EXPECT_EQ(box.itemText(7), QString());
}

} // namespace
