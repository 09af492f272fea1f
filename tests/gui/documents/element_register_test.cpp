// The template register and the template dialog offscreen.
#include "document_modify_fixture.h"

#include "core/documents/element_routines.h"
#include "datastore/settings_file.h"
#include "gui/documents/element_modify.h"
#include "gui/documents/element_select.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

using namespace ElementRoutines;

namespace {

class ElementRegisterTest : public DocumentDialogTest {
protected:
    std::unique_ptr<TfrmElementSelect> reg;

    void SetUp() override
    {
        DocumentDialogTest::SetUp();
        addElement(QStringLiteral("Pensja"), QStringLiteral("Firma"), 5000);
        addElement(QStringLiteral("Chleb"), QStringLiteral("Piekarnia"), -4.5);
        addElement(QStringLiteral("Notatka"), QStringLiteral("Ala"), 0);
        addElement(QStringLiteral("Czynsz"), QStringLiteral("Spółdzielnia"), -900);
        run(QStringLiteral("INSERT INTO Elements (EWN,ENM,ECM,EVL) VALUES ('Inny','Czynsz','Obca',-10000)"));
    }
    TfrmElementSelect *open()
    {
        reg = std::make_unique<TfrmElementSelect>();
        reg->show();
        return reg.get();
    }
    QStringList shown()
    {
        QStringList names;
        auto *list = child<QListWidget>(reg.get(), "lsvElement");
        for (int i = 0; i < list->count(); ++i)
            names << ItemElementName(list->item(i)->text());
        return names;
    }
    QAction *entry(const char *name) { return reg->findChild<QAction *>(QString::fromLatin1(name)); }
};

TEST_F(ElementRegisterTest, ListsByNameAtFirst)
{
    open();
    EXPECT_EQ(reg->windowTitle(), QStringLiteral("Kartoteka szablonów"));
    EXPECT_EQ(shown(), (QStringList{"Chleb", "Czynsz", "Notatka", "Pensja"}));
    EXPECT_EQ(child<QLabel>(reg.get(), "lblHeader")->text(), QStringLiteral("Wszystkie szablony sortowane według nazwy"));
    EXPECT_TRUE(entry("mnuElementAll")->isChecked());
    EXPECT_TRUE(entry("mnuElementOrderName")->isChecked());
    EXPECT_FALSE(child<QPushButton>(reg.get(), "btnModify")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(reg.get(), "btnDelete")->isEnabled());
    EXPECT_EQ(child<QPushButton>(reg.get(), "btnClose")->text(), QStringLiteral("&Zamknij"));
}

TEST_F(ElementRegisterTest, SortKeysAndFilters)
{
    open();
    entry("mnuElementOrderContact")->trigger();
    EXPECT_EQ(shown(), (QStringList{"Notatka", "Pensja", "Chleb", "Czynsz"}));
    EXPECT_EQ(child<QLabel>(reg.get(), "lblHeader")->text(), QStringLiteral("Wszystkie szablony sortowane według kontaktu"));
    entry("mnuElementOrderValue")->trigger();
    EXPECT_EQ(shown(), (QStringList{"Czynsz", "Chleb", "Notatka", "Pensja"}));
    entry("mnuElementIncomes")->trigger();
    EXPECT_EQ(shown(), (QStringList{"Pensja"}));
    EXPECT_EQ(child<QLabel>(reg.get(), "lblHeader")->text(), QStringLiteral("Szablony dochodów sortowane według wartości"));
    entry("mnuElementExpenses")->trigger();
    EXPECT_EQ(shown(), (QStringList{"Czynsz", "Chleb"}));
    // The sort key is kept for the next opening; the filter is not.
    reg.reset();
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("Sorting"), QStringLiteral("prgmElementOrderValue"), false));
    open();
    EXPECT_EQ(shown(), (QStringList{"Czynsz", "Chleb", "Notatka", "Pensja"}));
    EXPECT_TRUE(entry("mnuElementOrderValue")->isChecked());
    EXPECT_TRUE(entry("mnuElementAll")->isChecked());
}

