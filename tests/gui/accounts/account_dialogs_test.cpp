// The account creation dialogs offscreen: the confirm checks and marks of the four properties dialogs,
// the card number's verdict line, the kind choice with its default mark, the whole creation of a first
// account and the change of a holder without the opening-balance tab.
#include "../common/dialog_driver.h"
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include "common/credit_card_routines.h"
#include "core/accounts/account_routines.h"
#include "datastore/app_context.h"
#include "core/shell/shell_seams.h"
#include "gui/accounts/account_commands.h"
#include "gui/accounts/account_create.h"
#include "gui/shell/command_map.h"
#include "gui/accounts/account_default.h"
#include "gui/accounts/account_exchange.h"
#include "gui/accounts/account_modify.h"
#include "gui/accounts/account_paycard.h"
#include "gui/accounts/account_personal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

void click(QWidget *dialog, const char *button)
{
    QPushButton *b = child<QPushButton>(dialog, button);
    if (b)
        b->click();
}

QStringList tabNames(QWidget *dialog)
{
    QStringList names;
    auto *tabs = child<QTabWidget>(dialog, "pgcProperties");
    for (int i = 0; i < tabs->count(); ++i)
        names << tabs->widget(i)->objectName();
    return names;
}

int scalar(const QString &sql)
{
    QSqlQuery q(App().db());
    EXPECT_TRUE(q.exec(sql));
    return q.next() ? q.value(0).toInt() : -999;
}

class AccountDialogs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()) << home.error().toStdString(); }
    int bankAccount(const QString &name)
    {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, ?, ?, 'PLN')"));
        q.addBindValue(App().profile);
        q.addBindValue(name);
        EXPECT_TRUE(q.exec());
        return q.lastInsertId().toInt();
    }
    TempHome home;
    ScriptedPrompt prompt;
};

TEST_F(AccountDialogs, CashWalletConfirmChecks)
{
    TfrmAccountPersonal d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Właściwości budżetu domowego"));
    EXPECT_EQ(tabNames(&d), QStringList({QStringLiteral("tabName"), QStringLiteral("tabValue")}));
    EXPECT_EQ(child<QComboBox>(&d, "cboACR")->currentText(), QStringLiteral("PLN"));
    EXPECT_EQ(child<QLineEdit>(&d, "txtDate")->text(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(markShown(&d, "ANS"));
    EXPECT_FALSE(markShown(&d, "ACR"));
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));

    child<QLineEdit>(&d, "txtANS")->setText(QStringLiteral("  Portfel  "));
    EXPECT_FALSE(markShown(&d, "ANS"));
    child<QComboBox>(&d, "cboACR")->setEditText(QString());
    EXPECT_TRUE(markShown(&d, "ACR"));
    child<QComboBox>(&d, "cboACR")->setEditText(QStringLiteral("EUR"));
    child<QLineEdit>(&d, "txtDate")->setText(QStringLiteral("2008-13-01"));
    EXPECT_TRUE(markShown(&d, "DDT"));
    child<QLineEdit>(&d, "txtDate")->setText(QStringLiteral("2008-03-01"));
    child<QLineEdit>(&d, "txtBalance")->setText(QStringLiteral("-200,50"));
    prompt.clear();
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.empty());
    EXPECT_EQ(d.form().name, QStringLiteral("Portfel"));
    EXPECT_EQ(d.form().balance, Money::fromRaw(-2005000));
    EXPECT_EQ(d.form().currency, QStringLiteral("EUR"));
}

