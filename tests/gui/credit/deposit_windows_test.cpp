// The deposit list, its wizard and the rate dialog, offscreen.
#include "common/list_item_routines.h"
#include "core/credit/deposit_routines.h"
#include "datastore/app_context.h"
#include "gui/credit/deposit_create.h"
#include "gui/credit/deposit_modify.h"
#include "gui/credit/deposit_select.h"
#include "gui/planning/html_list_box.h"
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Credit;

namespace
{

const QString kBadInformation = QStringLiteral("Nieprawidłowe informacje");
const QString kStarred =
    QStringLiteral("Jedno lub więcej pól oznaczonych symbolem gwiazdki nie zostało poprawnie wypełnionych.");

Money M(const char *text)
{
    return *Money::fromDecimalText(QString::fromLatin1(text));
}

qint64 ListItemIDOf(const THtmlListBox *list, int row)
{
    return ListItemID(list->itemText(row));
}

class DepositWindows : public ::testing::Test, protected TestSql
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok());
        const QString p = App().profile;
        run("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF) VALUES (1, ?, 'Rachunek', '', 0)", {p});
        run("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, 'Lokaty', '', 0)", {p});
        run("INSERT INTO Contacts (CWN, CSN) VALUES (?, 'Bank')", {p});
    }

    // A deposit of 10000 at 6 % for 12 months from 2008-01-15, saved by the core.
    qint64 saveDeposit(const char *name, const char *principal = "10000")
    {
        DepositForm f;
        EXPECT_TRUE(f.loadLists(App().db(), App().profile).ok());
        f.name = QString::fromUtf8(name);
        f.contact = QStringLiteral("Bank");
        f.category = QStringLiteral("Lokaty");
        f.account = QStringLiteral("Rachunek");
        f.principal = M(principal);
        f.rate = 6;
        f.startDate = QStringLiteral("2008-01-15");
        DepositSaved s;
        EXPECT_TRUE(SaveDeposit(App().db(), App().profile, f, &s).ok());
        return s.id;
    }
    QString inflow(qint64 id)
    {
        return Money::fromRaw(
                   scalar("SELECT DVL FROM Documents WHERE DNB = ? AND DVL > 0", {DepositMarker(id)})
                       .toLongLong())
            .toDecimalText(4);
    }
    int count(const char *table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    // Fills step 2 of the wizard with the fixture's names.
    static void fillStep2(QWidget *w, const char *name)
    {
        child<QLineEdit>(w, "txtName")->setText(QString::fromUtf8(name));
        child<QComboBox>(w, "txtContact")->setEditText(QStringLiteral("Bank"));
        child<QComboBox>(w, "txtCategory")->setEditText(QStringLiteral("Lokaty"));
        child<QComboBox>(w, "txtAccount")->setEditText(QStringLiteral("Rachunek"));
    }

    TempHome home;
    ScriptedPrompt prompt;
};

