// The accounts view offscreen: its list, commands, links, panels and dialogs.
#include "core/accounts/account_routines.h"
#include "core/accounts/account_rows.h"
#include "core/report/al_report.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "gui/accounts/account_balances.h"
#include "gui/accounts/account_browse.h"
#include "gui/accounts/frame_account.h"
#include "gui/common/dialog_driver.h"
#include "gui/documents/document_item_delegate.h"
#include "gui/pickers/date_button.h"
#include "gui/pickers/pickers.h"
#include "gui/shell/command_map.h"
#include "gui/shell/view_registry.h"
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QChartView>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace AccountViewRoutines;
using rows::M;

namespace
{

class FrameAccountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        saved = Shell().preferences;
        Shell().preferences = Preferences();
        App().intervalFirst = QDate(2026, 3, 1);
        App().intervalLast = QDate(2026, 3, 31);
        // The commands the view issues, recorded instead of opening their dialogs.
        for (const char *name : {"account-create", "account-modify", "document-transfer"}) {
            const QString command = QString::fromLatin1(name);
            CommandMap::instance().set(command, [this, command](QObject *sender) {
                ran << command;
                senderKey = sender ? sender->property("accountKey").toString() : QString();
            });
        }
        AccountViewDialogs().showBalances = [this](int id) { ran << QStringLiteral("balances=%1").arg(id); };
        AccountViewDialogs().browse = [this](const QString &kind, int id) {
            ran << kind + QStringLiteral("=%1").arg(id);
        };
        AccountViewDialogs().showHoldings = [this](int id) { ran << QStringLiteral("holdings=%1").arg(id); };
        AccountRoutines::SetImportDialogOpener([this](int id, int code, const QString &) {
            ran << QStringLiteral("import=%1,%2").arg(id).arg(code);
        });

        bank = rows::account(QStringLiteral("Bank"), 1, QString(), true, App().profile,
                             QStringLiteral("mBank"), QStringLiteral("12 3456"));
        cash = rows::account(QStringLiteral("Portfel"), 6);
        card = rows::card(QStringLiteral("Visa"), bank);
        exchange = rows::exchange(QStringLiteral("Makler"), bank);
        rows::document(bank, QDate(2026, 2, 10), M("2000"), M("2000"));
        rows::document(bank, QDate(2026, 3, 15), M("-500"), M("-500"));
    }
    void TearDown() override
    {
        for (const char *name : {"account-create", "account-modify", "document-transfer"})
            CommandMap::instance().remove(QString::fromLatin1(name));
        AccountViewDialogs() = AccountViewDialogHooks();
        AccountRoutines::SetImportDialogOpener({});
        Shell().preferences = saved;
        App().intervalFirst = QDate();
        App().intervalLast = QDate();
    }

    TempHome home;
    ScriptedPrompt prompt;
    Preferences saved;
    QStringList ran;
    QString senderKey;
    int bank = 0, cash = 0, card = 0, exchange = 0;
};

QStringList keysOf(const TfraAccount &view)
{
    QStringList k;
    for (const AccountViewEntry &e : view.entries())
        k << e.key;
    return k;
}

// Clicks the link of a list entry with the mouse, as the user does.
bool clickLink(TfraAccount &view, int row, const QString &target)
{
    auto *list = view.findChild<QListWidget *>(QStringLiteral("lsvAccount"));
    const QModelIndex index = list->model()->index(row, 0);
    const QRect rect = list->visualRect(index);
    auto *delegate = qobject_cast<TDocumentItemDelegate *>(list->itemDelegate());
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = rect;
    option.font = list->font();
    for (int y = rect.top(); y < rect.bottom(); y += 2)
        for (int x = rect.left(); x < rect.right(); x += 6) {
            const QString at = delegate->linkAt(option, index, QPoint(x, y) - rect.topLeft());
            if (at == target) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, y));
                return true;
            }
        }
    return false;
}

} // namespace

