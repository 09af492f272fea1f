#include "core/accounts/account_rows.h"
#include "core/net/http_client.h"
#include "gui/accounts/account_pick.h"
#include "gui/investments/aggregate_currency.h"
#include "gui/investments/currency_interface.h"
#include "gui/investments/currency_select.h"
#include "gui/investments/investments_area.h"
#include "gui/shell/command_map.h"
#include "support/local_web_site.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using rows::M;

namespace {

class CurrencyWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        rows::rate(QStringLiteral("USD"), M("3"), M("3.1"));
    }
    template <class T> T *find(QWidget &w, const char *name)
    {
        T *child = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QStringList listed(QTreeWidget *list)
    {
        QStringList s;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            s << list->topLevelItem(i)->text(0);
        return s;
    }
    void select(QTreeWidget *list, const QString &symbol)
    {
        const auto items = list->findItems(symbol, Qt::MatchExactly, 0);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.first());
        items.first()->setSelected(true);
    }
    TempHome home;
    ScriptedPrompt prompt;
};

// "Ustawienia → Kartoteka walut" opens the register, not the notice.
TEST_F(CurrencyWindow, SettingsCommandOpensTheRegister)
{
    InstallInvestmentsArea();
    ASSERT_TRUE(CommandMap::instance().has(QStringLiteral("settings-currencies")));
    EXPECT_FALSE(CommandMap::instance().isDefault(QStringLiteral("settings-currencies")));
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (auto *dialog = qobject_cast<TfrmCurrencySelect *>(QApplication::activeModalWidget())) {
            opened = dialog->windowTitle();
            dialog->reject();
        }
    });
    EXPECT_TRUE(CommandMap::instance().run(QStringLiteral("settings-currencies")));
    EXPECT_EQ(opened, QStringLiteral("Kartoteka walut"));
    EXPECT_TRUE(prompt.empty());
    CommandMap::instance().remove(QStringLiteral("settings-currencies"));
}

TEST_F(CurrencyWindow, ListsAndCreates)
{
    TfrmCurrencySelect window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kartoteka walut"));
    auto *list = find<QTreeWidget>(window, "lsvCurrency");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Sprzedaż"));
    EXPECT_EQ(listed(list), QStringList{QStringLiteral("USD")});
    auto *symbol = find<QComboBox>(window, "txtCNM");
    ASSERT_TRUE(symbol);
    EXPECT_GE(symbol->findText(QStringLiteral("EUR")), 0); // filled from Currencies
    auto *panel = find<QGroupBox>(window, "pnlModify");
    EXPECT_TRUE(panel->isHidden());

    emit find<QLabel>(window, "lblCreate")->linkActivated(QStringLiteral("lblCreate"));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(find<QWidget>(window, "pnlLinks")->isHidden());
    EXPECT_EQ(find<QLineEdit>(window, "txtCBV")->text(), QStringLiteral("0,00"));
    symbol->setCurrentText(QStringLiteral("eur"));
    find<QLineEdit>(window, "txtCBV")->setText(QStringLiteral("4,25"));
    find<QLineEdit>(window, "txtCSV")->setText(QStringLiteral("4,35"));
    find<QPushButton>(window, "ToolbarButton971")->click();
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(listed(list), (QStringList{QStringLiteral("EUR"), QStringLiteral("USD")}));
}

TEST_F(CurrencyWindow, RefusedInputKeepsThePanel)
{
    TfrmCurrencySelect window;
    window.lblCreateClick();
    find<QComboBox>(window, "txtCNM")->setCurrentText(QStringLiteral("EURO"));
    find<QPushButton>(window, "ToolbarButton971")->click();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nieprawidłowa nazwa waluty."));
    EXPECT_FALSE(find<QGroupBox>(window, "pnlModify")->isHidden());
}