TEST_F(DepositWindows, WizardRefusesBadInputOnEachStepThenSaves)
{
    TfrmDepositCreate w;
    QPushButton *next = child<QPushButton>(&w, "btnNext");
    const auto refused = [&](int step, const char *mark) {
        prompt.clear();
        next->click();
        EXPECT_EQ(w.step(), step) << mark;
        EXPECT_EQ(prompt.lastTitle(), kBadInformation) << mark;
        EXPECT_EQ(prompt.lastText(), kStarred) << mark;
        EXPECT_FALSE(child<QLabel>(&w, mark)->isHidden()) << mark;
    };
    EXPECT_FALSE(child<QPushButton>(&w, "btnBack")->isEnabled());
    next->click();
    ASSERT_EQ(w.step(), 2);
    refused(2, "mrkName");
    fillStep2(&w, "Roczna");
    child<QComboBox>(&w, "txtAccount")->setEditText(QStringLiteral("Nieznane"));
    refused(2, "mrkAccount");
    fillStep2(&w, "Roczna");
    for (const char *m : {"mrkName", "mrkContact", "mrkCategory", "mrkAccount"})
        EXPECT_TRUE(child<QLabel>(&w, m)->isHidden()) << m;
    next->click();
    ASSERT_EQ(w.step(), 3);

    auto *value = child<QLineEdit>(&w, "txtValue");
    auto *rate = child<QDoubleSpinBox>(&w, "txtRate");
    value->setText(QStringLiteral("0"));
    rate->setValue(6);
    refused(3, "mrkValue");
    value->setText(QStringLiteral("10000"));
    rate->setValue(0);
    refused(3, "mrkRate");
    rate->setValue(6);
    next->click();
    ASSERT_EQ(w.step(), 4);

    auto *start = child<QLineEdit>(&w, "txtStartDate");
    auto *months = child<QSpinBox>(&w, "txtMonths");
    EXPECT_EQ(start->text(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(months->value(), 12);
    start->setText(QStringLiteral("2008-02-30"));
    refused(4, "mrkStartDate");
    start->setText(QStringLiteral("2008-01-15"));
    for (int bad : {0, 121}) {
        months->setValue(bad);
        refused(4, "mrkMonths");
    }
    months->setValue(12);
    next->click();
    ASSERT_EQ(w.step(), 5);
    EXPECT_EQ(next->text(), QStringLiteral("Zakończ"));
    // Two bars in thousands.
    auto *series =
        qobject_cast<QBarSeries *>(child<QChartView>(&w, "chtSummary")->chart()->series().value(0));
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->barSets().size(), 1);
    EXPECT_DOUBLE_EQ(series->barSets()[0]->at(0), 10.0);
    EXPECT_DOUBLE_EQ(series->barSets()[0]->at(1), 10.6);
    child<QPushButton>(&w, "btnBack")->click();
    EXPECT_EQ(next->text(), QStringLiteral("Dalej >"));
    next->click();
    EXPECT_EQ(count("Deposits"), 0);

    prompt.clear();
    next->click();
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const qint64 id = w.saved().id;
    ASSERT_GT(id, 0);
    QSqlQuery d = run("SELECT DNM, DSD, DED, DVL FROM Deposits WHERE ID = ?", {id});
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toString(), QStringLiteral("Roczna"));
    EXPECT_EQ(d.value(1).toString(), QStringLiteral("2008-01-15"));
    EXPECT_EQ(d.value(2).toString(), QStringLiteral("2009-01-15"));
    EXPECT_EQ(d.value(3).toLongLong(), M("10000").raw());
    EXPECT_DOUBLE_EQ(scalar("SELECT DRV FROM DepositRates WHERE DRI = ?", {id}).toDouble(), 0.06);
    QSqlQuery q = run("SELECT DDT, DVL, DPD FROM Documents WHERE DNB = ? ORDER BY ID", {DepositMarker(id)});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2008-01-15"));
    EXPECT_EQ(q.value(1).toLongLong(), M("-10000").raw());
    EXPECT_EQ(q.value(2).toLongLong(), M("-10000").raw());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2009-01-15"));
    EXPECT_EQ(q.value(1).toLongLong(), M("10600").raw());
    EXPECT_EQ(q.value(2).toLongLong(), 0);
    EXPECT_FALSE(q.next());
}

TEST_F(DepositWindows, AccountGoneWhenSavingReturnsToStep2AndCancelAsks)
{
    TfrmDepositCreate w;
    QPushButton *next = child<QPushButton>(&w, "btnNext");
    next->click();
    fillStep2(&w, "Roczna");
    next->click();
    child<QLineEdit>(&w, "txtValue")->setText(QStringLiteral("5000"));
    child<QDoubleSpinBox>(&w, "txtRate")->setValue(5);
    next->click();
    next->click();
    ASSERT_EQ(w.step(), 5);
    run("UPDATE Accounts SET ANS = 'Inny'");
    prompt.clear();
    next->click();
    EXPECT_EQ(prompt.lastTitle(), kBadInformation);
    EXPECT_EQ(prompt.lastText(), kStarred);
    EXPECT_EQ(w.step(), 2);
    EXPECT_EQ(w.result(), 0);
    EXPECT_FALSE(child<QLabel>(&w, "mrkAccount")->isHidden());
    EXPECT_EQ(count("Deposits") + count("DepositRates") + count("Documents"), 0);

    prompt.answer(mrNo);
    child<QPushButton>(&w, "btnCancel")->click();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Anulowanie lokaty"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Anulować wprowadzanie lokaty?"));
    EXPECT_EQ(w.result(), 0);
    prompt.answer(mrYes);
    child<QPushButton>(&w, "btnCancel")->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(DepositWindows, RateDialogAddsChangesDeletesAndRecomputesOnClose)
{
    const qint64 id = saveDeposit("Roczna");
    ASSERT_EQ(inflow(id), QStringLiteral("10600.0000"));
    {
        // Closed unchanged: the inflow day by day (366 days at 6 %).
        TfrmDepositModify d(id);
        child<QPushButton>(&d, "btnClose")->click();
        EXPECT_EQ(inflow(id), QStringLiteral("10601.6438"));
    }
    TfrmDepositModify d(id);
    auto *list = child<QTreeWidget>(&d, "lsvRates");
    auto *date = child<QLineEdit>(&d, "txtDate");
    auto *value = child<QLineEdit>(&d, "txtValue");
    QPushButton *ok = child<QPushButton>(&d, "btnOK");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("2008-01-15"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("6.00%"));
    EXPECT_FALSE(d.editing());

    child<QPushButton>(&d, "btnAdd")->click();
    ASSERT_TRUE(d.editing());
    EXPECT_EQ(date->text(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(value->text(), QStringLiteral("0"));
    const struct {
        const char *date;
        const char *value;
        const char *message;
    } bad[] = {{"2008-07-15", "0", "Nieprawidłowa wartość zmiany oprocentowania."},
               {"2008-02-30", "4", "Nieprawidłowa data zmiany oprocentowania."}};
    for (const auto &b : bad) {
        date->setText(QString::fromLatin1(b.date));
        value->setText(QString::fromLatin1(b.value));
        ok->click();
        EXPECT_EQ(prompt.lastTitle(), kBadInformation) << b.message;
        EXPECT_EQ(prompt.lastText(), QString::fromUtf8(b.message));
        EXPECT_TRUE(d.editing());
        EXPECT_EQ(count("DepositRates"), 1);
    }
    date->setText(QStringLiteral("2008-07-15"));
    value->setText(QStringLiteral("4"));
    ok->click();
    EXPECT_FALSE(d.editing());
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("4.00%"));
    EXPECT_EQ(inflow(id), QStringLiteral("10500.8219"));
    EXPECT_EQ(d.inflow(), M("10500.8219"));

    // "Zmień zmianę" needs a row, then edits its date and value.
    list->setCurrentItem(nullptr);
    child<QPushButton>(&d, "btnModify")->click();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Zmienienie zmiany"));
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Nie zaznaczono zmiany oprocentowania przeznaczonej do zmiany."));
    EXPECT_FALSE(d.editing());
    list->setCurrentItem(list->topLevelItem(1));
    child<QPushButton>(&d, "btnModify")->click();
    ASSERT_TRUE(d.editing());
    EXPECT_EQ(date->text(), QStringLiteral("2008-07-15"));
    EXPECT_EQ(value->text(), QStringLiteral("4"));
    value->setText(QStringLiteral("5,5"));
    ok->click();
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("5.50%"));
    EXPECT_EQ(count("DepositRates"), 2);
    // Selecting a row hides the editor.
    child<QPushButton>(&d, "btnAdd")->click();
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_FALSE(d.editing());

    // "Usuń zmianę": not the first row; the question names the row's date.
    child<QPushButton>(&d, "btnDelete")->click();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Usunięcie początkowego oprocentowania jest niemożliwe."));
    list->setCurrentItem(nullptr);
    child<QPushButton>(&d, "btnDelete")->click();
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Nie zaznaczono zmiany oprocentowania przeznaczonej do usunięcia."));
    EXPECT_EQ(count("DepositRates"), 2);
    list->setCurrentItem(list->topLevelItem(1));
    prompt.answer(mrNo);
    child<QPushButton>(&d, "btnDelete")->click();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Usuwanie zmiany"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Usunąć zmianę z dnia 2008-07-15?"));
    EXPECT_EQ(count("DepositRates"), 2);
    prompt.answer(mrYes);
    child<QPushButton>(&d, "btnDelete")->click();
    EXPECT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(inflow(id), QStringLiteral("10601.6438"));
}