TEST_F(ElementRegisterTest, SelectingEnablesChangeAndDelete)
{
    open();
    reg->selectElement(QStringLiteral("Chleb"));
    EXPECT_EQ(reg->selectedElement(), QStringLiteral("Chleb"));
    EXPECT_TRUE(child<QPushButton>(reg.get(), "btnModify")->isEnabled());
    EXPECT_TRUE(entry("mnuElementDelete")->isEnabled());
}

TEST_F(ElementRegisterTest, CommandsWithoutASelection)
{
    open();
    reg->mnuElementModifyClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowy szablon"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego szablonu do modyfikowania."));
    reg->mnuElementDeleteClick();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego szablonu do usunięcia."));
    EXPECT_EQ(dialogsRun, 0);
}

TEST_F(ElementRegisterTest, DeleteAsksAndDeletesOnlyOnYes)
{
    open();
    reg->selectElement(QStringLiteral("Czynsz"));
    prompt.answer(mrNo);
    reg->mnuElementDeleteClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Usuwanie szablonu"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Czy chcesz usunąć szablon \"Czynsz\""));
    EXPECT_EQ(prompt.lastKind(), int(mkQuestion));
    EXPECT_EQ(shown(), (QStringList{"Chleb", "Czynsz", "Notatka", "Pensja"}));
    reg->selectElement(QStringLiteral("Czynsz"));
    prompt.answer(mrYes);
    reg->mnuElementDeleteClick();
    EXPECT_EQ(shown(), (QStringList{"Chleb", "Notatka", "Pensja"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Elements WHERE ENM='Czynsz'")).toInt(), 1); // the other profile's
}

TEST_F(ElementRegisterTest, CreateThroughTheDialog)
{
    open();
    script = [](QDialog &d) {
        auto *confirm = child<QPushButton>(&d, "btnConfirm");
        EXPECT_FALSE(confirm->isEnabled());
        type(child<QLineEdit>(&d, "txtENM"), QStringLiteral("  Apteka "));
        EXPECT_TRUE(confirm->isEnabled());
        type(child<QComboBox>(&d, "cboECM"), QStringLiteral(" Zdrowie "));
        type(child<QLineEdit>(&d, "txtEVL"), QStringLiteral("35"));
        child<QRadioButton>(&d, "chkExpense")->click();
        QTest::keyClick(child<QLineEdit>(&d, "txtEVL"), Qt::Key_Return);
        return d.result();
    };
    reg->mnuElementCreateClick();
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(shown(), (QStringList{"Apteka", "Chleb", "Czynsz", "Notatka", "Pensja"}));
    EXPECT_EQ(reg->selectedElement(), QStringLiteral("Apteka"));
    QSqlQuery q = run(QStringLiteral("SELECT ECM,EVL FROM Elements WHERE EWN='Test' AND ENM='Apteka'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Zdrowie"));
    EXPECT_EQ(q.value(1).toLongLong(), Money::fromUnits(-35).raw());
}

TEST_F(ElementRegisterTest, CreateOfATakenNameIsRefused)
{
    open();
    script = [](QDialog &d) {
        type(child<QLineEdit>(&d, "txtENM"), QStringLiteral("Chleb"));
        d.accept();
        return d.result();
    };
    reg->mnuElementCreateClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Tworzenie szablonu"));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Utworzenie szablonu jest niemożliwe."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Elements WHERE EWN='Test' AND ENM='Chleb'")).toInt(), 1);
}

TEST_F(ElementRegisterTest, ChangeFillsTheDialogAndWritesTheRow)
{
    open();
    reg->selectElement(QStringLiteral("Chleb"));
    script = [](QDialog &d) {
        EXPECT_EQ(child<QLineEdit>(&d, "txtENM")->text(), QStringLiteral("Chleb"));
        EXPECT_EQ(child<QComboBox>(&d, "cboECM")->currentText(), QStringLiteral("Piekarnia"));
        EXPECT_EQ(child<QLineEdit>(&d, "txtEVL")->text(), QStringLiteral("-4.50"));
        EXPECT_TRUE(child<QRadioButton>(&d, "chkExpense")->isChecked());
        child<QRadioButton>(&d, "chkIncome")->click();
        EXPECT_EQ(child<QLineEdit>(&d, "txtEVL")->text(), QStringLiteral("4.50"));
        child<QRadioButton>(&d, "chkExpense")->click();
        type(child<QLineEdit>(&d, "txtENM"), QStringLiteral("Pieczywo"));
        d.findChild<QPushButton *>(QStringLiteral("btnConfirm"))->click();
        return d.result();
    };
    reg->mnuElementModifyClick();
    EXPECT_EQ(shown(), (QStringList{"Czynsz", "Notatka", "Pensja", "Pieczywo"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT EVL FROM Elements WHERE ENM='Pieczywo'")).toLongLong(), -45000);
}

TEST_F(ElementRegisterTest, RenameOntoAnotherTemplateIsRefused)
{
    open();
    reg->selectElement(QStringLiteral("Chleb"));
    script = [](QDialog &d) {
        type(child<QLineEdit>(&d, "txtENM"), QStringLiteral("Czynsz"));
        d.accept();
        return d.result();
    };
    reg->mnuElementModifyClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Tworzenie szablonu"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Utworzenie szablonu jest niemożliwe. Szablon został utworzony uprzednio."));
    EXPECT_EQ(shown(), (QStringList{"Chleb", "Czynsz", "Notatka", "Pensja"}));
}

TEST_F(ElementRegisterTest, ChangeInOneProfileLeavesTheOther)
{
    open();
    reg->selectElement(QStringLiteral("Czynsz"));
    script = [](QDialog &d) {
        child<QComboBox>(&d, "cboECM")->setEditText(QStringLiteral("Wspólnota"));
        d.accept();
        return d.result();
    };
    reg->mnuElementModifyClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ECM FROM Elements WHERE EWN='Test' AND ENM='Czynsz'")).toString(),
              QStringLiteral("Wspólnota"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ECM FROM Elements WHERE EWN='Inny' AND ENM='Czynsz'")).toString(),
              QStringLiteral("Obca"));
}

TEST_F(ElementRegisterTest, DoubleClickChangesEnterAndEscClose)
{
    open();
    auto *list = child<QListWidget>(reg.get(), "lsvElement");
    reg->selectElement(QStringLiteral("Pensja"));
    script = [](QDialog &d) {
        d.reject();
        return d.result();
    };
    Q_EMIT list->itemDoubleClicked(list->currentItem());
    EXPECT_EQ(dialogsRun, 1);
    QTest::keyClick(reg.get(), Qt::Key_Escape);
    EXPECT_FALSE(reg->isVisible());
    open();
    QTest::keyClick(reg.get(), Qt::Key_Return);
    EXPECT_FALSE(reg->isVisible());
}

TEST_F(ElementRegisterTest, TemplateDialogKindFollowsTheValue)
{
    TfrmElementModify d;
    d.show();
    EXPECT_FALSE(child<QRadioButton>(&d, "chkIncome")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&d, "chkExpense")->isChecked());
    d.setElement({QStringLiteral("X"), QString(), Money::fromUnits(12)});
    EXPECT_TRUE(child<QRadioButton>(&d, "chkIncome")->isChecked());
    d.setElement({QStringLiteral("X"), QString(), Money()});
    EXPECT_FALSE(child<QRadioButton>(&d, "chkIncome")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&d, "chkExpense")->isChecked());
    // Enter with a blank name does not close.
    child<QLineEdit>(&d, "txtENM")->clear();
    QTest::keyClick(child<QLineEdit>(&d, "txtENM"), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Właściwości szablonu"));
}

} // namespace
