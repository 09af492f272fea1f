// The import dialog found by its control names: lists, checks, reading a statement into the grid,
// editing, deleting and posting; the keyword list of a category; the area's commands.
#include "core/accounts/account_routines.h"
#include "core/importexport/category_keyword.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/importexport/category_keyword_dialog.h"
#include "gui/importexport/import_dialog.h"
#include "gui/importexport/importexport_area.h"
#include "gui/importexport/payments_model.h"
#include "gui/shell/command_map.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include "common/codepage.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

const QString kInteligo = QStringLiteral(KASOMIR_FIXTURES_DIR "/statements/inteligo.csv");

class ImportDialogTest : public ::testing::Test
{
protected:
    TempHome home;
    ScriptedPrompt prompt;
    int account = 0, wallet = 0;

    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        account =
            insert(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS) VALUES (1, 'Test', 'Rachunek')"));
        insert(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS) VALUES (1, 'Test', 'Alior')"));
        wallet = insert(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS) VALUES (6, 'Test', 'Portfel')"));
        insert(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS) VALUES (1, 'Inny', 'Obce')"));
        for (const char *name : {"Dochody", "Wydatki", "Karty"})
            insert(QStringLiteral("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES ('Test', '%1', '', 0)")
                       .arg(QString::fromUtf8(name)));
        insert(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES ('Test', 'Jan Kowalski')"));
    }
    static int insert(const QString &sql)
    {
        QSqlQuery q(App().db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.lastInsertId().toInt();
    }
    static int count(const QString &sql)
    {
        QSqlQuery q(App().db());
        q.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    template <typename T> static T *find(QWidget *w, const char *name)
    {
        T *child = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // A dialog as the opener sets it up, shown (FormShow ran).
    std::unique_ptr<TfrmImport> open(int preselected = -1, const QString &preset = QString())
    {
        auto dialog = std::make_unique<TfrmImport>();
        dialog->setPreselectedAccount(preselected);
        dialog->setPresetFormat(preset);
        dialog->show();
        return dialog;
    }
};

TEST_F(ImportDialogTest, ControlsListsAndMarkers)
{
    auto d = open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Importowanie transakcji"));
    auto *format = find<QComboBox>(d.get(), "txtFileFormat");
    ASSERT_EQ(format->count(), 14);
    EXPECT_EQ(format->itemText(0), QStringLiteral("Microsoft Excel (XLS)"));
    EXPECT_EQ(format->itemData(2).toString(), QStringLiteral("mBank2"));
    EXPECT_EQ(format->itemText(11), QStringLiteral("Format MT940"));
    EXPECT_EQ(format->currentIndex(), -1);
    auto *accounts = find<QComboBox>(d.get(), "cboAccount");
    ASSERT_EQ(accounts->count(), 2); // the profile's bank accounts in name order
    EXPECT_EQ(accounts->itemText(0), QStringLiteral("Alior"));
    EXPECT_EQ(accounts->itemText(1), QStringLiteral("Rachunek"));
    EXPECT_EQ(accounts->currentIndex(), -1);
    for (const char *marker : {"lblAccountX", "lblFileFormatX", "lblFileNameX"}) {
        EXPECT_TRUE(find<QLabel>(d.get(), marker)->isVisible()) << marker;
        EXPECT_EQ(find<QLabel>(d.get(), marker)->toolTip(), QStringLiteral("Wymagane"));
    }
    EXPECT_TRUE(find<QLineEdit>(d.get(), "txtFileName")->isReadOnly());
    EXPECT_TRUE(find<QLabel>(d.get(), "pnlImportInstructions")->isVisible());
    EXPECT_TRUE(find<QLabel>(d.get(), "pnlImportInstructions")
                    ->text()
                    .contains(QStringLiteral("Jak importować transakcje?")));
    EXPECT_EQ(find<QPushButton>(d.get(), "btnOpen")->text(), QStringLiteral("&Przeglądaj"));
    EXPECT_EQ(find<QPushButton>(d.get(), "btnConfirm")->text(), QStringLiteral("&Importuj"));
    EXPECT_EQ(find<QPushButton>(d.get(), "btnCancel")->text(), QStringLiteral("&Zamknij"));
    EXPECT_EQ(find<QPushButton>(d.get(), "cxButton1")->text(), QStringLiteral("I&nstrukcje"));
    EXPECT_TRUE(find<QLabel>(d.get(), "Label7")->text().startsWith(QStringLiteral("Zaznacz kolumnę Naucz")));
    QMenu *pop = find<QMenu>(d.get(), "popImport");
    ASSERT_EQ(pop->actions().size(), 2);
    EXPECT_EQ(pop->actions()[0]->text(), QStringLiteral("Pokaż wejście importu"));
    EXPECT_EQ(pop->actions()[1]->text(), QStringLiteral("Pokaż wyjście importu"));
    EXPECT_FALSE(find<QProgressBar>(d.get(), "prgImport")->isVisible());

    auto *model = find<QTableView>(d.get(), "tbvPayments")->model();
    const QStringList captions = {"",          "",        "Data",  "Tytuł", "Kontrahent",
                                  "Kategoria", "Wartość", "Uwagi", "Naucz"};
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), captions[c]) << c;
    EXPECT_TRUE(d->grid()->isColumnHidden(TPaymentsModel::columnOf(QStringLiteral("colID"))));
}

TEST_F(ImportDialogTest, PresetAndPreselectedAccount)
{
    auto d = open(account, AccountRoutines::ImportFormatPreset(2));
    EXPECT_EQ(find<QComboBox>(d.get(), "txtFileFormat")->currentText(),
              QStringLiteral("Bank Inteligo (CSV)"));
    EXPECT_EQ(find<QComboBox>(d.get(), "cboAccount")->currentText(), QStringLiteral("Rachunek"));
    EXPECT_FALSE(find<QLabel>(d.get(), "lblAccountX")->isVisible());
    EXPECT_FALSE(find<QLabel>(d.get(), "lblFileFormatX")->isVisible());
    auto w = open(wallet, QStringLiteral("?"));
    EXPECT_EQ(find<QComboBox>(w.get(), "cboAccount")->currentIndex(), -1); // a wallet is not listed
    EXPECT_EQ(find<QComboBox>(w.get(), "txtFileFormat")->currentIndex(), -1);
}

TEST_F(ImportDialogTest, FileChooserFilterAndTheReadingMessages)
{
    EXPECT_EQ(TfrmImport::FileFilters(),
              (QStringList{"Wszystkie pliki (*.*)", "Oddzielone przecinkiem (*.csv)",
                           "Pliki Tekstowe (*.txt)", "Pliki XML (*.xml)", "Open Financial Exchange (*.ofx)",
                           "Quicken Import Format (*.qif)"}));
    auto d = open(account);
    QString chosen;
    int asked = 0;
    d->setFileChooser([&](QWidget *) {
        ++asked;
        return chosen;
    });
    d->btnOpenClick(); // no format
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Nie wybrano żadnego formatu do importowania.")));
    find<QComboBox>(d.get(), "txtFileFormat")->setCurrentIndex(1);
    prompt.clear();
    chosen = QString(); // cancelled
    d->btnOpenClick();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(prompt.empty());
    chosen = QStringLiteral("");
    d->btnOpenClick();
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Nie wybrano żadnego pliku do importowania.")));
    chosen = home.path() + QStringLiteral("brak.csv");
    d->btnOpenClick();
    EXPECT_TRUE(
        prompt.lastText().startsWith(QStringLiteral("Nie znaleziono wskazanego pliku do importowania.")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Importowanie wyciągów"));
    EXPECT_EQ(d->payments().rowCount(), 0);
    EXPECT_TRUE(find<QLabel>(d.get(), "pnlImportInstructions")->isVisible());
}

TEST_F(ImportDialogTest, ReadingFillsTheGridSortedByDateWithProposals)
{
    insert(QStringLiteral(
        "INSERT INTO Keywords (KWN, KCI, KNM) SELECT 'Test', ID, 'kartę' FROM Categories WHERE "
        "CWN='Test' AND CNM='Karty'"));
    auto d = open(account, QStringLiteral("INTELIGO1"));
    d->setFileChooser([](QWidget *) { return kInteligo; });
    d->btnOpenClick();
    ASSERT_EQ(d->payments().rowCount(), 2);
    EXPECT_FALSE(find<QLabel>(d.get(), "pnlImportInstructions")->isVisible());
    EXPECT_TRUE(find<QWidget>(d.get(), "grdPayments")->isVisible());
    EXPECT_EQ(find<QLineEdit>(d.get(), "txtFileName")->text(), kInteligo);
    EXPECT_FALSE(find<QLabel>(d.get(), "lblFileNameX")->isVisible());
    EXPECT_FALSE(d->inputLines().isEmpty());
    EXPECT_FALSE(d->outputLines().isEmpty());
    QAbstractItemModel *grid = d->grid()->model();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->index(0, TPaymentsModel::colDate).data().toString(), QStringLiteral("2008-03-05"));
    EXPECT_EQ(grid->index(0, TPaymentsModel::colCategory).data().toString(), QStringLiteral("Wydatki"));
    EXPECT_EQ(grid->index(1, TPaymentsModel::colCategory).data().toString(), QStringLiteral("Karty"));
    EXPECT_EQ(grid->index(0, TPaymentsModel::colImport).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(grid->index(0, TPaymentsModel::colTemplate).data(Qt::CheckStateRole).toInt(),
              int(Qt::Unchecked));
    EXPECT_EQ(
        int(grid->index(0, TPaymentsModel::colValue).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight),
        int(Qt::AlignRight));
    EXPECT_EQ(d->footerText(), QStringLiteral("Suma: -17.50"));
    EXPECT_EQ(find<QLabel>(d.get(), "lblFooterSum")->text(), QStringLiteral("Suma: -17.50"));

    // The diagnostic windows show the file and the reader's lines.
    QString shown;
    d->setDialogRunner([&](QDialog *w) {
        shown = w->windowTitle() + u'|' +
                w->findChild<QPlainTextEdit *>(QStringLiteral("memDebug"))->toPlainText();
        return 0;
    });
    find<QMenu>(d.get(), "popImport")->actions()[0]->trigger();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Wejście importu|"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"Faktura\",\"nr 12\""))) << shown.toStdString();
    find<QMenu>(d.get(), "popImport")->actions()[1]->trigger();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Wyjście importu|")));