TEST_F(DepositWindows, ListSortsOpensTheRateDialogAndDeletes)
{
    const qint64 small = saveDeposit("Zimowa", "500");
    const qint64 large = saveDeposit("Letnia", "20000");
    TfrmDepositSelect w;
    auto *list = child<THtmlListBox>(&w, "lsvDeposit");
    auto *header = child<QLabel>(&w, "lblHeader");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(header->text(), QStringLiteral("Lokaty sortowane według nazwy"));
    EXPECT_EQ(ListItemIDOf(list, 0), large);
    EXPECT_TRUE(list->itemText(0).contains(QStringLiteral("Złożona na koncie: Rachunek")));
    w.mnuDepositSortValueClick();
    EXPECT_EQ(header->text(), QStringLiteral("Lokaty sortowane według wartości"));
    EXPECT_EQ(ListItemIDOf(list, 0), small);

    EXPECT_FALSE(child<QPushButton>(&w, "btnModify")->isEnabled());
    w.mnuDepositModifyClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Zmiana lokaty"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono lokaty do zmienienia"));
    qint64 opened = 0;
    w.modifyOpener = [&](QWidget *, qint64 id) { opened = id; };
    list->setCurrentRow(1);
    ASSERT_TRUE(child<QPushButton>(&w, "btnModify")->isEnabled());
    child<QPushButton>(&w, "btnModify")->click();
    EXPECT_EQ(opened, large);

    prompt.answer(mrNo);
    child<QPushButton>(&w, "btnDelete")->click();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Czy chcesz usunąć zaznaczoną lokatę?\r\n\r\nLokata zostanie "
                                                "usunięta wraz ze wszystkimi powiązanymi płatnościami."));
    EXPECT_EQ(count("Deposits"), 2);
    prompt.answer(mrYes);
    child<QPushButton>(&w, "btnDelete")->click();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(ListItemIDOf(list, 0), small);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Documents WHERE DNB = ?", {DepositMarker(large)}).toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DepositRates WHERE DRI = ?", {large}).toInt(), 0);
    list->setCurrentRow(0);
    child<QPushButton>(&w, "btnDelete")->click();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(ListItemIDOf(list, 0), -1);
    EXPECT_EQ(count("Documents"), 0);

    child<QPushButton>(&w, "btnClose")->click();
    EXPECT_EQ(ReadDepositOrder(), DepositOrder::Value);
}

} // namespace