TEST_F(FrameAccountTest, ListAndControls)
{
    TfraAccount view;
    view.setToday(QDate(2026, 3, 20));
    view.RefreshView();
    EXPECT_EQ(view.objectName(), QStringLiteral("fraAccount"));
    EXPECT_EQ(keysOf(view), QStringList({"ABank", "APortfel", "PVisa", "EMakler"}));
    EXPECT_EQ(view.items().size(), 4);
    EXPECT_TRUE(view.items().at(0).startsWith(QStringLiteral("<:%1:>").arg(bank)));
    EXPECT_EQ(view.entries().at(0).lines.at(2), QStringLiteral("Saldo: 1\u00A0500,00 PLN"));
    EXPECT_EQ(view.headerText(), QStringLiteral("Płatności sortowane według nazwy"));
    EXPECT_EQ(child<QLabel>(&view, "lblTitle")->text(), QStringLiteral("Kartoteka kont"));
    EXPECT_EQ(child<QLabel>(&view, "lblStatistic")->text(),
              QStringLiteral("Historia wybranego rachunku (w tysiącach):"));
    EXPECT_NE(view.findChild<QChartView *>(QStringLiteral("chtAccount")), nullptr);
    struct Caption {
        const char *name;
        const char *text;
    };
    for (const Caption c : {Caption{"btnCreate", "Utwórz konto"}, Caption{"btnModify", "Zmień konto"},
                            Caption{"btnDelete", "Usuń konto"}, Caption{"btnDefault", "Ustaw domyślny"},
                            Caption{"btnTransfer", "Przelew między kontami"},
                            Caption{"btnBalance", "Koryguj saldo"}, Caption{"btnImport", "Wczytaj wyciąg"}})
        EXPECT_EQ(child<QPushButton>(&view, c.name)->text(), QString::fromUtf8(c.text));
    for (const Caption c :
         {Caption{"popAccountCreate", "Utwórz konto"}, Caption{"popAccountModify", "Otwórz konto"},
          Caption{"popAccountDelete", "Usuń konto"}, Caption{"popAccountDefault", "Rachunek domyślny"},
          Caption{"popAccountPrintList", "Drukuj konta"},
          Caption{"popAccountOrderByName", "Sortuj według nazwy"},
          Caption{"popAccountOrderByType", "Sortuj według typu"},
          Caption{"popAccountStatistic", "Pokazuj analizę"}, Caption{"popChartHide", "Ukryj"}})
        EXPECT_EQ(child<QAction>(&view, c.name)->text(), QString::fromUtf8(c.text));
    EXPECT_TRUE(child<QAction>(&view, "popAccountOrderByName")->isChecked());
    EXPECT_TRUE(child<QAction>(&view, "popAccountStatistic")->isChecked());
}

TEST_F(FrameAccountTest, SelectionEnablesCommandsAndDrawsTheChart)
{
    TfraAccount view;
    view.RefreshView();
    EXPECT_FALSE(child<QPushButton>(&view, "btnModify")->isEnabled());
    EXPECT_FALSE(child<QAction>(&view, "popAccountDefault")->isEnabled());
    EXPECT_TRUE(view.chartPoints().isEmpty());

    ASSERT_TRUE(view.selectKey(QStringLiteral("ABank")));
    EXPECT_TRUE(child<QPushButton>(&view, "btnModify")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&view, "btnDelete")->isEnabled());
    EXPECT_TRUE(child<QAction>(&view, "popAccountModify")->isEnabled());
    EXPECT_TRUE(child<QAction>(&view, "popAccountDelete")->isEnabled());
    const auto points = view.chartPoints();
    ASSERT_EQ(points.size(), 31);
    EXPECT_EQ(points.at(0).first, QStringLiteral("1-3-2026"));
    EXPECT_DOUBLE_EQ(points.at(0).second, 2.0); // thousands
    EXPECT_DOUBLE_EQ(points.at(14).second, 1.5);

    // A card or an investment account has no balance history.
    ASSERT_TRUE(view.selectKey(QStringLiteral("PVisa")));
    EXPECT_TRUE(view.chartPoints().isEmpty());
    EXPECT_TRUE(child<QPushButton>(&view, "btnModify")->isEnabled());
    ASSERT_TRUE(view.selectKey(QStringLiteral("EMakler")));
    EXPECT_TRUE(view.chartPoints().isEmpty());
}

