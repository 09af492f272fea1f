// The documents view offscreen: tree, list items, header, statistics, chart, links, category dialogs.
#include "common/currency_routines.h"
#include "core/documents/category_routines.h"
#include "core/documents/document_routines.h"
#include "core/documents/document_seams.h"
#include "core/shell/shell_context.h"
#include "core/shell/startup_routines.h"
#include "datastore/app_context.h"
#include "gui/documents/category_create.h"
#include "gui/documents/category_rename.h"
#include "gui/documents/document_commands.h"
#include "gui/documents/document_item_delegate.h"
#include "gui/documents/document_list_routines.h"
#include "gui/documents/frame_document.h"
#include "gui/shell/command_map.h"
#include "gui/shell/view_registry.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace CategoryRoutines;
using namespace DocumentRoutines;

namespace {

const QString nbsp = QString(QChar(0x00A0));

class DocumentViewTest : public ::testing::Test {
protected:
    TempHome home;
    ScriptedPrompt prompt;
    std::unique_ptr<TfraDocument> view;
    int paidId = 0, unpaidId = 0;

    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        App().intervalFirst = QDate(2024, 3, 1);
        App().intervalLast = QDate(2024, 3, 31);
        Shell().preferences = Preferences();
        Shell().preferences.prgmDocumentCategory = QStringLiteral("mieszkanie");
        DocumentSeams::ResetDocumentSeams();
        ASSERT_TRUE(CopyDemonstrationCategories(QStringLiteral("Test")));
        QSqlQuery q(App().db());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR) VALUES (1,'Test','Konto','PLN')")));
        const int account = q.lastInsertId().toInt();
        ASSERT_TRUE(CreateDocument(QStringLiteral("Test"), QStringLiteral("Spółdzielnia"), QStringLiteral("Czynsz"),
                                   QDate(2024, 3, 10), account, 0, QStringLiteral("Płatność przelewem"),
                                   QStringLiteral("Czynsz"), Money::fromUnits(-1000), Money::fromUnits(-1000), false,
                                   QString(), &paidId));
        ASSERT_TRUE(CreateDocument(QStringLiteral("Test"), QStringLiteral("Elektrownia"),
                                   QStringLiteral("Energia elektryczna"), QDate(2024, 3, 5), account, 0,
                                   QStringLiteral("Płatność przelewem"), QStringLiteral("Prąd"), Money::fromUnits(-200),
                                   Money(), false, QStringLiteral("licznik"), &unpaidId));
        ASSERT_TRUE(CreateDocument(QStringLiteral("Test"), QStringLiteral("Spółdzielnia"), QStringLiteral("Mieszkanie"),
                                   QDate(2024, 2, 10), account, 0, QStringLiteral("Płatność przelewem"),
                                   QStringLiteral("Luty"), Money::fromUnits(-300), Money::fromUnits(-300), false, QString()));
        view = std::make_unique<TfraDocument>();
        view->resize(900, 700);
        view->show();
        view->RefreshView();
        prompt.clear();
    }
    void TearDown() override { view.reset(); }

    template <class T> T *child(const char *name) const
    {
        T *w = view->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTreeWidgetItem *node(const QString &name) const
    {
        const auto found = child<QTreeWidget>("trvCategory")->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
};

TEST_F(DocumentViewTest, RememberedCategoryIsSelectedAndItsSubtreeListed)
{
    auto *tree = child<QTreeWidget>("trvCategory");
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Mieszkanie"));
    EXPECT_TRUE(node(QStringLiteral("Czynsz"))->parent() == tree->currentItem());
    EXPECT_TRUE(node(QStringLiteral("Czynsz"))->isExpanded() || node(QStringLiteral("Czynsz"))->childCount() == 0);
    EXPECT_TRUE(node(QStringLiteral("Mieszkanie"))->isExpanded());

    auto *list = child<QListWidget>("lsvDocument");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(ItemDocumentID(list->item(0)->text()), paidId); // newest first
    EXPECT_EQ(ItemDocumentID(list->item(1)->text()), unpaidId);
    EXPECT_EQ(ItemDocumentID(list->item(2)->text()), -1);
    EXPECT_EQ(child<QLabel>("lblCategoryName")->text(),
              QStringLiteral("Mieszkanie i podkategorie (bilans: -1") + nbsp + QStringLiteral("200,00 PLN )"));
    EXPECT_EQ(child<QLabel>("lblStatistic1")->text(),
              QStringLiteral("Bieżący miesiąc: <a href=\"changecurrency\">-1") + nbsp
                  + QStringLiteral("200,00 PLN</a>, poprzedni miesiąc: <a href=\"changecurrency\">-300,00 PLN</a>, "
                                   "porównanie:"));
    EXPECT_EQ(child<QLabel>("lblStatistic2")->text(),
              QStringLiteral("Bieżący miesiąc: <a href=\"changecurrency\">-38,71 PLN</a> dziennie"));
    EXPECT_EQ(child<QLabel>("lblStatisticCurrency")->text(), QStringLiteral("PLN"));
}

// Kasomir writes its amounts with "." (its start-up step): the list items, the header and the
// statistics labels of the documents view.
TEST_F(DocumentViewTest, KasomirNumberFormatGivesThePoint)
{
    const QLocale before;
    SetKasomirNumberFormat();
    view->RefreshView();
    auto *list = child<QListWidget>("lsvDocument");
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(1)->text().contains(QStringLiteral("Wartość: <b>-200.00 PLN</b>")))
        << list->item(1)->text().toStdString();
    EXPECT_EQ(child<QLabel>("lblCategoryName")->text(),
              QStringLiteral("Mieszkanie i podkategorie (bilans: -1") + nbsp +
                  QStringLiteral("200.00 PLN )"));
    EXPECT_EQ(child<QLabel>("lblStatistic2")->text(),
              QStringLiteral("Bieżący miesiąc: <a href=\"changecurrency\">-38.71 PLN</a> dziennie"));
    SetDecimalSeparator(PolishDecimalSeparator());
    QLocale::setDefault(before);
}

