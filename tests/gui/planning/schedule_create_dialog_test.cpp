// The properties dialog TfrmScheduleCreate, driven through its controls.

#include "core/planning/schedule_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/dialog_driver.h"
#include "gui/planning/schedule_create.h"
#include "gui/planning/schedule_dialog_hooks.h"
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

int Insert(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(App().db());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q.lastInsertId().toInt();
}

class ScheduleCreateDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        acc = Insert(QStringLiteral("INSERT INTO Accounts (AWN, ANS) VALUES (?, ?)"), {App().profile, QStringLiteral("Konto osobiste")});
        Insert(QStringLiteral("INSERT INTO Accounts (AWN, ANS) VALUES (?, ?)"), {App().profile, QStringLiteral("Gotówka")});
        cat = Insert(QStringLiteral("INSERT INTO Categories (CWN, CNM) VALUES (?, ?)"), {App().profile, QStringLiteral("Mieszkanie")});
        con = Insert(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES (?, ?)"), {App().profile, QStringLiteral("Spółdzielnia")});
        savedMonth = App().intervalFirst;
        App().intervalFirst = QDate(2008, 3, 1);
    }
    void TearDown() override
    {
        App().intervalFirst = savedMonth;
        ScheduleDialogs() = ScheduleDialogHooks();
        Seams().assistantThink = nullptr;
    }
    static bool marker(QWidget *w, const char *name) { return !child<QLabel>(w, name)->isHidden(); }
    static void fillValid(QWidget *d)
    {
        child<QLineEdit>(d, "txtSNM")->setText(QStringLiteral("Czynsz"));
        child<QComboBox>(d, "txtSAC")->setEditText(QStringLiteral("Konto osobiste"));
        child<QComboBox>(d, "txtSCT")->setEditText(QStringLiteral("Mieszkanie"));
        child<QComboBox>(d, "txtSCN")->setEditText(QStringLiteral("Spółdzielnia"));
        child<QLineEdit>(d, "txtSSD")->setText(QStringLiteral("2008-05-10"));
        child<QLineEdit>(d, "txtSVL")->setText(QStringLiteral("900"));
        child<QLineEdit>(d, "txtSCM")->setText(QStringLiteral(" za maj "));
    }
    TempHome home;
    ScriptedPrompt prompt;
    int acc = 0, cat = 0, con = 0;
    QDate savedMonth;
};

TEST_F(ScheduleCreateDialog, ControlsAndPresets)
{
    TfrmScheduleCreate d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Właściwości płatności powtarzanej"));
    for (const char *name : {"btnAccount", "btnContact", "btnSSD", "btnSVL"})
        child<QToolButton>(&d, name);
    EXPECT_EQ(child<QToolButton>(&d, "btnAccount")->toolTip(), QStringLiteral("Rachunki"));
    EXPECT_EQ(child<QToolButton>(&d, "btnContact")->toolTip(), QStringLiteral("Podmioty"));
    EXPECT_EQ(child<QToolButton>(&d, "btnSVL")->toolTip(), QStringLiteral("Kalkulator"));
    EXPECT_EQ(child<QPushButton>(&d, "btnConfirm")->text(), QStringLiteral("Wprowadź"));
    EXPECT_EQ(child<QPushButton>(&d, "btnCancel")->text(), QStringLiteral("Anuluj"));
    EXPECT_TRUE(child<QPushButton>(&d, "btnConfirm")->isDefault());
    EXPECT_TRUE(child<QRadioButton>(&d, "chkSIT30")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&d, "chkSIT365")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&d, "chkSED1")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&d, "chkSED2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&d, "chkOutcome")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&d, "chkIncome")->isChecked());
    EXPECT_EQ(child<QRadioButton>(&d, "chkIncome")->text(), QStringLiteral("Dochód"));
    EXPECT_EQ(child<QRadioButton>(&d, "chkOutcome")->text(), QStringLiteral("Wydatek"));
    EXPECT_EQ(child<QSpinBox>(&d, "txtSED")->value(), 1);
    EXPECT_EQ(child<QSpinBox>(&d, "txtSED")->maximum(), 255);
    EXPECT_EQ(child<QLineEdit>(&d, "txtSVL")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(child<QLineEdit>(&d, "txtSVL")->maxLength(), 8);
    EXPECT_EQ(child<QLineEdit>(&d, "txtSSD")->text(), QDate::currentDate().toString(Qt::ISODate));
    // The lists of the profile, in name order.
    QComboBox *accounts = child<QComboBox>(&d, "txtSAC");
    ASSERT_EQ(accounts->count(), 2);
    EXPECT_EQ(accounts->itemText(0), QStringLiteral("Gotówka"));
    EXPECT_EQ(accounts->itemText(1), QStringLiteral("Konto osobiste"));
    EXPECT_EQ(child<QLabel>(&d, "mrkSNM")->toolTip(), QStringLiteral("Wymagane"));
    EXPECT_EQ(child<QLabel>(&d, "lblSNM")->text(), QStringLiteral("Nazwa płatności:"));
    EXPECT_EQ(child<QLabel>(&d, "lblSSD")->text(), QStringLiteral("Począwszy od:"));
}