TEST_F(FrameAccountTest, ButtonsRunTheCommands)
{
    TfraAccount view;
    view.show();
    view.RefreshView();
    QTest::mouseClick(child<QPushButton>(&view, "btnCreate"), Qt::LeftButton);
    ASSERT_TRUE(view.selectKey(QStringLiteral("PVisa")));
    QTest::mouseClick(child<QPushButton>(&view, "btnModify"), Qt::LeftButton);
    EXPECT_EQ(senderKey, QStringLiteral("PVisa"));
    QTest::mouseClick(child<QPushButton>(&view, "btnTransfer"), Qt::LeftButton);
    ASSERT_TRUE(view.selectKey(QStringLiteral("ABank")));
    QTest::mouseClick(child<QPushButton>(&view, "btnBalance"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&view, "btnImport"), Qt::LeftButton);
    EXPECT_EQ(
        ran, QStringList({"account-create", "account-modify", "document-transfer",
                          QStringLiteral("balances=%1").arg(bank), QStringLiteral("import=%1,4").arg(bank)}));
    // The selection survives the reloads.
    EXPECT_EQ(view.selectedKey(), QStringLiteral("ABank"));
    // A double click changes the entry too.
    ran.clear();
    view.ExecuteCommand(QStringLiteral("account-modify"));
    EXPECT_EQ(ran, QStringList({"account-modify"}));
    EXPECT_EQ(senderKey, QStringLiteral("ABank"));
}

TEST_F(FrameAccountTest, LinksRunTheCommands)
{
    TfraAccount view;
    view.resize(800, 600);
    view.show();
    view.RefreshView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(clickLink(view, 0, QStringLiteral("account=%1").arg(bank)));
    EXPECT_EQ(view.selectedKey(), QStringLiteral("ABank"));
    ASSERT_TRUE(clickLink(view, 1, QStringLiteral("account-balance")));
    ASSERT_TRUE(clickLink(view, 0, QStringLiteral("account-import")));
    EXPECT_EQ(ran,
              QStringList({QStringLiteral("account=%1").arg(bank), QStringLiteral("balances=%1").arg(cash),
                           QStringLiteral("import=%1,4").arg(bank)}));
    ran.clear();
    view.lsvAccountAnchorClick(QStringLiteral("paycard=%1").arg(card));
    view.lsvAccountAnchorClick(QStringLiteral("exchange=%1").arg(exchange));
    view.lsvAccountAnchorClick(QStringLiteral("stock=%1").arg(exchange));
    view.lsvAccountAnchorClick(QStringLiteral("account-create"));
    EXPECT_EQ(
        ran, QStringList({QStringLiteral("paycard=%1").arg(card), QStringLiteral("exchange=%1").arg(exchange),
                          QStringLiteral("holdings=%1").arg(exchange), "account-create"}));
}

