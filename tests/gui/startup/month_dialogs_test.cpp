#include "core/shell/interval_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/startup/interval_modify.h"
#include "gui/startup/interval_select.h"

#include "modal_script.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

class MonthDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.ok()) << m_home.error().toStdString();
        Seams() = ShellSeams();
        Seams().generateScheduledDocuments = [this](const QDate &day) {
            m_generated << day;
            return true;
        };
        App().intervalFirst = QDate();
        App().intervalLast = QDate();
    }
    void TearDown() override
    {
        Seams() = ShellSeams();
        App().intervalFirst = QDate();
        App().intervalLast = QDate();
    }
    static int CountIntervals()
    {
        QSqlQuery q(App().db());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM Intervals WHERE IWN='Dom'"));
        q.next();
        return q.value(0).toInt();
    }

    TempHome m_home{QStringLiteral("Dom")};
    ScriptedPrompt m_prompt;
    QList<QDate> m_generated;
};

// Types a year into the masked field as a user does.
void TypeYear(QLineEdit *year, const QString &text)
{
    year->selectAll();
    QTest::keyClick(year, Qt::Key_Delete);
    year->setCursorPosition(0);
    QTest::keyClicks(year, text);
}

} // namespace

TEST_F(MonthDialogTest, CreationDialogChecksEveryLimit)
{
    TfrmIntervalModify dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tworzenie miesiąca"));
    QLineEdit *year = dialog.findChild<QLineEdit *>(QStringLiteral("txtYear"));
    QComboBox *month = dialog.findChild<QComboBox *>(QStringLiteral("cboMonth"));
    auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"));
    ASSERT_TRUE(year && month && confirm);
    // Preset to today; the twelve names.
    EXPECT_EQ(year->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(month->currentIndex(), QDate::currentDate().month() - 1);
    ASSERT_EQ(month->count(), 12);
    EXPECT_EQ(month->itemText(0), QStringLiteral("Styczeń"));
    EXPECT_EQ(month->itemText(11), QStringLiteral("Grudzień"));

    month->setCurrentIndex(2);
    struct Case {
        const char *year;
        bool accepted;
    };
    for (const Case &c : {Case{"1900", false}, Case{"2100", false}, Case{"", false}, Case{"20", false},
                          Case{"1901", true}, Case{"2099", true}}) {
        m_prompt.clear();
        TypeYear(year, QString::fromLatin1(c.year));
        confirm->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.year;
        if (!c.accepted) {
            EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje")) << c.year;
            EXPECT_TRUE(
                m_prompt.lastText().startsWith(QStringLiteral("Wprowadź prawidłowy numer roku budżetowego.")))
                << c.year;
        }
        dialog.setResult(0);
    }
    EXPECT_EQ(CountIntervals(), 2);
    EXPECT_EQ(m_generated, (QList<QDate>{QDate(1901, 3, 1), QDate(2099, 3, 1)}));

    // The same month again, and a typed name that is no month.
    m_prompt.clear();
    TypeYear(year, QStringLiteral("2099"));
    confirm->click();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(
        m_prompt.lastText().startsWith(QStringLiteral("Wprowadzany miesiąc został już zarejestrowany.")));
    month->setEditText(QStringLiteral("Marzeć"));
    TypeYear(year, QStringLiteral("2030"));
    confirm->click();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(m_prompt.lastText().startsWith(QStringLiteral("Nieprawidłowa nazwa wybranego miesiąca.")));
    EXPECT_EQ(CountIntervals(), 2);
    EXPECT_EQ(m_generated.size(), 2);
}

TEST_F(MonthDialogTest, ProfileWithoutMonthsOpensTheCreationAtOnce)
{
    TfrmIntervalSelect dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wybór miesiąca"));
    int opened = 0;
    dialog.setCreateMonth([&opened](QWidget *) {
        ++opened;
        return false; // cancelled
    });
    dialog.Prepare();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialog.list()->count(), 0);
    EXPECT_TRUE(dialog.list()->currentText().isEmpty());
    EXPECT_FALSE(dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"))->isEnabled());
}

TEST_F(MonthDialogTest, CreatedMonthIsListedAndPreset)
{
    TfrmIntervalSelect dialog;
    ModalScript script;
    script.expect(QStringLiteral("frmIntervalModify"), [](QWidget *modify) {
        QLineEdit *year = modify->findChild<QLineEdit *>(QStringLiteral("txtYear"));
        TypeYear(year, QStringLiteral("2008"));
        modify->findChild<QComboBox *>(QStringLiteral("cboMonth"))->setCurrentIndex(1);
        modify->findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
    });
    dialog.Prepare(); // the real creation dialog, answered by the script
    EXPECT_TRUE(script.done());
    EXPECT_EQ(dialog.entries(), QStringList{QStringLiteral("2008 Luty")});
    EXPECT_EQ(dialog.list()->currentText(), QStringLiteral("2008 Luty"));
    EXPECT_EQ(m_generated, QList<QDate>{QDate(2008, 2, 1)});
    dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(App().intervalFirst, QDate(2008, 2, 1));
    EXPECT_EQ(App().intervalLast, QDate(2008, 2, 29));
}

TEST_F(MonthDialogTest, TypedMonthMustBeOnTheList)
{
    for (const QDate &day : {QDate(2024, 1, 1), QDate(2024, 2, 1)})
        ASSERT_TRUE(CreateInterval(day));
    TfrmIntervalSelect dialog;
    dialog.setCreateMonth([](QWidget *) {
        ADD_FAILURE() << "no creation expected";
        return false;
    });
    dialog.Prepare();
    EXPECT_EQ(dialog.list()->currentText(), QStringLiteral("2024 Luty"));
    auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"));

    dialog.list()->setEditText(QStringLiteral("2023 Grudzień"));
    confirm->click();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    EXPECT_TRUE(m_prompt.lastText().startsWith(QStringLiteral("Wprowadzony miesiąc jest nieprawidłowy.")));
    EXPECT_FALSE(App().intervalFirst.isValid());

    dialog.list()->setEditText(QStringLiteral("   "));
    EXPECT_FALSE(confirm->isEnabled());

    // Typed from the fourth character on, the list completes it.
    dialog.list()->lineEdit()->clear();
    QTest::keyClicks(dialog.list()->lineEdit(), QStringLiteral("2024 s"));
    EXPECT_EQ(dialog.list()->currentText(), QStringLiteral("2024 Styczeń"));
    confirm->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(App().intervalFirst, QDate(2024, 1, 1));
    EXPECT_EQ(App().intervalLast, QDate(2024, 1, 31));
}

TEST_F(MonthDialogTest, MonthInForceIsPreset)
{
    for (const QDate &day : {QDate(2024, 1, 1), QDate(2024, 2, 1)})
        ASSERT_TRUE(CreateInterval(day));
    SetCurrentInterval(QDate(2024, 1, 1));
    TfrmIntervalSelect dialog;
    dialog.Prepare();
    EXPECT_EQ(dialog.list()->currentText(), QStringLiteral("2024 Styczeń"));
    EXPECT_EQ(dialog.entries().first(), QStringLiteral("2024 Luty"));
}
