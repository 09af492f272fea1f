// The receipt entry dialog offscreen: the quick commands on the documents view (preset, keyboard
// entry, Enter, the list refreshed; cancelling), the controls, the keyword proposal and the
// inheritance as the focus moves, the buttons and their hooks.
#include "document_modify_fixture.h"

#include "common/date_routines.h"
#include "core/documents/document_routines.h"
#include "gui/documents/document_multiple.h"
#include "gui/documents/document_multiple_commands.h"
#include "gui/documents/frame_document.h"
#include "gui/shell/command_map.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

namespace
{

class DocumentMultipleTest : public DocumentDialogTest
{
protected:
    std::unique_ptr<TfraDocument> view;
    std::unique_ptr<TfrmDocumentMultiple> dialog;

    void SetUp() override
    {
        DocumentDialogTest::SetUp();
        // The dialog dates its payments today: the budget month is this month.
        const QDate today = QDate::currentDate();
        App().intervalFirst = QDate(today.year(), today.month(), 1);
        App().intervalLast = App().intervalFirst.addMonths(1).addDays(-1);
    }
    void TearDown() override
    {
        dialog.reset();
        view.reset();
        DocumentDialogTest::TearDown();
    }
    void openView(const QString &category)
    {
        Shell().preferences = Preferences();
        Shell().preferences.prgmDocumentCategory = category;
        view = std::make_unique<TfraDocument>();
        view->resize(800, 600);
        view->show();
        view->RefreshView();
        prompt.clear();
    }
    int listedDocuments()
    {
        auto *list = child<QListWidget>(view.get(), "lsvDocument");
        int n = 0;
        for (int i = 0; i < list->count(); ++i)
            n += DocumentRoutines::ItemDocumentID(list->item(i)->text()) >= 0;
        return n;
    }
    TfrmDocumentMultiple *open(bool income, const QString &selected = QString())
    {
        dialog = std::make_unique<TfrmDocumentMultiple>();
        dialog->setForm(MultipleEntryRoutines::NewMultipleEntryForm(income, selected));
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog.get();
    }
    template <class T> T *field(const char *name) { return child<T>(dialog.get(), name); }
    template <class T> T *field(const QString &name)
    {
        return child<T>(dialog.get(), name.toLatin1().constData());
    }
    static void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    static void keys(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
};

TEST_F(DocumentMultipleTest, IncomeByKeyboardFromTheDocumentsView)
{
    openView(QStringLiteral("Dochody"));
    ASSERT_EQ(view->selectedCategory(), QStringLiteral("Dochody"));
    QString preset;
    script = [&](QDialog &d) {
        preset = child<QComboBox>(&d, "cboDCT1")->currentText();
        // The contact field has the focus; Tab runs through the shared fields into row 1.
        keys(QStringLiteral("Sklep"));
        for (int i = 0; i < 4; ++i)
            tab();
        keys(QStringLiteral("Pensja"));
        tab(); // row 1's category keeps "Dochody"
        tab();
        keys(QStringLiteral("100"));
        tab();
        keys(QStringLiteral("Premia"));
        tab(); // row 2's blank category inherits "Dochody"
        tab();
        keys(QStringLiteral("50.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    };
    RegisterDocumentMultipleCommands();
    ASSERT_TRUE(CommandMap::instance().has(QStringLiteral("document-quick-outcome")));
    actQuickIncomeExecute(view.get());
    EXPECT_EQ(preset, QStringLiteral("Dochody"));
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();
    EXPECT_EQ(listedDocuments(), 2);
    QSqlQuery q = run(QStringLiteral("SELECT DNM, DVL, DPD, DAI, CNM FROM Documents JOIN Categories ON "
                                     "Categories.ID = DCT ORDER BY Documents.ID"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Pensja"));
    EXPECT_EQ(Money::fromRaw(q.value(1).toLongLong()).toDecimalText(2), QStringLiteral("100.00"));
    EXPECT_EQ(q.value(2).toLongLong(), q.value(1).toLongLong());
    EXPECT_EQ(q.value(3).toInt(), wallet);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Dochody"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Premia"));
    EXPECT_EQ(Money::fromRaw(q.value(1).toLongLong()).toDecimalText(2), QStringLiteral("50.50"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Dochody"));
    EXPECT_FALSE(q.next());
}

TEST_F(DocumentMultipleTest, CancellingStoresNothingAndStillRefreshes)
{
    openView(QStringLiteral("Wydatki"));
    script = [&](QDialog &d) {
        keys(QStringLiteral("Sklep"));
        type(child<QComboBox>(&d, "cboDNM1"), QStringLiteral("Chleb"));
        type(child<QLineEdit>(&d, "txtDVL1"), QStringLiteral("4"));
        // Meanwhile another program stores a payment of the month.
        addDocument(QStringLiteral("Z innego programu"), -5, -5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return d.result();
    };
    actQuickOutcomeExecute(view.get());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt(), 1);
    EXPECT_EQ(listedDocuments(), 0); // the document above is dated in March 2024
    run(QStringLiteral("UPDATE Documents SET DDT=?"), {DateToSQL(QDate::currentDate())});
    script = [&](QDialog &d) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Pause, QString(),
                            Qt::ControlModifier);
        return d.result();
    };
    actQuickOutcomeExecute(view.get());
    EXPECT_EQ(listedDocuments(), 1);
    EXPECT_EQ(dialogsRun, 2);
}

TEST_F(DocumentMultipleTest, ControlsTextsAndMarkers)
{
    open(false);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Wprowadź kilka płatności"));
    for (int n = 1; n <= 10; ++n)
        for (const char *prefix : {"cboDNM", "cboDCT", "txtDVL", "btnDNM", "btnDVL"})
            EXPECT_NE(dialog->findChild<QWidget *>(QString::fromLatin1(prefix) + QString::number(n)), nullptr)
                << prefix << n;
    EXPECT_EQ(field<QPushButton>("btnConfirm")->text(), QStringLiteral("&Wprowadź"));
    EXPECT_EQ(field<QPushButton>("btnCancel")->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(field<QToolButton>("btnDDT")->toolTip(), QStringLiteral("Otwórz kalendarz"));
    EXPECT_EQ(field<QToolButton>("btnDCN")->toolTip(), QStringLiteral("Nowy kontrahent"));
    EXPECT_EQ(field<QToolButton>("btnDNM7")->toolTip(), QStringLiteral("Nowy szablon"));
    EXPECT_EQ(field<QToolButton>("btnDVL7")->toolTip(), QStringLiteral("Otwórz kalkulator"));
    EXPECT_TRUE(field<QComboBox>("cboDPI")->isHidden());
    EXPECT_TRUE(field<QLineEdit>("txtDDT")->inputMask().isEmpty());
    EXPECT_EQ(field<QLineEdit>("txtDDT")->text(), DateToSQL(QDate::currentDate()));
    EXPECT_EQ(field<QLineEdit>("txtDVL3")->text(), QStringLiteral("0.00"));
    // The cash method's accounts with the default wallet; without a selected node row 1 gets "Wydatki".
    EXPECT_EQ(field<QComboBox>("cboDAI")->currentText(), QStringLiteral("Portfel"));
    EXPECT_EQ(field<QComboBox>("cboDCT1")->currentText(), QStringLiteral("Wydatki"));
    EXPECT_EQ(field<QComboBox>("cboDCT2")->currentText(), QString());
    EXPECT_EQ(field<QComboBox>("cboDCN")->count(), 1);
    EXPECT_TRUE(QApplication::focusWidget() == field<QComboBox>("cboDCN") ||
                QApplication::focusWidget() == field<QComboBox>("cboDCN")->lineEdit());
    EXPECT_TRUE(dialog->markerShown(QStringLiteral("cboDCN")));
    EXPECT_TRUE(dialog->markerShown(QStringLiteral("cboDNM1")));
    EXPECT_TRUE(dialog->markerShown(QStringLiteral("txtDVL1")));
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("cboDCT1")));
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("txtDDT")));
    EXPECT_FALSE(dialog->markerShown(QStringLiteral("cboDAI")));
    type(field<QLineEdit>("txtDDT"), QStringLiteral("2008-02-30"));
    EXPECT_TRUE(dialog->markerShown(QStringLiteral("txtDDT")));

    // The method takes list choices only: typed letters change nothing.
    auto *method = field<QComboBox>("cboDPT");
    method->setFocus();
    QTest::keyClicks(method, QStringLiteral("Pp"));
    EXPECT_EQ(method->currentText(), QStringLiteral("Płatność gotówką"));
    method->setCurrentIndex(method->findText(QStringLiteral("Płatność przelewem")));
    EXPECT_EQ(dialog->accountNames(), (QStringList{"Konto"}));
    EXPECT_EQ(field<QComboBox>("cboDAI")->currentText(), QStringLiteral("Konto"));

    // A list completes the typed text from the fourth character on.
    auto *contact = field<QComboBox>("cboDCN");
    type(contact, QStringLiteral("Skl"));
    EXPECT_EQ(contact->currentText(), QStringLiteral("Skl"));
    QTest::keyClick(contact, Qt::Key_E);
    EXPECT_EQ(contact->currentText(), QStringLiteral("Sklep"));
}

TEST_F(DocumentMultipleTest, RefusalsKeepTheDialogOpenWithTheFirstMessage)
{
    open(false);
    type(field<QComboBox>("cboDCN"), QStringLiteral("Nieznany"));
    type(field<QComboBox>("cboDNM1"), QStringLiteral("Chleb"));
    type(field<QLineEdit>("txtDVL1"), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe dane"));
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Należy wprowadzić nazwę kontrahenta")));
    EXPECT_EQ(prompt.lastKind(), mkMessage);
    type(field<QComboBox>("cboDCN"), QStringLiteral("Sklep"));
    type(field<QComboBox>("cboDNM4"), QStringLiteral("Woda"));
    field<QComboBox>("cboDCT4")->setEditText(QStringLiteral("Wydatki"));
    prompt.clear();
    field<QPushButton>("btnConfirm")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(
        prompt.lastText().startsWith(QStringLiteral("Należy wprowadzić wartość płatności w wierszu 4.")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt(), 0);
}

TEST_F(DocumentMultipleTest, LeavingANameProposesItsCategoryAndEnteringACategoryInherits)
{
    run(QStringLiteral("INSERT INTO Keywords (KWN,KCI,KNM) VALUES ('Test',?,'paliwo orlen')"),
        {categoryId(QStringLiteral("Wydatki"))});
    open(true);
    auto *category1 = field<QComboBox>("cboDCT1");
    ASSERT_EQ(category1->currentText(), QStringLiteral("Dochody"));
    type(field<QComboBox>("cboDNM1"), QStringLiteral("ORLEN 1234"));
    tab();
    EXPECT_EQ(category1->currentText(), QStringLiteral("Wydatki")); // replaced the preset
    // Row 3's blank category copies row 2's when entered; a filled one keeps its text.
    field<QComboBox>("cboDCT2")->setEditText(QStringLiteral("Dochody"));
    field<QComboBox>("cboDCT3")->setFocus();
    EXPECT_EQ(field<QComboBox>("cboDCT3")->currentText(), QStringLiteral("Dochody"));
    field<QComboBox>("cboDCT4")->setEditText(QStringLiteral("Wydatki"));
    field<QComboBox>("cboDCT4")->setFocus();
    EXPECT_EQ(field<QComboBox>("cboDCT4")->currentText(), QStringLiteral("Wydatki"));
    // A name no keyword matches leaves its category as it is.
    field<QComboBox>("cboDCT5")->setEditText(QStringLiteral("Dochody"));
    type(field<QComboBox>("cboDNM5"), QStringLiteral("Pensja"));
    tab();
    EXPECT_EQ(field<QComboBox>("cboDCT5")->currentText(), QStringLiteral("Dochody"));
}

TEST_F(DocumentMultipleTest, ButtonsReachThePickersAndTheContactHook)
{
    open(false);
    Pickers().pickCalendar = [](QWidget *, const QDate &) -> std::optional<QDate> {
        return QDate(2024, 4, 2);
    };
    field<QToolButton>("btnDDT")->click();
    EXPECT_EQ(field<QLineEdit>("txtDDT")->text(), QStringLiteral("2024-04-02"));
    Pickers().runCalculator = [](TfrmCalculateInterface &calculator) {
        for (QChar k : QStringLiteral("3x4="))
            calculator.pressKey(k);
        calculator.btnCloseClick();
        return calculator.result();
    };
    field<QToolButton>("btnDVL6")->click();
    EXPECT_EQ(field<QLineEdit>("txtDVL6")->text(), QStringLiteral("12.00"));
    EXPECT_EQ(field<QLineEdit>("txtDVL5")->text(), QStringLiteral("0.00"));

    // Without the contact dialog the button says so; with it, the new contact is accepted at once.
    field<QToolButton>("btnDCN")->click();
    EXPECT_EQ(prompt.count(), 1);
    type(field<QComboBox>("cboDCN"), QStringLiteral("Piekarnia"));
    type(field<QComboBox>("cboDNM1"), QStringLiteral("Bulki"));
    type(field<QLineEdit>("txtDVL1"), QStringLiteral("6"));
    field<QPushButton>("btnConfirm")->click();
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Należy wprowadzić nazwę kontrahenta")));
    DocumentModifyHooks().createContact = [this](QWidget *) {
        run(QStringLiteral("INSERT INTO Contacts (CWN,CSN) VALUES ('Test','Piekarnia')"));
        return true;
    };
    field<QToolButton>("btnDCN")->click();
    EXPECT_EQ(dialog->contactNames(), (QStringList{"Piekarnia", "Sklep"}));
    prompt.clear();
    field<QPushButton>("btnConfirm")->click();
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const auto f = dialog->form();
    EXPECT_TRUE(f.entries[0].used);
    EXPECT_TRUE(f.entries[5].used == false); // an amount without a name is no row
    EXPECT_EQ(f.accountId, wallet);
}

} // namespace