TEST_F(ScheduleCreateDialog, MarkersFollowTheFields)
{
    TfrmScheduleCreate d;
    for (const char *m : {"mrkSNM", "mrkSAC", "mrkSCT", "mrkSCN", "mrkSVL"})
        EXPECT_TRUE(marker(&d, m)) << m;
    EXPECT_FALSE(marker(&d, "mrkSSD"));
    EXPECT_FALSE(marker(&d, "mrkSED"));
    fillValid(&d);
    for (const char *m : {"mrkSNM", "mrkSAC", "mrkSCT", "mrkSCN", "mrkSSD", "mrkSED", "mrkSVL"})
        EXPECT_FALSE(marker(&d, m)) << m;
    child<QComboBox>(&d, "txtSAC")->setEditText(QStringLiteral("konto OSOBISTE"));
    EXPECT_FALSE(marker(&d, "mrkSAC"));
    child<QComboBox>(&d, "txtSAC")->setEditText(QStringLiteral("Konto"));
    EXPECT_TRUE(marker(&d, "mrkSAC"));
    child<QLineEdit>(&d, "txtSSD")->setText(QStringLiteral("2008-13-01"));
    EXPECT_TRUE(marker(&d, "mrkSSD"));
    // A count of 101 is accepted by the editor but marked; without end it does not count.
    child<QSpinBox>(&d, "txtSED")->setValue(101);
    EXPECT_EQ(child<QSpinBox>(&d, "txtSED")->value(), 101);
    EXPECT_TRUE(marker(&d, "mrkSED"));
    child<QRadioButton>(&d, "chkSED2")->setChecked(true);
    EXPECT_FALSE(marker(&d, "mrkSED"));
    child<QLineEdit>(&d, "txtSVL")->setText(QStringLiteral("0"));
    EXPECT_TRUE(marker(&d, "mrkSVL"));
}

TEST_F(ScheduleCreateDialog, SignRule)
{
    TfrmScheduleCreate d;
    QLineEdit *amount = child<QLineEdit>(&d, "txtSVL");
    amount->setText(QStringLiteral("250"));
    emit amount->editingFinished();
    EXPECT_EQ(amount->text(), QStringLiteral("-250.00"));
    child<QRadioButton>(&d, "chkIncome")->setChecked(true);
    EXPECT_EQ(amount->text(), QStringLiteral("250.00"));
    amount->setText(QStringLiteral("-12,5"));
    emit amount->editingFinished();
    EXPECT_EQ(amount->text(), QStringLiteral("12.50"));
    child<QRadioButton>(&d, "chkOutcome")->setChecked(true);
    EXPECT_EQ(amount->text(), QStringLiteral("-12.50"));
}

TEST_F(ScheduleCreateDialog, ConfirmAcceptsValidFields)
{
    TfrmScheduleCreate d;
    fillValid(&d);
    child<QRadioButton>(&d, "chkSIT365")->setChecked(true);
    child<QRadioButton>(&d, "chkSED2")->setChecked(true);
    d.btnConfirmClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(prompt.empty());
    const ScheduleRecord r = d.form().record();
    EXPECT_EQ(r.name, QStringLiteral("Czynsz"));
    EXPECT_EQ(r.accountId, acc);
    EXPECT_EQ(r.categoryId, cat);
    EXPECT_EQ(r.contactId, con);
    EXPECT_EQ(r.startDate, QDate(2008, 5, 10));
    EXPECT_EQ(r.day, 10);
    EXPECT_EQ(r.intervalKind, kScheduleYearly);
    EXPECT_EQ(r.count, kScheduleIndefinite);
    EXPECT_EQ(r.value, Money::fromUnits(-900));
    EXPECT_EQ(r.comment, QStringLiteral("za maj"));
}