TEST_F(CurrencyWindow, ChangeAndDeleteTheSelectedRow)
{
    rows::rate(QStringLiteral("EUR"), M("4"), M("4.1"));
    TfrmCurrencySelect window;
    auto *list = find<QTreeWidget>(window, "lsvCurrency");
    window.lblModifyClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Zmienienie zmiany"));

    select(list, QStringLiteral("USD"));
    emit list->itemDoubleClicked(list->currentItem(), 0);
    EXPECT_FALSE(find<QGroupBox>(window, "pnlModify")->isHidden());
    EXPECT_EQ(find<QLineEdit>(window, "txtCBV")->text(), QStringLiteral("3,00"));
    find<QComboBox>(window, "txtCNM")->setCurrentText(QStringLiteral("EUR"));
    window.ToolbarButton971Click();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nieprawidłowa nazwa waluty.")); // rename onto EUR

    prompt.clear();
    select(list, QStringLiteral("EUR"));
    prompt.answer(mrYes);
    emit find<QLabel>(window, "lblDelete")->linkActivated(QString());
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Usunąć kurs waluty EUR?"));
    EXPECT_EQ(listed(list), QStringList{QStringLiteral("USD")});
}

TEST_F(CurrencyWindow, UpdateEntryDownloadsAndReloads)
{
    LocalWebSite site;
    site.setFile(DailyFilePath(QDate::currentDate(), QStringLiteral(".cur")),
                 "{\nNAME=GBP\nBUY VALUE=6\nSELL VALUE=6,2\n}\n{\nNAME=USD\nBUY VALUE=2,9\nSELL VALUE=3\n}\n");
    HttpSettings s;
    s.siteAddress = site.baseUrl();
    TfrmCurrencySelect window;
    window.setHttpSettings(s);
    auto *update = window.findChild<QAction *>(QStringLiteral("Aktualizujkursy1"));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->text(), QStringLiteral("Aktualizuj kursy"));
    update->trigger();
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();
    auto *list = find<QTreeWidget>(window, "lsvCurrency");
    EXPECT_EQ(listed(list), (QStringList{QStringLiteral("GBP"), QStringLiteral("USD")}));
    EXPECT_TRUE(list->topLevelItem(1)->text(1).startsWith(QStringLiteral("2,90")));
}

TEST_F(CurrencyWindow, UpdateFailureIsShown)
{
    LocalWebSite site;
    HttpSettings s;
    s.siteAddress = site.baseUrl();
    TfrmCurrencySelect window;
    window.setHttpSettings(s);
    window.Aktualizujkursy1Click();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem pobierania"));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Browser failure: GET"));
}

TEST_F(CurrencyWindow, ProgressWindow)
{
    TfrmAggregateCurrency progress;
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Synchronizacja walut"));
    progress.setLineProgress(3, 10);
    EXPECT_EQ(progress.progressBar()->maximum(), 10);
    EXPECT_EQ(progress.progressBar()->value(), 3);
    EXPECT_EQ(progress.progressBar()->objectName(), QStringLiteral("prgSynchronize"));
}

TEST_F(CurrencyWindow, PopupChoosesAKnownSymbol)
{
    const QStringList symbols{QStringLiteral("EUR"), QStringLiteral("PLN"), QStringLiteral("USD")};
    {
        TfrmCurrencyInterface popup(QStringLiteral("PLN"), symbols);
        auto *combo = find<QComboBox>(popup, "cboCurrency");
        combo->setCurrentText(QStringLiteral("usd"));
        popup.btnCloseClick();
        EXPECT_EQ(popup.result(), int(QDialog::Accepted));
        EXPECT_EQ(popup.choice(), QStringLiteral("USD"));
    }
    {
        TfrmCurrencyInterface popup(QStringLiteral("PLN"), symbols);
        find<QComboBox>(popup, "cboCurrency")->setCurrentText(QStringLiteral("XYZ"));
        popup.btnCloseClick();
        EXPECT_EQ(popup.result(), int(QDialog::Rejected));
        EXPECT_EQ(popup.choice(), QStringLiteral("PLN"));
    }
}

TEST_F(CurrencyWindow, AccountPickFill)
{
    rows::account(QStringLiteral("Portfel"), 6);
    rows::account(QStringLiteral("Domowy"), 6, QString(), true);
    QComboBox pick;
    pick.setEditable(true);
    PopulateAccountPick(&pick, 1, true, 0);
    EXPECT_EQ(pick.count(), 2);
    EXPECT_EQ(pick.itemText(0), QStringLiteral("Domowy"));
    EXPECT_EQ(pick.currentText(), QStringLiteral("Domowy"));
}

} // namespace
