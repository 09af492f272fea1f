// The transfer dialog offscreen: lists by form, the exchange fields shown only for different
// currencies with the suggested rate, recomputation, the checks, and the transfer command.
#include "../common/dialog_driver.h"
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/accounts/account_commands.h"
#include "gui/accounts/transfer_create.h"
#include "gui/shell/command_map.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

QStringList entries(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

void choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    EXPECT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
}

class TransferDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        App().intervalFirst = QDate(2008, 3, 1);
        App().intervalLast = QDate(2008, 3, 31);
        QSqlQuery q(App().db());
        for (const char *sql :
             {"INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, 'Test', 'Konto', 'PLN')",
              "INSERT INTO Accounts (ATI, AWN, ANS, ACR, ASNIC, ASNIH) VALUES (6, 'Test', 'Portfel', 'PLN', 0, 10000)",
              "INSERT INTO Accounts (ATI, AWN, ANS, ACR) VALUES (1, 'Test', 'Euro', 'EUR')",
              "INSERT INTO Paycards (CWN, CNM, CAI, CNOC, CNOH) VALUES ('Test', 'Visa', 1, 0, 30000)",
              "INSERT INTO CurrencyRates (CWN, CNM, CBV, CSV) VALUES ('Test', 'EUR', 40000, 39000)"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
    }
    void TearDown() override
    {
        App().intervalFirst = QDate();
        App().intervalLast = QDate();
    }
    TempHome home;
    ScriptedPrompt prompt;
};

TEST_F(TransferDialog, ListsByFormAndExchange)
{
    TfrmTransferCreate d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Właściwości przelewu"));
    auto *form = child<QComboBox>(&d, "txtTPT");
    auto *source = child<QComboBox>(&d, "cboTSA");
    auto *destination = child<QComboBox>(&d, "cboTDA");
    EXPECT_FALSE(form->isEditable());
    EXPECT_EQ(form->currentText(), QStringLiteral("Płatność gotówką"));
    EXPECT_EQ(child<QLineEdit>(&d, "txtTVL")->maxLength(), 8);
    EXPECT_EQ(entries(source), QStringList({QStringLiteral("Euro"), QStringLiteral("Konto"), QStringLiteral("Portfel")}));
    EXPECT_EQ(source->currentIndex(), -1);
    EXPECT_TRUE(markShown(&d, "TSA"));
    EXPECT_TRUE(markShown(&d, "TVL"));
    // Today is not in March 2008: the same day of that month (or its first day).
    const QDate preset = QDate::fromString(child<QLineEdit>(&d, "txtTDT")->text(), Qt::ISODate);
    EXPECT_EQ(preset.year(), 2008);
    EXPECT_EQ(preset.month(), 3);

    choose(source, QStringLiteral("Konto"));
    choose(destination, QStringLiteral("Euro"));
    auto *exchange = d.findChild<QWidget *>(QStringLiteral("pnlExchange"));
    EXPECT_FALSE(exchange->isHidden());
    EXPECT_EQ(child<QLineEdit>(&d, "txtExchangeRate")->text(), QStringLiteral("0.2500"));
    EXPECT_EQ(child<QLabel>(&d, "txtExchangeRateInfo")->text(), QStringLiteral("PLN na EUR"));
    EXPECT_EQ(child<QLineEdit>(&d, "txtTVLCurrency")->text(), QStringLiteral("PLN"));
    child<QLineEdit>(&d, "txtTVL")->setText(QStringLiteral("100"));
    EXPECT_EQ(child<QLineEdit>(&d, "txtDestinationValue")->text(), QStringLiteral("25.00"));
    child<QLineEdit>(&d, "txtExchangeCommissionPercent")->setText(QStringLiteral("1"));
    child<QLineEdit>(&d, "txtExchangeCommissionValue")->setText(QStringLiteral("0.5"));
    EXPECT_EQ(child<QLineEdit>(&d, "txtSourceValue")->text(), QStringLiteral("101.00"));

    // The card form: cards as sources, cash wallets as destinations; the remembered holders go.
    choose(form, QStringLiteral("Płatność kartą"));
    EXPECT_EQ(entries(source), QStringList({QStringLiteral("Visa")}));
    EXPECT_EQ(entries(destination), QStringList({QStringLiteral("Portfel")}));
    EXPECT_EQ(source->currentIndex(), -1);
    choose(source, QStringLiteral("Visa"));
    choose(destination, QStringLiteral("Portfel"));
    EXPECT_TRUE(exchange->isHidden());
    EXPECT_EQ(child<QLabel>(&d, "txtExchangeRateInfo")->text(), QStringLiteral("brak wymiany"));
    EXPECT_EQ(child<QLineEdit>(&d, "txtSourceValue")->text(), QStringLiteral("103.00"));     // ATM minimum 3
    EXPECT_EQ(child<QLineEdit>(&d, "txtDestinationValue")->text(), QStringLiteral("99.00")); // deposit minimum 1
    // The transfer form keeps the accounts it still lists.
    choose(form, QStringLiteral("Płatność przelewem"));
    EXPECT_EQ(entries(source), QStringList({QStringLiteral("Euro"), QStringLiteral("Konto")}));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(TransferDialog, SameAccountRefused)
{
    TfrmTransferCreate d;
    d.show();
    choose(child<QComboBox>(&d, "cboTSA"), QStringLiteral("Konto"));
    choose(child<QComboBox>(&d, "cboTDA"), QStringLiteral("Konto"));
    child<QLineEdit>(&d, "txtTVL")->setText(QStringLiteral("10"));
    child<QPushButton>(&d, "btnConfirm")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Tworzenie transferu jest niemożliwe jeżeli wybrano to samo konto źródłowe i docelowe."));
    child<QLineEdit>(&d, "txtTVL")->setText(QStringLiteral("0"));
    choose(child<QComboBox>(&d, "cboTDA"), QStringLiteral("Portfel"));
    child<QPushButton>(&d, "btnConfirm")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
}

TEST_F(TransferDialog, CommandBooksThePair)
{
    RegisterAccountCommands();
    ASSERT_TRUE(CommandMap::instance().has(QStringLiteral("document-transfer")));
    WhenModalShown([](QWidget *d) {
        choose(child<QComboBox>(d, "cboTSA"), QStringLiteral("Konto"));
        choose(child<QComboBox>(d, "cboTDA"), QStringLiteral("Portfel"));
        child<QLineEdit>(d, "txtTDT")->setText(QStringLiteral("2008-03-05"));
        child<QLineEdit>(d, "txtTVL")->setText(QStringLiteral("50"));
        child<QPushButton>(d, "btnConfirm")->click();
    });
    EXPECT_TRUE(CommandMap::instance().run(QStringLiteral("document-transfer")));
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DNM, DVL, DDT, DNB FROM Documents ORDER BY ID")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Transfer na konto Portfel"));
    EXPECT_EQ(q.value(1).toLongLong(), -500000);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2008-03-05"));
    const QString stamp = q.value(3).toString();
    EXPECT_EQ(stamp.size(), 14);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Transfer z konta Konto"));
    EXPECT_EQ(q.value(1).toLongLong(), 490000);
    EXPECT_EQ(q.value(3).toString(), stamp);
    EXPECT_FALSE(q.next());

    // Cancelled: nothing written.
    WhenModalShown([](QWidget *d) { child<QPushButton>(d, "btnCancel")->click(); });
    EXPECT_FALSE(TransferCreate());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Documents")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    for (const char *name : {"account-create", "account-modify", "document-transfer"})
        CommandMap::instance().remove(QString::fromLatin1(name));
    Seams().createFirstAccount = nullptr;
}

} // namespace