TEST_F(FrameAccountTest, EmptyProfileOffersTheCreationAtOnce)
{
    App().profile = QStringLiteral("Pusty");
    TfraAccount view;
    view.PrepareView();
    EXPECT_EQ(ran, QStringList({"account-create"}));
    EXPECT_EQ(keysOf(view), QStringList({"-1"}));
    ASSERT_TRUE(view.selectKey(QStringLiteral("-1")));
    EXPECT_FALSE(child<QPushButton>(&view, "btnDelete")->isEnabled());
    // The view is installed with the slot's name; the entry into the program leaves the offer to it.
    ViewRegistry::instance().remove(QStringLiteral("fraAccount"));
    Seams().createFirstAccount = [this] { ran << QStringLiteral("seam"); };
    InstallAccountView();
    std::unique_ptr<TViewFrame> made(ViewRegistry::instance().factory(QStringLiteral("fraAccount"))(nullptr));
    EXPECT_NE(qobject_cast<TfraAccount *>(made.get()), nullptr);
    Seams().createFirstAccount();
    EXPECT_EQ(ran, QStringList({"account-create"}));
    ViewRegistry::instance().remove(QStringLiteral("fraAccount"));
    Seams().createFirstAccount = {};
    App().profile = QStringLiteral("Test");
}

TEST_F(FrameAccountTest, DeleteAndDefault)
{
    TfraAccount view;
    view.RefreshView();
    ASSERT_TRUE(view.selectKey(QStringLiteral("APortfel")));
    child<QAction>(&view, "popAccountDefault")->trigger();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Konto domyślne"));
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), cash);
    EXPECT_EQ(view.entries().at(1).lines.at(0), QStringLiteral("Portfel (domyślne)"));
    EXPECT_EQ(view.entries().at(1).picture, epDefaultAccount);

    ASSERT_TRUE(view.selectKey(QStringLiteral("ABank")));
    prompt.answer(mrYes);
    child<QAction>(&view, "popAccountDelete")->trigger();
    EXPECT_EQ(keysOf(view), QStringList({"APortfel", "EMakler"}));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);
}

TEST_F(FrameAccountTest, OrdersPanelsAndPreferences)
{
    Shell().preferences.prgmShowHintAccount = true;
    TfraAccount view;
    view.show();
    view.RefreshView();
    child<QAction>(&view, "popAccountOrderByType")->trigger();
    EXPECT_EQ(view.headerText(), QStringLiteral("Płatności sortowane według rodzaju"));
    EXPECT_EQ(keysOf(view).mid(0, 2), QStringList({"ABank", "APortfel"}));
    EXPECT_TRUE(child<QAction>(&view, "popAccountOrderByType")->isChecked());
    EXPECT_FALSE(child<QAction>(&view, "popAccountOrderByName")->isChecked());
    EXPECT_TRUE(Shell().preferences.prgmAccountOrderType);
    EXPECT_FALSE(Shell().preferences.prgmAccountOrderName);

    auto *panel = child<QFrame>(&view, "panStatistic");
    EXPECT_TRUE(panel->isVisible());
    QTest::mouseClick(child<QPushButton>(&view, "btnClose"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(child<QAction>(&view, "popAccountStatistic")->isChecked());
    EXPECT_FALSE(Shell().preferences.prgmAccountStatistic);
    child<QAction>(&view, "popAccountStatistic")->trigger();
    EXPECT_TRUE(panel->isVisible());
    child<QAction>(&view, "popChartHide")->trigger();
    EXPECT_FALSE(view.statisticVisible());

    EXPECT_TRUE(view.hintVisible());
    QTest::mouseClick(child<QPushButton>(&view, "btnHintClose"), Qt::LeftButton);
    EXPECT_FALSE(view.hintVisible());
    EXPECT_FALSE(Shell().preferences.prgmShowHintAccount);

    // A new view starts as the preferences say.
    TfraAccount again;
    EXPECT_EQ(again.order(), AccountOrder::ByType);
    EXPECT_FALSE(again.statisticVisible());
    EXPECT_FALSE(again.hintVisible());
}

TEST_F(FrameAccountTest, PrintedList)
{
    TfraAccount view;
    view.RefreshView();
    const auto report = view.ReportForm();
    EXPECT_EQ(report->objectName(), QStringLiteral("TfrmAccountOutput"));
    EXPECT_EQ(report->ReportTitle, QStringLiteral("Konta - Kasomir"));
    TRecordingCanvas canvas;
    ASSERT_EQ(report->Run(canvas), TAlRunResult::Done);
    EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblFooter")).value(0).text,
              QStringLiteral("Płatności sortowane według nazwy"));
    QStringList types;
    for (const TRecordedItem &i : canvas.itemsOf(QStringLiteral("lblType")))
        types << i.text;
    EXPECT_TRUE(types.contains(QStringLiteral("Pieniądze w postaci gotówki")))
        << types.join(u'|').toStdString();
    const QString pdf = home.path() + QStringLiteral("konta.pdf");
    EXPECT_TRUE(view.PrintToPdf(pdf));
    EXPECT_GT(QFile(pdf).size(), 0);
}

TEST_F(FrameAccountTest, BalanceDialogAddsACorrection)
{
    TfrmAccountBalances dialog(bank);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Korekta sald"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblHeader")->text(),
              QStringLiteral("Wszystkie bilanse dla konta - Bank"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblInfo")->text(), kBalancesUnfinished);
    // The test's plain documents have neither category nor contact: both are listed.
    EXPECT_EQ(child<QTableWidget>(&dialog, "grdBalances")->rowCount(), 1);
    WhenModalShown([](QWidget *d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("TfrmBalanceCorrection"));
        child<QLineEdit>(d, "txtBalance")->setText(QStringLiteral("1800,00"));
        QTest::mouseClick(child<QPushButton>(d, "btnConfirm"), Qt::LeftButton);
    });
    child<QAction>(&dialog, "mnuCreate")->trigger();
    EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(bank, QDate::currentDate()), M("1800"));
    EXPECT_FALSE(child<QAction>(&dialog, "mnuDelete")->isEnabled());
}

