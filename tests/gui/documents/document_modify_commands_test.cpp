// The create and open commands on the documents view: the selected category, the selected document,
// the messages without a selection, the list refreshed after a stored change.
#include "document_modify_fixture.h"

#include "core/documents/document_routines.h"
#include "gui/documents/document_modify_commands.h"
#include "gui/documents/frame_document.h"
#include "gui/shell/command_map.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

class DocumentCommandsTest : public DocumentDialogTest {
protected:
    std::unique_ptr<TfraDocument> view;

    void SetUp() override
    {
        DocumentDialogTest::SetUp();
        Shell().preferences = Preferences();
        Shell().preferences.prgmDocumentCategory = QStringLiteral("Wydatki");
        view = std::make_unique<TfraDocument>();
        view->resize(800, 600);
        view->show();
        view->RefreshView();
        prompt.clear();
    }
    void TearDown() override
    {
        view.reset();
        DocumentDialogTest::TearDown();
    }
    QListWidget *list() { return child<QListWidget>(view.get(), "lsvDocument"); }
    int listedDocuments()
    {
        int n = 0;
        for (int i = 0; i < list()->count(); ++i)
            n += DocumentRoutines::ItemDocumentID(list()->item(i)->text()) >= 0;
        return n;
    }
    void selectDocument(int id)
    {
        for (int i = 0; i < list()->count(); ++i)
            if (DocumentRoutines::ItemDocumentID(list()->item(i)->text()) == id)
                list()->setCurrentRow(i);
    }
};

TEST_F(DocumentCommandsTest, TheCommandsAreBound)
{
    RegisterDocumentModifyCommands();
    for (const char *name : {"document-create", "document-modify", "settings-elements"}) {
        EXPECT_TRUE(CommandMap::instance().has(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(CommandMap::instance().isDefault(QString::fromLatin1(name))) << name;
    }
}

TEST_F(DocumentCommandsTest, CreateOpensTheDialogForTheSelectedCategoryAndRefreshes)
{
    ASSERT_EQ(view->selectedCategory(), QStringLiteral("Wydatki"));
    QString category;
    script = [&](QDialog &d) {
        category = child<QComboBox>(&d, "cboDCT")->currentText();
        type(child<QComboBox>(&d, "cboDNM"), QStringLiteral("Bilet"));
        type(child<QComboBox>(&d, "cboDCN"), QStringLiteral("Sklep"));
        type(child<QLineEdit>(&d, "txtDVL"), QStringLiteral("4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    };
    actDocumentCreateExecute(view.get());
    EXPECT_EQ(category, QStringLiteral("Wydatki"));
    EXPECT_EQ(listedDocuments(), 1) << prompt.lastText().toStdString();
}

TEST_F(DocumentCommandsTest, CreateWithoutASelectedCategoryTakesTheTopNode)
{
    auto *tree = child<QTreeWidget>(view.get(), "trvCategory");
    tree->clearSelection();
    tree->setCurrentItem(nullptr);
    ASSERT_TRUE(view->selectedCategory().isEmpty());
    QString category;
    script = [&](QDialog &d) {
        category = child<QComboBox>(&d, "cboDCT")->currentText();
        return int(QDialog::Rejected);
    };
    actDocumentCreateExecute(view.get());
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(category, tree->topLevelItem(0)->text(0));
}

TEST_F(DocumentCommandsTest, CreateWithoutAnyCategory)
{
    run(QStringLiteral("DELETE FROM Categories"));
    view->RefreshCategoryTree();
    actDocumentCreateExecute(view.get());
    EXPECT_EQ(dialogsRun, 0);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa kategoria"));
}

TEST_F(DocumentCommandsTest, OpenChangesTheSelectedDocumentAndRefreshes)
{
    const int id = addDocument(QStringLiteral("Bilet"), -4, -4);
    view->RefreshDocuments();
    ASSERT_EQ(listedDocuments(), 1);
    selectDocument(id);
    script = [](QDialog &d) {
        type(child<QComboBox>(&d, "cboDNM"), QStringLiteral("Bilet miesieczny"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    };
    mnuDocumentModifyClick(view.get());
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DNM FROM Documents WHERE ID=?"), {id}).toString(),
              QStringLiteral("Bilet miesieczny"));
    ASSERT_EQ(listedDocuments(), 1);
    EXPECT_TRUE(list()->item(0)->text().contains(QStringLiteral("Bilet miesieczny")));
}

TEST_F(DocumentCommandsTest, OpenWithoutASelection)
{
    addDocument(QStringLiteral("Bilet"), -4, -4);
    view->RefreshDocuments();
    list()->clearSelection();
    mnuDocumentModifyClick(view.get());
    EXPECT_EQ(dialogsRun, 0);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa płatność"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego płatności do otworzenia.\n\nAby zmienić "
                                                "płatność, zaznacz płatność na liście płatności i spróbuj ponownie."));
}

TEST_F(DocumentCommandsTest, DoubleClickAsksForTheOpenCommand)
{
    const int id = addDocument(QStringLiteral("Bilet"), -4, -4);
    view->RefreshDocuments();
    selectDocument(id);
    QSignalSpy spy(view.get(), &TViewFrame::commandRequested);
    Q_EMIT list()->itemDoubleClicked(list()->currentItem());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("document-modify"));
}

} // namespace