TEST_F(DocumentViewTest, ChartHasTheTwoMonthBars)
{
    QChart *chart = child<QChartView>("chtUsage")->chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto *series = qobject_cast<QBarSeries *>(chart->series().first());
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->barSets().size(), 1);
    QBarSet *set = series->barSets().first();
    ASSERT_EQ(set->count(), 2);
    EXPECT_DOUBLE_EQ(set->at(0), 300);
    EXPECT_DOUBLE_EQ(set->at(1), 1200);
    auto axes = chart->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    auto *categories = qobject_cast<QBarCategoryAxis *>(axes.first());
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->categories(),
              (QStringList{QStringLiteral("Poprzedni miesiąc (-300,00 PLN)"),
                           QStringLiteral("Bieżący miesiąc (-1") + nbsp + QStringLiteral("200,00 PLN)")}));
    EXPECT_FALSE(child<QChartView>("chtUsage")->grab().isNull());
}

TEST_F(DocumentViewTest, SelectingANodeListsItAndIsRemembered)
{
    child<QTreeWidget>("trvCategory")->setCurrentItem(node(QStringLiteral("Energia elektryczna")));
    auto *list = child<QListWidget>("lsvDocument");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(ItemDocumentID(list->item(0)->text()), unpaidId);
    EXPECT_EQ(Shell().preferences.prgmDocumentCategory, QStringLiteral("Energia elektryczna"));
    child<QTreeWidget>("trvCategory")->setCurrentItem(node(QStringLiteral("Remonty")));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), ClosingItemText(false));
}