    // Sorting by date stays when the first row's date is edited past the second's.
    ASSERT_TRUE(grid->setData(grid->index(0, TPaymentsModel::colDate), QDate(2008, 3, 9)));
    EXPECT_EQ(grid->index(0, TPaymentsModel::colDate).data().toString(), QStringLiteral("2008-03-06"));
    EXPECT_EQ(grid->index(1, TPaymentsModel::colDate).data().toString(), QStringLiteral("2008-03-09"));
}

TEST_F(ImportDialogTest, EditingDeletingAndPostingCloseTheDialog)
{
    auto d = open(account, QStringLiteral("INTELIGO1"));
    ASSERT_TRUE(d->OpenStatement(kInteligo));
    QAbstractItemModel *grid = d->grid()->model();
    // Row 0 (2008-03-05): corrected and learnt; row 1 deleted with the Delete key.
    ASSERT_TRUE(grid->setData(grid->index(0, TPaymentsModel::colCategory), QStringLiteral("Nowa kategoria")));
    ASSERT_TRUE(grid->setData(grid->index(0, TPaymentsModel::colName), QStringLiteral("Faktura 12/2008")));
    ASSERT_TRUE(grid->setData(grid->index(0, TPaymentsModel::colContact), QStringLiteral("Jan Nowak")));
    ASSERT_TRUE(grid->setData(grid->index(0, TPaymentsModel::colValue), QStringLiteral("-12,3456")));
    ASSERT_TRUE(grid->setData(grid->index(0, TPaymentsModel::colTemplate), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(grid->setData(grid->index(0, TPaymentsModel::colValue), QStringLiteral("dwanaście")));
    d->grid()->setCurrentIndex(grid->index(1, TPaymentsModel::colName));
    QTest::keyClick(d->grid(), Qt::Key_Delete);
    ASSERT_EQ(d->payments().rowCount(), 1);
    EXPECT_EQ(d->footerText(), QStringLiteral("Suma: -12.35"));

    find<QPushButton>(d.get(), "btnConfirm")->click();
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    EXPECT_TRUE(d->changedData());
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Zaimportowano 1 transakcji"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DNM='Faktura 122008' AND DVL=-123456 AND "
                             "DAI=%1")
                  .arg(account)),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CNM='Nowa kategoria' AND CLV=0")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Keywords K JOIN Categories C ON C.ID=K.KCI WHERE "
                                   "C.CNM='Nowa kategoria'")),
              4); // Faktura, 122008, Jan, Nowak
}

