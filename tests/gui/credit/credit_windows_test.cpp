// The loan dialog, the credit wizard, the register and the schedule editor, offscreen.
#include "common/currency_routines.h"
#include "core/credit/credit_routines.h"
#include "datastore/app_context.h"
#include "gui/credit/leasing_create.h"
#include "gui/credit/leasing_modify.h"
#include "gui/credit/leasing_select.h"
#include "gui/credit/loan_direct_modify.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include "gui/planning/html_list_box.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <QTest>
#include <gtest/gtest.h>

namespace
{

template <class T> T *C(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class CreditWindows : public ::testing::Test, protected TestSql
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok());
        const QString p = App().profile;
        run("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF) VALUES (6, ?, 'Portfel', '', 1)", {p});
        run("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF) VALUES (1, ?, 'Rachunek', '', 0)", {p});
        run("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, 'Kredyty', '', 0)", {p});
        run("INSERT INTO Contacts (CWN, CSN) VALUES (?, 'Bank')", {p});
    }
    int documents() { return scalar("SELECT COUNT(*) FROM Documents").toInt(); }

    TempHome home;
    ScriptedPrompt prompt;
};

TEST_F(CreditWindows, WizardRefusesEachStepUntilFilledThenSaves)
{
    TfrmLeasingCreate w;
    QWidget *ui = &w;
    EXPECT_EQ(w.step(), 1);
    EXPECT_FALSE(C<QPushButton>(ui, "btnBack")->isEnabled());
    C<QPushButton>(ui, "btnNext")->click();
    ASSERT_EQ(w.step(), 2);
    EXPECT_FALSE(C<QLabel>(ui, "mrkName")->isHidden());
    C<QPushButton>(ui, "btnNext")->click();
    EXPECT_EQ(w.step(), 2);
    ASSERT_FALSE(prompt.calls().isEmpty());
    EXPECT_EQ(prompt.calls().last().title, QStringLiteral("Nieprawidłowe informacje"));
    QTest::keyClicks(C<QLineEdit>(ui, "txtName"), QStringLiteral("Auto"));
    C<QComboBox>(ui, "txtLender")->setEditText(QStringLiteral("Bank"));
    C<QComboBox>(ui, "txtCategory")->setEditText(QStringLiteral("Kredyty"));
    C<QComboBox>(ui, "txtAccount")->setEditText(QStringLiteral("Rachunek"));
    EXPECT_TRUE(C<QLabel>(ui, "mrkName")->isHidden());
    C<QPushButton>(ui, "btnNext")->click();
    ASSERT_EQ(w.step(), 3);
    C<QRadioButton>(ui, "chkSingle")->setChecked(true);
    EXPECT_TRUE(C<QRadioButton>(ui, "chkEqual")->isHidden());
    C<QRadioButton>(ui, "chkInstallments")->setChecked(true);
    C<QRadioButton>(ui, "chkEqual")->setChecked(true);
    C<QPushButton>(ui, "btnNext")->click();
    ASSERT_EQ(w.step(), 4);
    C<QLineEdit>(ui, "txtAmount")->setText(QStringLiteral("12000"));
    C<QDoubleSpinBox>(ui, "txtRate")->setValue(12);
    C<QPushButton>(ui, "btnNext")->click();
    ASSERT_EQ(w.step(), 5);
    C<QSpinBox>(ui, "txtMonths")->setValue(10);
    C<QComboBox>(ui, "txtInterval")->setCurrentText(QStringLiteral("kwartał"));
    C<QPushButton>(ui, "btnNext")->click();
    EXPECT_EQ(w.step(), 5);
    EXPECT_EQ(prompt.calls().last().text,
              QStringLiteral("Częstotliwość spłat kredytu powinna być wielokrotnością okresu kredytowania."));
    C<QSpinBox>(ui, "txtMonths")->setValue(12);
    C<QLineEdit>(ui, "txtStartDate")->setText(QStringLiteral("2008-01-15"));
    C<QPushButton>(ui, "btnNext")->click();
    ASSERT_EQ(w.step(), 6);
    EXPECT_EQ(C<QPushButton>(ui, "btnNext")->text(), QStringLiteral("Zakończ"));
    ASSERT_EQ(C<QTableWidget>(ui, "tblSchedule")->rowCount(), 4);
    EXPECT_EQ(C<QTableWidget>(ui, "tblSchedule")->item(0, 1)->text(), QStringLiteral("2008-04-15"));
    EXPECT_EQ(C<QTableWidget>(ui, "tblSchedule")->item(0, 2)->text(),
              CurrencyToText(*Money::fromDecimalText(QStringLiteral("3228.3245")), QStringLiteral("PLN")));
    C<QPushButton>(ui, "btnChart")->click();
    EXPECT_EQ(C<QStackedWidget>(ui, "stkSummary")->currentIndex(), 1);
    C<QPushButton>(ui, "btnBack")->click();
    EXPECT_EQ(C<QPushButton>(ui, "btnNext")->text(), QStringLiteral("Dalej >"));
    C<QPushButton>(ui, "btnNext")->click();
    EXPECT_EQ(documents(), 0);
    C<QPushButton>(ui, "btnNext")->click();
    EXPECT_TRUE(w.saveResult().ok());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(documents(), 5);
}