TEST_F(DocumentViewTest, SelectedDocumentIdComesFromTheItemKey)
{
    auto *list = child<QListWidget>("lsvDocument");
    EXPECT_EQ(GetSelectedDocumentID(list), -1);
    EXPECT_EQ(view->selectedDocumentID(), -1);
    list->setCurrentRow(1);
    EXPECT_EQ(GetSelectedDocumentID(list), unpaidId);
    list->setCurrentRow(2);
    EXPECT_EQ(GetSelectedDocumentID(list), -1);
    EXPECT_EQ(GetSelectedDocumentID(nullptr), -1);
}

TEST_F(DocumentViewTest, ItemsRenderBoldUnderlinedAndWithPictures)
{
    QTextDocument doc;
    doc.setHtml(DocumentItemHtml(child<QListWidget>("lsvDocument")->item(1)->text()));
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("\uFFFC Prąd")));
    QTextCursor cursor = doc.find(QStringLiteral("Prąd"));
    ASSERT_FALSE(cursor.isNull());
    EXPECT_TRUE(cursor.charFormat().fontUnderline());
    EXPECT_GE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    QTextCursor paid;
    QTextDocument paidDoc;
    paidDoc.setHtml(DocumentItemHtml(child<QListWidget>("lsvDocument")->item(0)->text()));
    paid = paidDoc.find(QStringLiteral("Czynsz"));
    ASSERT_FALSE(paid.isNull());
    EXPECT_FALSE(paid.charFormat().fontUnderline());
    EXPECT_TRUE(paidDoc.lastBlock().blockFormat().alignment().testFlag(Qt::AlignRight));
    EXPECT_FALSE(DocumentStatePicture(true).isNull());
    EXPECT_FALSE(view->grab().isNull());
}

TEST_F(DocumentViewTest, LinksOfTheClosingItemRequestTheirCommands)
{
    auto *list = child<QListWidget>("lsvDocument");
    auto *delegate = qobject_cast<TDocumentItemDelegate *>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QSignalSpy spy(view.get(), &TViewFrame::commandRequested);
    const QModelIndex index = list->model()->index(2, 0);
    const QRect rect = list->visualRect(index);
    ASSERT_TRUE(rect.isValid());
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = rect;
    option.font = list->font();
    QStringList found;
    QPoint createAt;
    for (int y = 0; y < rect.height(); y += 2)
        for (int x = 0; x < rect.width(); x += 3) {
            const QString target = delegate->linkAt(option, index, QPoint(x, y));
            if (!target.isEmpty() && !found.contains(target)) {
                found << target;
                if (target == QLatin1String("document-create"))
                    createAt = rect.topLeft() + QPoint(x, y);
            }
        }
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("document-create"), QStringLiteral("document-import")}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, createAt);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().first().toString(), QStringLiteral("document-create"));
}

TEST_F(DocumentViewTest, CreateDialogAddsTheSubcategoryUnderTheChosenParent)
{
    child<QTreeWidget>("trvCategory")->setCurrentItem(node(QStringLiteral("Czynsz")));
    bool checked = false;
    view->setDialogRunner([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Utwórz kategorię"));
        auto *parent = dialog->findChild<QComboBox *>(QStringLiteral("txtParent"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("txtName"));
        auto *marker = dialog->findChild<QLabel *>(QStringLiteral("lblNameRequired"));
        EXPECT_EQ(parent->currentText(), QStringLiteral("Czynsz"));
        EXPECT_EQ(marker->toolTip(), QStringLiteral("Wymagane"));
        EXPECT_FALSE(marker->isHidden());
        name->setText(QStringLiteral("Zaliczki"));
        EXPECT_TRUE(marker->isHidden());
        dialog->findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
        checked = true;
        return dialog->result();
    });
    view->popCategoryCreateClick();
    EXPECT_TRUE(checked);
    QTreeWidgetItem *created = node(QStringLiteral("Zaliczki"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->parent()->text(0), QStringLiteral("Czynsz"));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(DocumentViewTest, CreateDialogRefusesAFourthLevelParentAndStaysOpen)
{
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Categories (CWN,CNM,CCN,CLV) VALUES ('Test','P3','Czynsz',3)")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Categories (CWN,CNM,CCN,CLV) VALUES ('Test','P4','P3',4)")));
    TfrmCategoryCreate dialog(QStringLiteral("Test"), QStringLiteral("Czynsz"));
    dialog.findChild<QComboBox *>(QStringLiteral("txtParent"))->setEditText(QStringLiteral("P4"));
    dialog.findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("P5"));
    dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie można utworzyć podkategorii, ponieważ możesz dodać maksymalnie "
                                                "cztery poziomy podkategorii."));
}