TEST_F(ImportDialogTest, RefusalsKeepTheDialogOpen)
{
    auto d = open(-1, QStringLiteral("INTELIGO1"));
    ASSERT_TRUE(d->OpenStatement(kInteligo));
    d->btnConfirmClick(); // no account chosen
    EXPECT_EQ(d->result(), 0);
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Wybrane konto docelowe")));
    find<QComboBox>(d.get(), "cboAccount")->setCurrentIndex(1);
    d->payments().row(1).Date = QDate();
    prompt.clear();
    d->btnConfirmClick();
    EXPECT_EQ(d->result(), 0);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(prompt.count(), 1); // the warning only
    EXPECT_EQ(prompt.lastKind(), int(mkWarning));
    EXPECT_FALSE(d->changedData()); // all or nothing: not even the row before it
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);
}

TEST_F(ImportDialogTest, CategoryKeywordListIsReplacedOnConfirm)
{
    insert(
        QStringLiteral("INSERT INTO Keywords (KWN, KCI, KNM) SELECT 'Test', ID, 'visa' FROM Categories WHERE "
                       "CNM='Karty'"));
    prompt.clear();
    EXPECT_FALSE(TfrmCategoryKeyword::popCategoryPropertiesClick(QString()));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa kategoria"));
    EXPECT_EQ(prompt.lastKind(), int(mkWarning));

    QStringList listed;
    const bool stored =
        TfrmCategoryKeyword::popCategoryPropertiesClick(QStringLiteral("Karty"), nullptr, [&](QDialog *w) {
            auto *dialog = static_cast<TfrmCategoryKeyword *>(w);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Właściwości kategorii"));
            listed = dialog->items();
            dialog->popKeywordCreateClick();
            dialog->list()->currentItem()->setText(QStringLiteral("master*card"));
            dialog->list()->setCurrentRow(0);
            dialog->popKeywordDeleteClick();
            return dialog->btnConfirmClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    EXPECT_TRUE(stored);
    EXPECT_EQ(listed, QStringList{QStringLiteral("visa")});
    const auto read = CategoryKeyword::ReadCategoryKeywords(QStringLiteral("Karty"));
    EXPECT_EQ(read.keywords, QStringList{QStringLiteral("mastercard")});
}

TEST_F(ImportDialogTest, AreaBindsTheCommandsTheOpenerAndTheKeywordsFile)
{
    InstallImportExportArea();
    EXPECT_TRUE(CommandMap::instance().has(QStringLiteral("document-import")));
    EXPECT_FALSE(CommandMap::instance().isDefault(QStringLiteral("document-import")));
    EXPECT_TRUE(CommandMap::instance().has(QStringLiteral("category-properties")));
    QFile file(CategoryKeyword::KeywordsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeText(QStringLiteral("żabka=Wydatki\r\n"), CodePage::Windows1250));
    file.close();
    SeamLoadKeywords();
    EXPECT_FALSE(QFile::exists(CategoryKeyword::KeywordsFilePath()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Keywords WHERE KNM='żabka'")), 1);
    Seams().loadKeywords = nullptr;
    CommandMap::instance().remove(QStringLiteral("document-import"));
    CommandMap::instance().remove(QStringLiteral("category-properties"));
    AccountRoutines::SetImportDialogOpener(nullptr);
}

} // namespace

namespace
{

TEST_F(ImportDialogTest, NothingReadNothingToImport)
{
    auto d = open(account, QStringLiteral("INTELIGO1"));
    QPushButton *confirm = find<QPushButton>(d.get(), "btnConfirm");
    // No file yet: "Importuj" is off, and Enter posts nothing.
    EXPECT_FALSE(confirm->isEnabled());
    QTest::keyClick(d.get(), Qt::Key_Return);
    d->btnConfirmClick();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString(); // no "Zaimportowano 0 transakcji"

    // A file that gives no rows in the chosen format says so.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pusty.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("to nie jest wyciąg\n");
    file.close();
    d->OpenStatement(path);
    EXPECT_EQ(d->payments().rowCount(), 0);
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Importowanie transakcji"));
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Wczytany plik nie zawiera żadnych transakcji")));
    EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("Sprawdź, czy wybrany format importu")));

    // Rows read: on; all deleted: off again.
    ASSERT_TRUE(d->OpenStatement(kInteligo));
    EXPECT_TRUE(confirm->isEnabled());
    while (d->payments().rowCount() > 0) {
        d->grid()->setCurrentIndex(d->grid()->model()->index(0, TPaymentsModel::colName));
        QTest::keyClick(d->grid(), Qt::Key_Delete);
    }
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);
}

} // namespace

