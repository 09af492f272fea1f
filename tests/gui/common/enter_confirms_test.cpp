// Enter in the dialogs that confirm on Enter: the control under the key is served first (an open
// drop-down list picks its item, a completer's pop-up takes its choice, a multi-line field gets its
// line break); only then does Enter confirm.
#include "dialog_driver.h"
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include "datastore/app_context.h"
#include "gui/accounts/account_default.h"
#include "gui/accounts/account_paycard.h"
#include "gui/common/dialog_buttons.h"
#include "gui/planning/schedule_create.h"
#include "gui/planning/schedule_dialog_hooks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{

int insertRow(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(App().db());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec());
    return q.lastInsertId().toInt();
}

// Opens the list of `combo`, moves down `steps` items and presses Enter in the list, as the keys
// reach an open list: the pop-up has the keyboard.
void pickWithKeys(QComboBox *combo, int steps)
{
    combo->setFocus();
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    ASSERT_TRUE(list->isVisible());
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}

class EnterConfirms : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()) << home.error().toStdString(); }
    void TearDown() override { ScheduleDialogs() = ScheduleDialogHooks(); }
    TempHome home;
    ScriptedPrompt prompt;
};

TEST_F(EnterConfirms, BankListPicksItsItemAndKeepsTheDialogOpen)
{
    TfrmAccountDefault d;
    d.show();
    child<QLineEdit>(&d, "txtANS")->setText(QStringLiteral("Konto"));
    QComboBox *banks = child<QComboBox>(&d, "cboABN");
    ASSERT_GT(banks->count(), 2);
    pickWithKeys(banks, 2);
    EXPECT_FALSE(banks->view()->isVisible());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(banks->currentText().isEmpty());
    EXPECT_TRUE(prompt.empty());
    // The next Enter, with the list closed, confirms.
    QTest::keyClick(banks->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(EnterConfirms, CardListAnswersNothingWhileOpen)
{
    insertRow(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, ?, ?, 'PLN')"),
              {App().profile, QStringLiteral("Konto")});
    TfrmAccountPaycard d;
    d.show();
    QComboBox *accounts = child<QComboBox>(&d, "cboCAI");
    ASSERT_EQ(accounts->count(), 1);
    prompt.clear();
    pickWithKeys(accounts, 0);
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString(); // no "Niektóre pola…"
    EXPECT_EQ(accounts->currentIndex(), 0);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Closed, Enter confirms: the other required fields are missing.
    QTest::keyClick(accounts, Qt::Key_Return);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
}

TEST_F(EnterConfirms, ScheduleListsPickTheirItems)
{
    insertRow(QStringLiteral("INSERT INTO Accounts (AWN, ANS) VALUES (?, ?)"),
              {App().profile, QStringLiteral("Gotówka")});
    insertRow(QStringLiteral("INSERT INTO Accounts (AWN, ANS) VALUES (?, ?)"),
              {App().profile, QStringLiteral("Konto osobiste")});
    TfrmScheduleCreate d;
    d.show();
    QComboBox *accounts = child<QComboBox>(&d, "txtSAC");
    pickWithKeys(accounts, 1);
    EXPECT_EQ(accounts->currentText(), QStringLiteral("Konto osobiste"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();
    EXPECT_EQ(accounts->count(), 2); // nothing inserted into the list either
    QTest::keyClick(accounts->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje")); // the name is missing
}

// The helper itself: a completer's pop-up and a multi-line field keep their Enter.
TEST_F(EnterConfirms, CompleterAndMultiLineFieldKeepTheirEnter)
{
    QDialog d;
    auto *layout = new QVBoxLayout(&d);
    auto *edit = new QLineEdit(&d);
    auto *completer = new QCompleter(QStringList{QStringLiteral("Alfa"), QStringLiteral("Alfabet")}, edit);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    edit->setCompleter(completer);
    auto *memo = new QPlainTextEdit(&d);
    layout->addWidget(edit);
    layout->addWidget(memo);
    int confirmed = 0;
    ConfirmOnEnter(&d, [&] { ++confirmed; });
    d.show();

    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Al"));
    ASSERT_TRUE(completer->popup()->isVisible());
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    EXPECT_FALSE(completer->popup()->isVisible());
    EXPECT_EQ(confirmed, 0);

    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("a"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("b"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(confirmed, 0);

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(edit, key);
    EXPECT_EQ(confirmed, 2);
    // With Shift or Ctrl held, Enter is not the confirming key.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(confirmed, 2);
}

} // namespace