TEST_F(AccountDialogs, CashWalletWithoutValueTabStillRefusesBlankName)
{
    TfrmAccountPersonal d;
    d.removeValueTab();
    d.show();
    EXPECT_EQ(tabNames(&d), QStringList({QStringLiteral("tabName")}));
    child<QComboBox>(&d, "cboACR")->setEditText(QString()); // hidden with its tab: not checked
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    child<QLineEdit>(&d, "txtANS")->setText(QStringLiteral("Portfel"));
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(AccountDialogs, BankAccountConfirmChecks)
{
    TfrmAccountDefault d;
    d.show();
    EXPECT_EQ(tabNames(&d), QStringList({QStringLiteral("tabName"), QStringLiteral("tabLimits"),
                                         QStringLiteral("tabFees"), QStringLiteral("tabValue")}));
    auto *banks = child<QComboBox>(&d, "cboABN");
    EXPECT_GT(banks->count(), 0);
    EXPECT_EQ(child<QLineEdit>(&d, "txtATNOC")->maxLength(), 6);
    EXPECT_EQ(child<QLineEdit>(&d, "txtANS")->maxLength(), 250);
    EXPECT_TRUE(markShown(&d, "ANS"));
    EXPECT_TRUE(markShown(&d, "ABN"));

    child<QLineEdit>(&d, "txtANS")->setText(QStringLiteral("Konto/Osobiste"));
    banks->setEditText(QStringLiteral("PKO"));
    child<QLineEdit>(&d, "txtBranch")->setText(QStringLiteral("Centrum"));
    child<QLineEdit>(&d, "txtATFOC")->setText(QStringLiteral("-1"));
    EXPECT_TRUE(markShown(&d, "ATFOC"));
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));

    // A negative limit shows its mark but does not stop the confirmation.
    child<QLineEdit>(&d, "txtATFOC")->setText(QStringLiteral("0,5"));
    child<QLineEdit>(&d, "txtADV")->setText(QStringLiteral("-100"));
    EXPECT_TRUE(markShown(&d, "ADV"));
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(child<QLineEdit>(&d, "txtANS")->text(), QStringLiteral("KontoOsobiste")); // cleaned back
    EXPECT_DOUBLE_EQ(d.form().otherBankPercent, 0.5);
}

TEST_F(AccountDialogs, CardNumberVerdictFollowsTyping)
{
    bankAccount(QStringLiteral("Konto"));
    TfrmAccountPaycard d;
    d.show();
    auto *number = child<QLineEdit>(&d, "txtCNB");
    auto *verdict = child<QLabel>(&d, "lblCNBVerdict");
    EXPECT_EQ(verdict->text(), QStringLiteral("Nie musisz wypełniać"));
    for (const char *typed : {"4", "41111", "4111111111111111", "4111111111111112", "12ab"}) {
        number->setText(QString::fromLatin1(typed));
        QString expected;
        CheckCardNumber(QString::fromLatin1(typed), expected);
        EXPECT_EQ(verdict->text(), expected) << typed;
    }
    number->clear();
    EXPECT_EQ(verdict->text(), QStringLiteral("Nie musisz wypełniać"));
}

TEST_F(AccountDialogs, CardConfirmChecksAndLimits)
{
    const int konto = bankAccount(QStringLiteral("Konto"));
    TfrmAccountPaycard d;
    d.show();
    EXPECT_EQ(tabNames(&d), QStringList({QStringLiteral("tabName"), QStringLiteral("tabSettlement"),
                                         QStringLiteral("tabLimits"), QStringLiteral("tabFees")}));
    // Nothing chosen in the account, type and interval fields.
    for (const char *field : {"CNM", "CAI", "CTP", "CRI"})
        EXPECT_TRUE(markShown(&d, field)) << field;
    EXPECT_FALSE(markShown(&d, "CRD"));
    child<QLineEdit>(&d, "txtCNM")->setText(QStringLiteral("Visa"));
    child<QLineEdit>(&d, "txtCNB")->setText(QStringLiteral("4111111111111112")); // a bad number never blocks
    child<QComboBox>(&d, "cboCAI")->setCurrentIndex(0);
    child<QComboBox>(&d, "cboCTP")->setCurrentIndex(1);
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Rejected); // the interval is missing
    child<QComboBox>(&d, "cboCRI")->setCurrentIndex(2);

    auto *daily = child<QLineEdit>(&d, "txtCDL");
    auto *noDaily = child<QCheckBox>(&d, "chkCDL");
    EXPECT_TRUE(noDaily->isChecked());
    daily->setText(QStringLiteral("500"));
    EXPECT_FALSE(noDaily->isChecked());
    noDaily->setChecked(true);
    EXPECT_EQ(TAccountDialog::amountOf(daily->text()), Money());
    child<QLineEdit>(&d, "txtCML")->setText(QStringLiteral("-5"));
    EXPECT_TRUE(markShown(&d, "CML"));
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    child<QLineEdit>(&d, "txtCML")->setText(QStringLiteral("3000"));
    EXPECT_FALSE(child<QCheckBox>(&d, "chkCML")->isChecked());
    child<QLineEdit>(&d, "txtCEOC")->setText(QStringLiteral("1.5"));
    prompt.clear();
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.empty());
    const auto f = d.confirmedForm();
    EXPECT_EQ(f.accountId, konto);
    EXPECT_EQ(f.type, 1);
    EXPECT_EQ(f.interval, 30);
    EXPECT_DOUBLE_EQ(f.cashlessPercent, 1.5);
}