#include "core/importexport/import_mappings.h"
#include "gui/importexport/csv_mapping_dialog.h"

#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

namespace
{

const QString kMapped = QStringLiteral(KASOMIR_FIXTURES_DIR "/statements/mapped_semicolon_cp1250.csv");

TEST_F(ImportDialogTest, OwnCsvFormatIsMappedWithAPreviewReadAndPostedWithTheSummary)
{
    auto d = open(account, QStringLiteral("CSV"));
    auto *cboMapping = find<QComboBox>(d.get(), "cboMapping");
    auto *btnMapping = find<QPushButton>(d.get(), "btnMapping");
    EXPECT_FALSE(cboMapping->isHidden());
    EXPECT_EQ(cboMapping->count(), 0);
    // Without a mapping the reading says so.
    EXPECT_TRUE(d->OpenStatement(kMapped));
    EXPECT_EQ(d->payments().rowCount(), 0);
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Nie wybrano własnego formatu CSV (podaj jego nazwę)."));

    // The mapping dialog previews the chosen file as the fields say, and saves the mapping.
    d->setMappingRunner([&](QDialog *dialog) {
        auto *mapping = qobject_cast<TfrmCsvMapping *>(dialog);
        EXPECT_NE(mapping, nullptr);
        auto *preview = find<QTableWidget>(dialog, "tbvPreview");
        find<QComboBox>(dialog, "cboName")->setEditText(QStringLiteral("Mój bank"));
        find<QSpinBox>(dialog, "spnAmountColumn")->setValue(4);
        find<QSpinBox>(dialog, "spnContactColumn")->setValue(3);
        find<QLineEdit>(dialog, "txtTitleColumns")->setText(QStringLiteral("2"));
        EXPECT_EQ(preview->rowCount(), 4); // a quoted line break joins two lines, the blank one is none
        EXPECT_EQ(preview->columnCount(), 5 + 5);
        EXPECT_EQ(preview->item(0, 2)->text(), QStringLiteral("Sklep Żabka"));
        EXPECT_EQ(preview->item(0, 6)->text(), QStringLiteral("-12.50"));
        EXPECT_TRUE(preview->item(2, 9)->text().startsWith(QStringLiteral("wiersz 5 zostanie pominięty")));
        find<QPushButton>(dialog, "btnConfirm")->click();
        return dialog->result();
    });
    btnMapping->click();
    EXPECT_EQ(cboMapping->currentText(), QStringLiteral("Mój bank"));
    ASSERT_TRUE(
        ImportMappings::LoadImportMapping(App().db(), App().profile, QStringLiteral("Mój bank")).has_value());

    ASSERT_TRUE(d->OpenStatement(kMapped));
    ASSERT_EQ(d->payments().rowCount(), 2);
    EXPECT_EQ(d->rejectedRows(), 2);
    EXPECT_TRUE(d->outputLines().contains(QStringLiteral(
        "Pominięto wiersz 7: pole \"kwota\" zawiera \"$120\", co nie jest prawidłową wartością.")));
    prompt.clear();
    find<QPushButton>(d.get(), "btnConfirm")->click();
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Zaimportowano 2 transakcji, pominięto 2 błędnych wierszy."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 2);
}

TEST_F(ImportDialogTest, MappingPreviewShowsTwentyRecords)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("long.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Data;Opis;Kontrahent;Kwota\n");
    for (int i = 0; i < 50; ++i)
        file.write("2008-03-05;T;K;1,00\n");
    file.close();
    TfrmCsvMapping dialog(App().db(), App().profile);
    dialog.setPreviewFile(file.fileName());
    auto *preview = dialog.findChild<QTableWidget *>(QStringLiteral("tbvPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->rowCount(), 20);
    // Switching to the debit and credit pair changes the preview at once.
    dialog.findChild<QComboBox *>(QStringLiteral("cboAmountMode"))->setCurrentIndex(1);
    EXPECT_FALSE(dialog.findChild<QLabel *>(QStringLiteral("lblProblem"))->text().isEmpty());
    dialog.findChild<QSpinBox *>(QStringLiteral("spnCreditColumn"))->setValue(4);
    EXPECT_EQ(preview->item(0, 5)->text(), QStringLiteral("1.00"));
}

} // namespace
