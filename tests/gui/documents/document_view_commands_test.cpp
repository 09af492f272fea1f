// The documents view's list menu, search panel and navigation bar, and the payments browser,
// offscreen.
#include "common/currency_routines.h"
#include "core/documents/category_routines.h"
#include "core/documents/document_routines.h"
#include "core/documents/document_seams.h"
#include "core/shell/shell_context.h"
#include "datastore/app_context.h"
#include "gui/documents/document_browse.h"
#include "gui/documents/document_commands.h"
#include "gui/documents/frame_document.h"
#include "gui/shell/command_map.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace DocumentRoutines;
using namespace DocumentViewRoutines;

namespace
{

class DocumentViewCommandsTest : public ::testing::Test
{
protected:
    TempHome home;
    ScriptedPrompt prompt;
    std::unique_ptr<TfraDocument> view;
    int account = 0, partId = 0, paidId = 0;

    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        SetDecimalSeparator(u'.');
        App().intervalFirst = QDate(2024, 3, 1);
        App().intervalLast = QDate(2024, 3, 31);
        Shell().preferences = Preferences();
        Shell().preferences.prgmDocumentCategory = QStringLiteral("mieszkanie");
        DocumentSeams::ResetDocumentSeams();
        ASSERT_TRUE(CategoryRoutines::CopyDemonstrationCategories(QStringLiteral("Test")));
        QSqlQuery q(App().db());
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR) VALUES (1,'Test','Konto','PLN')")));
        account = q.lastInsertId().toInt();
        ASSERT_TRUE(CreateDocument(QStringLiteral("Test"), QStringLiteral("Spółdzielnia"),
                                   QStringLiteral("Czynsz"), QDate(2024, 3, 10), account, 0,
                                   QStringLiteral("Płatność przelewem"), QStringLiteral("Czynsz marzec"),
                                   Money::fromUnits(-1000), Money::fromUnits(-400), false, QString(),
                                   &partId));
        ASSERT_TRUE(CreateDocument(
            QStringLiteral("Test"), QStringLiteral("Elektrownia"), QStringLiteral("Energia elektryczna"),
            QDate(2024, 3, 5), account, 0, QStringLiteral("Płatność przelewem"), QStringLiteral("Prąd"),
            Money::fromUnits(-200), Money::fromUnits(-200), false, QString(), &paidId));
        view = std::make_unique<TfraDocument>();
        view->resize(900, 700);
        view->show();
        view->RefreshView();
        prompt.clear();
    }
    void TearDown() override
    {
        view.reset();
        CommandMap::instance().remove(QStringLiteral("document-transfer"));
        CommandMap::instance().remove(QStringLiteral("document-multiple-income"));
        SetDecimalSeparator(PolishDecimalSeparator());
    }

    template <class T> T *child(const char *name) const
    {
        T *w = view->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QListWidget *list() const { return child<QListWidget>("lsvDocument"); }
    void select(int id)
    {
        for (int i = 0; i < list()->count(); ++i)
            if (ItemDocumentID(list()->item(i)->text()) == id)
                list()->setCurrentRow(i);
    }
    QAction *entry(const char *name) const
    {
        return view->documentMenu()->findChild<QAction *>(QString::fromLatin1(name));
    }
    qint64 paidPart(int id)
    {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("SELECT DPD FROM Documents WHERE ID=?"));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
    }
};

TEST_F(DocumentViewCommandsTest, ListMenuHidesDocumentEntriesWithoutASelectionAndChecksPaid)
{
    list()->clearSelection();
    view->popDocumentPopup();
    EXPECT_TRUE(entry("popDocumentCreate")->isVisible());
    for (const char *name : {"popDocumentModify", "popDocumentDelete", "popDocumentPaid"})
        EXPECT_FALSE(entry(name)->isVisible()) << name;

    select(partId);
    view->popDocumentPopup();
    for (const char *name : {"popDocumentModify", "popDocumentDelete", "popDocumentPaid"})
        EXPECT_TRUE(entry(name)->isVisible()) << name;
    EXPECT_FALSE(entry("popDocumentPaid")->isChecked()); // partly paid
    select(paidId);
    view->popDocumentPopup();
    EXPECT_TRUE(entry("popDocumentPaid")->isChecked());
}

TEST_F(DocumentViewCommandsTest, PaidToggleTwiceFromAPartialPaymentEndsAtZero)
{
    select(partId);
    view->popDocumentPaidClick();
    EXPECT_EQ(paidPart(partId), Money::fromUnits(-1000).raw());
    select(partId);
    view->popDocumentPaidClick();
    EXPECT_EQ(paidPart(partId), 0);
    EXPECT_TRUE(prompt.empty());
}