TEST_F(AccountDialogs, CardWithoutBankAccounts)
{
    TfrmAccountPaycard d;
    d.show();
    auto *account = child<QComboBox>(&d, "cboCAI");
    EXPECT_EQ(account->count(), 0);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason); // the focus coming back after a message
    QApplication::sendEvent(account, &back);
    EXPECT_TRUE(prompt.empty());
    QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(account, &entered);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Brak konta"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie posiadasz żadnych kont do powiązania z tą kartą. Cofnij się do "
                                                "widoku kont i dodaj konto bankowe."));
}

TEST_F(AccountDialogs, ExchangeConfirmChecks)
{
    bankAccount(QStringLiteral("Konto"));
    TfrmAccountExchange d;
    d.show();
    EXPECT_EQ(tabNames(&d), QStringList({QStringLiteral("tabName")}));
    EXPECT_TRUE(markShown(&d, "ENM"));
    EXPECT_TRUE(markShown(&d, "EAI"));
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    child<QLineEdit>(&d, "txtENM")->setText(QStringLiteral("Makler"));
    child<QComboBox>(&d, "cboEAI")->setEditText(QStringLiteral("Nieznane"));
    click(&d, "btnConfirm");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.confirmedForm().accountId, -1);
}

TEST_F(AccountDialogs, KindChoiceRefusesDefaultInvestmentAccount)
{
    TfrmAccountCreate d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tworzenie konta"));
    EXPECT_TRUE(child<QRadioButton>(&d, "chk1")->isChecked());
    EXPECT_EQ(child<QPushButton>(&d, "btnConfirm")->text(), QStringLiteral("Dalej"));
    auto *mark = child<QCheckBox>(&d, "chkDefault");
    mark->setChecked(true);
    child<QRadioButton>(&d, "chk4")->setChecked(true);
    EXPECT_FALSE(mark->isChecked()); // choosing the investment account clears the mark
    EXPECT_TRUE(prompt.empty());
    mark->setChecked(true);
    EXPECT_FALSE(mark->isChecked());
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa opcja"));
    child<QRadioButton>(&d, "chk2")->setChecked(true);
    mark->setChecked(true);
    EXPECT_TRUE(mark->isChecked());
}

TEST_F(AccountDialogs, FirstAccountBecomesTheDefault)
{
    bool defaultTicked = false;
    bool sawValueTab = false;
    WhenModalShown([&](QWidget *choice) {
        defaultTicked = child<QCheckBox>(choice, "chkDefault")->isChecked();
        WhenModalShown([&](QWidget *wallet) {
            sawValueTab = tabNames(wallet).contains(QStringLiteral("tabValue"));
            child<QLineEdit>(wallet, "txtANS")->setText(QStringLiteral("Portfel"));
            child<QLineEdit>(wallet, "txtBalance")->setText(QStringLiteral("150"));
            child<QLineEdit>(wallet, "txtDate")->setText(QStringLiteral("2008-03-01"));
            click(wallet, "btnConfirm");
        });
        click(choice, "btnConfirm");
    });
    EXPECT_TRUE(ShowAccountCreateInterface());
    EXPECT_TRUE(defaultTicked);
    EXPECT_TRUE(sawValueTab);
    const int id = scalar(QStringLiteral("SELECT ID FROM Accounts WHERE ANS = 'Portfel' AND ATI = 6"));
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DVL FROM Documents WHERE DAI = %1").arg(id)), 1500000);

    // The next creation does not tick the mark; a card with the mark ticked leaves the default alone.
    bool tickedAgain = true;
    WhenModalShown([&](QWidget *choice) {
        tickedAgain = child<QCheckBox>(choice, "chkDefault")->isChecked();
        child<QRadioButton>(choice, "chk3")->setChecked(true);
        child<QCheckBox>(choice, "chkDefault")->setChecked(true);
        WhenModalShown([&](QWidget *bank) {
            // The name of the wallet is refused and the dialog comes back with the entered values.
            child<QLineEdit>(bank, "txtANS")->setText(QStringLiteral("Portfel"));
            child<QComboBox>(bank, "cboABN")->setEditText(QStringLiteral("mBank"));
            WhenModalShown([&](QWidget *again) {
                EXPECT_EQ(child<QLineEdit>(again, "txtANS")->text(), QStringLiteral("Portfel"));
                EXPECT_EQ(child<QComboBox>(again, "cboABN")->currentText(), QStringLiteral("mBank"));
                child<QLineEdit>(again, "txtANS")->setText(QStringLiteral("Konto"));
                click(again, "btnConfirm");
            });
            click(bank, "btnConfirm");
        });
        click(choice, "btnConfirm");
    });
    EXPECT_TRUE(ShowAccountCreateInterface());
    EXPECT_FALSE(tickedAgain);
    EXPECT_TRUE(prompt.saw(QStringLiteral("Konto o podanej nazwie już istnieje.")));
    const int konto = scalar(QStringLiteral("SELECT ID FROM Accounts WHERE ANS = 'Konto' AND ATI = 1"));
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), konto);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ADF = 1")), 1);

    WhenModalShown([&](QWidget *choice) {
        child<QRadioButton>(choice, "chk2")->setChecked(true);
        child<QCheckBox>(choice, "chkDefault")->setChecked(true);
        WhenModalShown([&](QWidget *card) {
            child<QLineEdit>(card, "txtCNM")->setText(QStringLiteral("Visa"));
            child<QComboBox>(card, "cboCAI")->setCurrentIndex(0);
            child<QComboBox>(card, "cboCTP")->setCurrentIndex(0);
            child<QComboBox>(card, "cboCRI")->setCurrentIndex(0);
            click(card, "btnConfirm");
        });
        click(choice, "btnConfirm");
    });
    EXPECT_TRUE(ShowAccountCreateInterface());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Paycards WHERE CNM = 'Visa'")), 1);
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), konto);
}

