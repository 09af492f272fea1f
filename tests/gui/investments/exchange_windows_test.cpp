#include "common/date_routines.h"
#include "core/accounts/account_routines.h"
#include "core/investments/quote_routines.h"
#include "datastore/app_context.h"
#include "gui/investments/aggregate_exchange.h"
#include "gui/investments/exchange_browse.h"
#include "gui/investments/exchange_create.h"
#include "gui/investments/frame_exchange.h"
#include "gui/pickers/date_button.h"
#include "support/local_web_site.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace QuoteRoutines;

namespace
{

class ExchangeWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok());
        QSqlQuery q(App().db());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Accounts (AWN, ATI, ANS) VALUES ('%1', 1, 'Konto')")
                               .arg(App().profile)));
        const int bank = q.lastInsertId().toInt();
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Exchanges (EWN, ENM, EAI) VALUES ('%1', 'Makler', %2)")
                               .arg(App().profile)
                               .arg(bank)));
        exchange = q.lastInsertId().toInt();
    }
    void quote(const QString &kind, const QString &name, const QDate &d, const char *v)
    {
        ASSERT_TRUE(AppendExchangeValue(App().db(), App().profile, kind, name,
                                        *Money::fromDecimalText(QString::fromLatin1(v)), d));
    }
    TempHome home;
    ScriptedPrompt prompt;
    int exchange = 0;
    const QDate today = QDate::currentDate();
};

TEST_F(ExchangeWindows, ViewShowsTheHintThenTheQuotes)
{
    TfraExchange view;
    view.RefreshView();
    EXPECT_FALSE(view.hintPanel()->isHidden());
    EXPECT_EQ(view.grid()->rowCount(), 0);
    quote(kStockKind, "KGHM", today, "100");
    quote(kStockKind, "KGHM", today.addDays(-1), "99");
    view.RefreshView();
    EXPECT_TRUE(view.hintPanel()->isHidden());
    ASSERT_EQ(view.grid()->rowCount(), 1);
    EXPECT_EQ(view.grid()->item(0, 0)->text(), QStringLiteral("Giełda"));
    EXPECT_EQ(view.grid()->horizontalHeaderItem(3)->text(), QuoteCaption(today));
    EXPECT_FALSE(view.grid()->item(0, 3)->text().isEmpty());
    // The chart follows the selected row over the budget month (today's month when none is set).
    EXPECT_FALSE(view.chartPoints().isEmpty());
    view.viewDateButton()->setDate(today.addDays(-30));
    EXPECT_FALSE(view.hintPanel()->isHidden());
}

TEST_F(ExchangeWindows, BuyAndSellThroughThePortfolio)
{
    quote(kFundKind, "ARKA", today, "10.5");
    TfrmExchangeBrowse browse(exchange);
    ASSERT_EQ(browse.list()->count(), 1);
    EXPECT_TRUE(browse.summary()->text().contains(QStringLiteral("niemożliwe do ustalenia")));

    TfrmExchangeBrowse::dialogRunner() = [](QDialog *d) {
        auto *create = static_cast<TfrmExchangeCreate *>(d);
        d->findChild<QComboBox *>(QStringLiteral("cboENM"))->setEditText(QStringLiteral("ARKA"));
        d->findChild<QLineEdit *>(QStringLiteral("txtEQT"))->setText(QStringLiteral("4"));
        EXPECT_FALSE(d->findChild<QLineEdit *>(QStringLiteral("txtTotal"))->text().isEmpty());
        return create->canConfirm();
    };
    browse.findChild<QPushButton *>(QStringLiteral("btnExchangeIncome"))->click();
    ASSERT_EQ(browse.holdings().holdings.size(), 1);
    EXPECT_EQ(browse.holdings().holdings[0].quantity, 4);

    // A sale without a selected item is refused.
    browse.list()->setCurrentRow(-1);
    browse.findChild<QPushButton *>(QStringLiteral("btnExchangeOutcome"))->click();
    EXPECT_EQ(prompt.count(), 1);

    TfrmExchangeBrowse::dialogRunner() = [](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("txtEQT"))->setText(QStringLiteral("4"));
        return static_cast<TfrmExchangeCreate *>(d)->canConfirm();
    };
    browse.list()->setCurrentRow(0);
    browse.findChild<QPushButton *>(QStringLiteral("btnExchangeOutcome"))->click();
    EXPECT_EQ(browse.holdings().holdings[0].quantity, 0);
    TfrmExchangeBrowse::dialogRunner() = nullptr;
}

TEST_F(ExchangeWindows, CreateDialogNeedsAQuoteOfTheDate)
{
    quote(kStockKind, "PKO", today, "40");
    TfrmExchangeCreate dialog(TransactionKind::Buy, QStringLiteral("PKO"));
    EXPECT_TRUE(dialog.canConfirm());
    dialog.findChild<QLineEdit *>(QStringLiteral("txtEDT"))->setText(DateToSQL(today.addDays(-3)));
    EXPECT_FALSE(dialog.canConfirm());
    EXPECT_TRUE(dialog.findChild<QLineEdit *>(QStringLiteral("txtTotal"))->isHidden());
    dialog.findChild<QLineEdit *>(QStringLiteral("txtEDT"))->setText(DateToSQL(today));
    dialog.findChild<QLineEdit *>(QStringLiteral("txtEQT"))->setText(QStringLiteral("0"));
    EXPECT_FALSE(dialog.canConfirm());
}

TEST_F(ExchangeWindows, DownloadWindowListsFailuresAndCancels)
{
    LocalWebSite site;
    site.setFile(QStringLiteral("exc/%1.sto").arg(DateToSQL(today)),
                 QByteArrayLiteral("{\nNAME=KGHM\nVALUE=100\n}\n"));
    HttpSettings s;
    s.siteAddress = site.baseUrl();
    HttpClient client(s);
    TfrmAggregateExchange window;
    const DownloadResult r = window.RefreshExchangeContents(client, today);
    EXPECT_EQ(r.files.size(), 16);
    EXPECT_EQ(window.failures()->count(), 15);
    EXPECT_EQ(window.dayBar()->value(), 7);
    EXPECT_EQ(GetQuote(App().db(), App().profile, "KGHM", today), Money::fromUnits(100));

    TfrmAggregateExchange cancelled;
    cancelled.btnCancelClick();
    const DownloadResult c = cancelled.RefreshExchangeContents(client, today);
    EXPECT_TRUE(c.cancelled);
    EXPECT_TRUE(c.files.isEmpty());
}

} // namespace