TEST_F(ScheduleCreateDialog, ConfirmRefusesAndAsksAboutTheStartDate)
{
    TfrmScheduleCreate d;
    d.btnConfirmClick();
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));

    fillValid(&d);
    child<QLineEdit>(&d, "txtSSD")->setText(QStringLiteral("2008-03-31"));
    prompt.answer(mrNo);
    d.btnConfirmClick();
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa data"));
    EXPECT_EQ(child<QLineEdit>(&d, "txtSSD")->text(), QStringLiteral("2008-03-31"));
    prompt.answer(mrYes);
    d.btnConfirmClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(child<QLineEdit>(&d, "txtSSD")->text(), QStringLiteral("2008-04-30"));
    EXPECT_EQ(d.form().record().day, 30);
}

TEST_F(ScheduleCreateDialog, CreateScheduleInsertsTheConfirmedRow)
{
    bool stepRan = false;
    WhenModalShown([&](QWidget *w) {
        auto *d = qobject_cast<TfrmScheduleCreate *>(w);
        ASSERT_NE(d, nullptr);
        stepRan = true;
        fillValid(d);
        QTest::mouseClick(child<QPushButton>(d, "btnConfirm"), Qt::LeftButton);
    });
    EXPECT_TRUE(CreateSchedule());
    EXPECT_TRUE(stepRan);
    const int id = FindScheduleByName(QStringLiteral("Czynsz"));
    ASSERT_GT(id, 0);
    ScheduleRecord r;
    ASSERT_TRUE(ReadSchedule(id, r));
    EXPECT_EQ(r.startDate, QDate(2008, 5, 10));
    EXPECT_EQ(r.value, Money::fromUnits(-900));

    WhenModalShown([](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(CreateSchedule());
}

TEST_F(ScheduleCreateDialog, EnterInAComboConfirms)
{
    TfrmScheduleCreate d;
    fillValid(&d);
    WhenModalShown([](QWidget *w) {
        QComboBox *combo = w->findChild<QComboBox *>(QStringLiteral("txtSCN"));
        combo->lineEdit()->setFocus();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    });
    EXPECT_EQ(d.exec(), int(QDialog::Accepted));
    EXPECT_EQ(d.form().contactId, con);
}

// Types as the keyboard does, one key a character, Polish letters too; `composed`: as an input
// method hands the characters over (the way a desktop's keyboard often does).
void typeText(QWidget *target, const QString &text, bool composed = false)
{
    for (const QChar c : text) {
        if (composed) {
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(target, &event);
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

TEST_F(ScheduleCreateDialog, TypingIntoTheListsNeverDoublesTheText)
{
    TfrmScheduleCreate d;
    d.show();
    for (const bool composed : {false, true}) {
        for (const char *name : {"txtSAC", "txtSCT", "txtSCN"}) {
            QComboBox *list = child<QComboBox>(&d, name);
            list->setEditText(QString());
            list->lineEdit()->setFocus();
            // Every key typed, as a person types the whole name over the completion.
            typeText(list->lineEdit(), list->itemText(0), composed);
            EXPECT_EQ(list->currentText(), list->itemText(0)) << name << (composed ? " composed" : "");
        }
    }
    QComboBox *accounts = child<QComboBox>(&d, "txtSAC");
    accounts->setEditText(QString());
    typeText(accounts->lineEdit(), QStringLiteral("Konto osobiste"));
    EXPECT_EQ(accounts->currentText(), QStringLiteral("Konto osobiste"));
    // Typed past the list's names, the text is what was typed.
    typeText(accounts->lineEdit(), QStringLiteral(" 2"));
    EXPECT_EQ(accounts->currentText(), QStringLiteral("Konto osobiste 2"));
}

TEST_F(ScheduleCreateDialog, TypedNewContactIsCreatedOnConfirm)
{
    TfrmScheduleCreate d;
    fillValid(&d);
    child<QComboBox>(&d, "txtSCN")->setEditText(QStringLiteral("Wodociągi"));
    EXPECT_FALSE(marker(&d, "mrkSCN"));
    QTest::mouseClick(child<QPushButton>(&d, "btnConfirm"), Qt::LeftButton);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Contacts WHERE (CWN=?) AND (CSN=?)"));
    q.addBindValue(App().profile);
    q.addBindValue(QStringLiteral("Wodociągi"));
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(d.form().contactId, q.value(0).toInt());
}

TEST_F(ScheduleCreateDialog, FillsAStoredSchedule)
{
    ScheduleRecord s;
    s.name = QStringLiteral("Pensja");
    s.accountId = acc;
    s.categoryId = cat;
    s.contactId = con;
    s.startDate = QDate(2008, 6, 10);
    s.intervalKind = kScheduleYearly;
    s.count = 7;
    s.value = *Money::fromDecimalText(QStringLiteral("123456.78")); // longer than the editor takes
    TfrmScheduleCreate d;
    d.prepareChange(s);
    EXPECT_EQ(child<QLineEdit>(&d, "txtSNM")->text(), QStringLiteral("Pensja"));
    EXPECT_EQ(child<QComboBox>(&d, "txtSAC")->currentText(), QStringLiteral("Konto osobiste"));
    EXPECT_EQ(child<QComboBox>(&d, "txtSCN")->currentText(), QStringLiteral("Spółdzielnia"));
    EXPECT_EQ(child<QLineEdit>(&d, "txtSSD")->text(), QStringLiteral("2008-06-10"));
    EXPECT_TRUE(child<QRadioButton>(&d, "chkSIT365")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&d, "chkSED1")->isChecked());
    EXPECT_EQ(child<QSpinBox>(&d, "txtSED")->value(), 7);
    EXPECT_EQ(child<QLineEdit>(&d, "txtSVL")->text(), QStringLiteral("123456.78"));
    EXPECT_TRUE(child<QRadioButton>(&d, "chkIncome")->isChecked());
}

TEST_F(ScheduleCreateDialog, CompletionPickersAndHelp)
{
    TfrmScheduleCreate d;
    // Four typed characters complete the name.
    QComboBox *accounts = child<QComboBox>(&d, "txtSAC");
    accounts->setEditText(QString());
    QTest::keyClicks(accounts->lineEdit(), QStringLiteral("Kon"));
    EXPECT_EQ(accounts->currentText(), QStringLiteral("Kon"));
    QTest::keyClicks(accounts->lineEdit(), QStringLiteral("t"));
    EXPECT_EQ(accounts->currentText(), QStringLiteral("Konto osobiste"));
    QTest::keyClick(accounts->lineEdit(), Qt::Key_Backspace); // removes the completed part
    EXPECT_EQ(accounts->currentText(), QStringLiteral("Kont"));

    ScheduleDialogs().pickDate = [](QWidget *, const QDate &date) -> std::optional<QDate> {
        EXPECT_EQ(date, QDate(2008, 5, 10));
        return QDate(2009, 1, 31);
    };
    ScheduleDialogs().pickAmount = [](QWidget *, Money amount) -> std::optional<Money> {
        EXPECT_EQ(amount, Money::fromUnits(-900));
        return Money::fromUnits(450);
    };
    int contactDialogs = 0;
    ScheduleDialogs().createContact = [&](QWidget *) {
        ++contactDialogs;
        Insert(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES (?, ?)"), {App().profile, QStringLiteral("Nowy")});
    };
    fillValid(&d);
    QTest::mouseClick(child<QToolButton>(&d, "btnSSD"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(&d, "txtSSD")->text(), QStringLiteral("2009-01-31"));
    QTest::mouseClick(child<QToolButton>(&d, "btnSVL"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(&d, "txtSVL")->text(), QStringLiteral("-450.00")); // "Wydatek" stays in force
    child<QComboBox>(&d, "txtSCN")->setEditText(QString());
    EXPECT_TRUE(marker(&d, "mrkSCN"));
    QTest::mouseClick(child<QToolButton>(&d, "btnContact"), Qt::LeftButton);
    EXPECT_EQ(contactDialogs, 1);
    EXPECT_GE(child<QComboBox>(&d, "txtSCN")->findText(QStringLiteral("Nowy")), 0); // the list is reloaded

    QStringList said;
    Seams().assistantThink = [&](const QString &text) {
        said << text;
        return true;
    };
    for (const char *name : {"txtSNM", "txtSVL"}) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(d.findChild<QWidget *>(QString::fromLatin1(name)), &in);
    }
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(accounts->lineEdit(), &in);
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said.at(0), QStringLiteral("Wprowadź w to pole nazwę powtarzającej się płatności, np.: miesięczne wynagrodzenie"));
    EXPECT_TRUE(said.at(1).startsWith(QStringLiteral("Wprowadź wartość związaną z płatnością.")));
    EXPECT_TRUE(said.at(2).startsWith(QStringLiteral("Wybierz z listy odpowiedni budżet lub konto")));
}

} // namespace