TEST_F(FrameAccountTest, BrowserListsTheHoldersPayments)
{
    TfrmAccountBrowse dialog(QStringLiteral("account"), bank);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Historia płatności"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblAccount")->text(), QStringLiteral("Bank"));
    // Only the March document lies in the month; it has no contact, so it is a transfer row.
    EXPECT_EQ(child<QTableWidget>(&dialog, "grdPayments")->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(&dialog, "lblSummary")->text(),
              QStringLiteral("Liczba płatności: 0. Saldo płatności: -500,00 PLN"));
    dialog.btnModifyClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nie zaznaczono płatności"));
    child<QAction>(&dialog, "mnuViewIncomes")->trigger();
    EXPECT_EQ(child<QTableWidget>(&dialog, "grdPayments")->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(&dialog, "lblHeader")->text(),
              QStringLiteral("Bank - dochody sortowane według daty "));
}

TEST_F(FrameAccountTest, DateButtonsOfBothWindowsOpenTheCalendar)
{
    QList<QDate> asked;
    Pickers().pickCalendar = [&](QWidget *, const QDate &date) -> std::optional<QDate> {
        asked << date;
        return date.addMonths(-1);
    };
    TfrmAccountBrowse browse(QStringLiteral("account"), bank);
    auto *first = child<TDateButton>(&browse, "btnFirstDate");
    const QDate start = first->date();
    EXPECT_EQ(first->text(), start.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(first->isFlat());
    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0), start);
    EXPECT_EQ(first->text(), start.addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")));
    // The earlier start brings the February document into the list.
    EXPECT_EQ(child<QTableWidget>(&browse, "grdPayments")->rowCount(), 2);

    TfrmAccountBalances balances(bank);
    auto *last = child<TDateButton>(&balances, "btnLastDate");
    const QDate end = last->date();
    QTest::mouseClick(last, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(1), end);
    EXPECT_EQ(last->date(), end.addMonths(-1));
    // Dismissed: the date stays.
    Pickers().pickCalendar = [](QWidget *, const QDate &) -> std::optional<QDate> { return std::nullopt; };
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(last->date(), end.addMonths(-1));
    Pickers() = PickerSeams();
}