TEST_F(DocumentViewCommandsTest, SearchPanelByTheMenuEntryListsResultsAndSuspendsTheTree)
{
    QAction search;
    search.setCheckable(true);
    mnuDocumentSearchClick(view.get(), &search);
    EXPECT_TRUE(search.isChecked());
    ASSERT_TRUE(view->isSearchVisible());
    EXPECT_EQ(child<QLabel>("lblCategoryName")->text(), QStringLiteral("Znalezione:"));
    EXPECT_EQ(child<QLineEdit>("txtSDDT")->text(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(child<QComboBox>("cboSDNM")->currentText(), QStringLiteral("Szukaj części"));
    EXPECT_EQ(child<QComboBox>("cboSDNMCase")->currentText(), QStringLiteral("Ignoruj wielkość liter"));
    EXPECT_EQ(child<QComboBox>("cboSDDT")->currentText(), QStringLiteral("Ignoruj parametr"));
    EXPECT_EQ(child<QComboBox>("cboSDVL")->currentText(), QStringLiteral("Ignoruj parametr"));

    child<QLineEdit>("txtSDNM")->setText(QStringLiteral("PRĄD"));
    QTest::keyClick(child<QLineEdit>("txtSDNM"), Qt::Key_Return);
    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(ItemDocumentID(list()->item(0)->text()), paidId);
    // Choosing a node while searching keeps the results.
    auto *tree = view->findChild<QTreeWidget *>(QStringLiteral("trvCategory"));
    tree->setCurrentItem(tree->topLevelItem(0));
    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(child<QLabel>("lblCategoryName")->text(), QStringLiteral("Znalezione:"));

    // A bad date: the message and no search.
    child<QComboBox>("cboSDDT")->setCurrentIndex(1);
    child<QLineEdit>("txtSDDT")->setText(QStringLiteral("2024-13-40"));
    EXPECT_FALSE(view->btnSearchStartClick());
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe parametry"));
    ASSERT_EQ(list()->count(), 1);

    mnuDocumentSearchClick(view.get(), &search);
    EXPECT_FALSE(search.isChecked());
    EXPECT_FALSE(view->isSearchVisible());
    EXPECT_NE(child<QLabel>("lblCategoryName")->text(), QStringLiteral("Znalezione:"));
}

TEST_F(DocumentViewCommandsTest, NavigationCommandsIgnoreLetterCaseAndTellWhatIsMissing)
{
    int transfers = 0;
    CommandMap::instance().set(QStringLiteral("document-transfer"), [&](QObject *) { ++transfers; });
    EXPECT_TRUE(view->NavigationCommand(QStringLiteral("HVRQUICKTRANSFER")));
    child<QToolButton>("hvrQuickTransfer")->click();
    EXPECT_EQ(transfers, 2);
    EXPECT_TRUE(view->NavigationCommand(QStringLiteral("hvrQuickStatistic2")));
    EXPECT_EQ(prompt.count(), 1);
    EXPECT_FALSE(view->NavigationCommand(QStringLiteral("hvrQuickNothing")));
    CommandMap::instance().set(QStringLiteral("document-multiple-income"),
                               [](QObject *) { throw std::runtime_error("brak konta"); });
    EXPECT_TRUE(view->NavigationCommand(QStringLiteral("hvrquickincome")));
    EXPECT_EQ(prompt.last().text, QStringLiteral("Wykonanie polecenia nie jest możliwe: brak konta"));
}

TEST_F(DocumentViewCommandsTest, AnalysisPanelHidesAndTheCurrencyLinkRefreshes)
{
    QString askedWith;
    DocumentViewSelectCurrency() = [&](QWidget *, const QString &current) {
        askedWith = current;
        return QStringLiteral("EUR");
    };
    Q_EMIT child<QLabel>("lblStatistic1")->linkActivated(QStringLiteral("changecurrency"));
    EXPECT_EQ(askedWith, QStringLiteral("PLN"));
    EXPECT_EQ(child<QLabel>("lblStatisticCurrency")->text(), QStringLiteral("EUR"));
    DocumentViewSelectCurrency() = nullptr;
    child<QToolButton>("btnStatisticClose")->click();
    EXPECT_FALSE(child<QWidget>("panStatistic")->isVisible());
}

TEST_F(DocumentViewCommandsTest, BrowserListsModeKindAndOrderAndKeepsEachChoice)
{
    TfrmDocumentBrowse browse(BrowseMode::Overdue, nullptr, QDate(2024, 3, 15));
    browse.show();
    EXPECT_EQ(browse.windowTitle(), QStringLiteral("Zaległe płatności - dochody i wydatki"));
    ASSERT_EQ(browse.list()->count(), 1);
    EXPECT_EQ(browse.findChild<QLabel *>(QStringLiteral("lblSummary"))->text(),
              QStringLiteral("Suma: 600.00 PLN"));
    browse.findChild<QAction *>(QStringLiteral("mnuOrderByValue"))->trigger();
    browse.findChild<QPushButton *>(QStringLiteral("btnViewIncomes"))->click();
    EXPECT_EQ(browse.order(), BrowseOrder::Value);
    EXPECT_EQ(browse.kind(), BrowseKind::Incomes);
    EXPECT_TRUE(browse.findChild<QAction *>(QStringLiteral("mnuViewIncomes"))->isChecked());
    EXPECT_EQ(browse.list()->count(), 0);
    EXPECT_EQ(browse.windowTitle(), QStringLiteral("Zaległe płatności - dochody"));
    browse.findChild<QAction *>(QStringLiteral("mnuOrderByName"))->trigger();
    EXPECT_EQ(browse.kind(), BrowseKind::Incomes);

    // Change and delete need a selection.
    browse.btnModifyClick();
    EXPECT_EQ(prompt.last().text,
              QStringLiteral("Aby zmienić istniejącą płatność, musisz zaznaczyć płatność."));
    browse.setKind(BrowseKind::All);
    browse.list()->setCurrentRow(0);
    prompt.answer(mrYes);
    browse.btnDeleteClick();
    EXPECT_EQ(prompt.last().text, QStringLiteral("Usunąć zaznaczoną płatność?"));
    EXPECT_EQ(browse.list()->count(), 0);
    EXPECT_EQ(paidPart(partId), -1); // gone
}

} // namespace