TEST_F(CreditWindows, RegisterListsEditsAndDeletes)
{
    Credit::LeasingForm f;
    ASSERT_TRUE(f.loadLists(App().db(), App().profile).ok());
    f.name = QStringLiteral("Dom");
    f.lender = QStringLiteral("Bank");
    f.category = QStringLiteral("Kredyty");
    f.account = QStringLiteral("Rachunek");
    f.amount = Money::fromUnits(1200);
    f.months = 12;
    f.startDate = QStringLiteral("2008-01-15");
    f.interval = QStringLiteral("miesiąc");
    ASSERT_TRUE(f.leaveStep(5).ok());
    ASSERT_TRUE(Credit::SaveLeasing(App().db(), App().profile, f).ok());

    TfrmLeasingSelect w;
    QWidget *ui = &w;
    ASSERT_EQ(C<THtmlListBox>(ui, "lsvLeasing")->count(), 1);
    EXPECT_FALSE(C<QPushButton>(ui, "btnModify")->isEnabled());
    w.mnuLeasingModifyClick();
    ASSERT_FALSE(prompt.calls().isEmpty());
    EXPECT_EQ(prompt.calls().last().text, QStringLiteral("Nie zaznaczono kredytu do zmienienia."));
    C<THtmlListBox>(ui, "lsvLeasing")->setCurrentRow(0);
    EXPECT_TRUE(C<QPushButton>(ui, "btnModify")->isEnabled());
    QString opened;
    w.modifyOpener = [&](QWidget *, const QString &name) { opened = name; };
    C<QPushButton>(ui, "btnModify")->click();
    EXPECT_EQ(opened, QStringLiteral("Dom"));

    // The editor: a double click opens the edit line, 0 removes that row's repayment.
    TfrmLeasingModify editor(QStringLiteral("Dom"));
    QWidget *eui = &editor;
    ASSERT_EQ(C<QTreeWidget>(eui, "lsvRepayments")->topLevelItemCount(), 12);
    EXPECT_FALSE(editor.editing());
    C<QTreeWidget>(eui, "lsvRepayments")
        ->setCurrentItem(C<QTreeWidget>(eui, "lsvRepayments")->topLevelItem(2));
    editor.lsvRepaymentsDblClick();
    EXPECT_TRUE(editor.editing());
    EXPECT_EQ(C<QLineEdit>(eui, "txtDate")->text(), QStringLiteral("2008-04-15"));
    C<QLineEdit>(eui, "txtValue")->setText(QStringLiteral("-1"));
    C<QPushButton>(eui, "btnOK")->click();
    EXPECT_EQ(prompt.calls().last().text, QStringLiteral("Wartość spłaty kredytu jest nieprawidłowa."));
    C<QLineEdit>(eui, "txtValue")->setText(QStringLiteral("0"));
    C<QPushButton>(eui, "btnOK")->click();
    EXPECT_EQ(C<QTreeWidget>(eui, "lsvRepayments")->topLevelItemCount(), 11);
    EXPECT_FALSE(editor.editing());

    prompt.answer(mrYes);
    C<THtmlListBox>(ui, "lsvLeasing")->setCurrentRow(0);
    C<QPushButton>(ui, "btnDelete")->click();
    EXPECT_EQ(documents(), 0);
    ASSERT_EQ(C<THtmlListBox>(ui, "lsvLeasing")->count(), 1);
    EXPECT_TRUE(C<THtmlListBox>(ui, "lsvLeasing")->itemText(0).startsWith(QStringLiteral("<:-1:>")));
}

TEST_F(CreditWindows, LoanDialogDirectionAndMarks)
{
    TfrmLoanDirectModify d;
    d.form().account = QStringLiteral("Portfel");
    d.form().startDate = QStringLiteral("2008-03-10");
    d.form().finishDate = QStringLiteral("2008-04-10");
    d.prepare();
    QWidget *ui = &d;
    EXPECT_FALSE(C<QLabel>(ui, "mrkLoanName")->isHidden());
    EXPECT_TRUE(C<QLabel>(ui, "mrkLoanAccount")->isHidden());
    QTest::keyClicks(C<QLineEdit>(ui, "txtLoanValue"), QStringLiteral("-250"));
    EXPECT_TRUE(C<QRadioButton>(ui, "chkLoanOutcome")->isChecked());
    EXPECT_EQ(C<QLineEdit>(ui, "txtLoanPaid")->text(), QStringLiteral("-250"));
    C<QPushButton>(ui, "btnConfirm")->click();
    EXPECT_EQ(prompt.calls().last().title, QStringLiteral("Nieprawidłowe dane"));
    // The transfer form lists bank accounts and picks the first.
    C<QComboBox>(ui, "txtLoanMethod")->setCurrentText(Credit::kTransferPayment);
    EXPECT_EQ(C<QComboBox>(ui, "txtLoanAccount")->currentText(), QStringLiteral("Rachunek"));
    C<QLineEdit>(ui, "txtLoanName")->setText(QStringLiteral("Dla siostry"));
    C<QComboBox>(ui, "txtLoanContact")->setEditText(QStringLiteral("Anna"));
    C<QPushButton>(ui, "btnConfirm")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.form().value, -Money::fromUnits(250));
}

} // namespace