TEST_F(AccountDialogs, CancelledChoiceCreatesNothing)
{
    WhenModalShown([&](QWidget *choice) {
        WhenModalShown([&](QWidget *wallet) { click(wallet, "btnCancel"); });
        click(choice, "btnConfirm");
    });
    EXPECT_FALSE(ShowAccountCreateInterface());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")), 0);
}

TEST_F(AccountDialogs, ChangeWithoutOpeningTab)
{
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF, ABN, ASNIC) "
                                      "VALUES (1, 'Test', 'Konto', 'EUR', 1, 'PKO/Centrum', 1.5)")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS) VALUES (1, 'Test', 'Drugie')")));
    QStringList tabs;
    QString bank, branch, percent;
    WhenModalShown([&](QWidget *d) {
        tabs = tabNames(d);
        bank = child<QComboBox>(d, "cboABN")->currentText();
        branch = child<QLineEdit>(d, "txtBranch")->text();
        percent = child<QLineEdit>(d, "txtASNIC")->text();
        child<QLineEdit>(d, "txtANS")->setText(QStringLiteral("Drugie")); // taken: comes back
        WhenModalShown([&](QWidget *again) {
            child<QLineEdit>(again, "txtANS")->setText(QStringLiteral("Główne"));
            click(again, "btnConfirm");
        });
        click(d, "btnConfirm");
    });
    EXPECT_TRUE(ModifyHolder(QStringLiteral("AKonto")));
    EXPECT_FALSE(tabs.contains(QStringLiteral("tabValue")));
    EXPECT_EQ(tabs.size(), 3);
    EXPECT_EQ(bank, QStringLiteral("PKO"));
    EXPECT_EQ(branch, QStringLiteral("Centrum"));
    EXPECT_EQ(percent, QStringLiteral("1.5"));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ACR, ADF, ABN, ASNIC FROM Accounts WHERE ANS = 'Główne'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("EUR"));
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("PKO/Centrum"));
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1.5);

    prompt.clear();
    EXPECT_FALSE(ModifyHolder(QString()));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe konto"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego konta do modyfikowania."));
}

TEST_F(AccountDialogs, EntryWithoutAccountsAndTheCreateCommand)
{
    RegisterAccountCommands();
    ASSERT_TRUE(bool(Seams().createFirstAccount));
    QString title;
    bool ticked = false;
    WhenModalShown([&](QWidget *choice) {
        title = choice->windowTitle();
        ticked = child<QCheckBox>(choice, "chkDefault")->isChecked();
        click(choice, "btnCancel");
    });
    Seams().createFirstAccount();
    EXPECT_EQ(title, QStringLiteral("Tworzenie konta"));
    EXPECT_TRUE(ticked);

    WhenModalShown([&](QWidget *choice) {
        WhenModalShown([&](QWidget *wallet) {
            child<QLineEdit>(wallet, "txtANS")->setText(QStringLiteral("Portfel"));
            click(wallet, "btnConfirm");
        });
        click(choice, "btnConfirm");
    });
    EXPECT_TRUE(CommandMap::instance().run(QStringLiteral("account-create")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ADF = 1")), 1);
    Seams().createFirstAccount = nullptr;
    CommandMap::instance().remove(QStringLiteral("account-create"));
    CommandMap::instance().remove(QStringLiteral("account-modify"));
}

} // namespace