TEST_F(DocumentViewTest, RenameAndDeleteThroughTheTreeCommands)
{
    child<QTreeWidget>("trvCategory")->setCurrentItem(node(QStringLiteral("Czynsz")));
    view->setDialogRunner([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nazwij kategorię"));
        dialog->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Opłaty"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
        return dialog->result();
    });
    view->popCategoryModifyClick();
    ASSERT_NE(node(QStringLiteral("Opłaty")), nullptr);
    EXPECT_EQ(node(QStringLiteral("Czynsz")), nullptr);
    EXPECT_EQ(view->selectedCategory(), QStringLiteral("Opłaty"));

    prompt.answer(mrYes);
    view->popCategoryDeleteClick();
    EXPECT_EQ(prompt.lastKind(), int(mkQuestion));
    EXPECT_EQ(node(QStringLiteral("Opłaty")), nullptr);
    EXPECT_EQ(view->selectedCategory(), QStringLiteral("Mieszkanie"));
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DNM='Czynsz'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(child<QListWidget>("lsvDocument")->count(), 2); // Prąd and the closing item
}

TEST_F(DocumentViewTest, NoSelectionEmptiesTheHeader)
{
    child<QTreeWidget>("trvCategory")->clearSelection();
    child<QTreeWidget>("trvCategory")->setCurrentItem(nullptr);
    EXPECT_FALSE(view->RefreshDocuments());
    EXPECT_TRUE(child<QLabel>("lblCategoryName")->text().isEmpty());
    EXPECT_EQ(child<QListWidget>("lsvDocument")->count(), 0);
    view->popCategoryCreateClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Tworzenie nowej kategorii"));
}

} // namespace


namespace {

TEST_F(DocumentViewTest, RegistrationGivesTheMainWindowTheViewAndTheCommands)
{
    RegisterDocumentCommands();
    ASSERT_TRUE(ViewRegistry::instance().has(QStringLiteral("fraDocument")));
    std::unique_ptr<TViewFrame> frame(ViewRegistry::instance().factory(QStringLiteral("fraDocument"))(nullptr));
    EXPECT_NE(qobject_cast<TfraDocument *>(frame.get()), nullptr);
    for (const char *name : {"document-delete", "document-export", "category-create", "category-modify",
                             "category-delete"})
        EXPECT_TRUE(CommandMap::instance().has(QString::fromLatin1(name))) << name;
    ViewRegistry::instance().remove(QStringLiteral("fraDocument"));
    for (const char *name : {"document-delete", "document-export", "category-create", "category-modify",
                             "category-delete"})
        CommandMap::instance().remove(QString::fromLatin1(name));
}

TEST_F(DocumentViewTest, DeleteCommandAsksAndDeletesTheSelectedDocument)
{
    mnuDocumentDeleteClick(view.get());
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa płatność"));
    auto *list = child<QListWidget>("lsvDocument");
    list->setCurrentRow(1);
    prompt.answer(mrNo);
    mnuDocumentDeleteClick(view.get());
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Usunąć zaznaczoną płatność?"));
    EXPECT_EQ(list->count(), 3);
    list->setCurrentRow(1);
    prompt.answer(mrYes);
    mnuDocumentDeleteClick(view.get());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(ItemDocumentID(list->item(0)->text()), paidId);
    DocumentRecord d;
    EXPECT_FALSE(ReadDocument(unpaidId, d));
}

} // namespace
