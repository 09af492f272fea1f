#include "core/planning/restriction_fixture.h"
#include "gui/common/dialog_driver.h"
#include "gui/planning/restrict_account.h"
#include "gui/planning/restrict_category.h"
#include "gui/planning/restrict_create.h"
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace restriction_fixture;

namespace {

class RestrictDialogsTest : public FixtureTest {};

QStringList comboItems(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

void fill(QWidget *dialog, const QString &name, const QString &rfc, const QString &limit, const QString &rit,
          const QString &message)
{
    child<QComboBox>(dialog, "txtRID")->setEditText(name);
    auto *txtRFC = child<QComboBox>(dialog, "txtRFC");
    if (txtRFC->isEditable())
        txtRFC->setEditText(rfc);
    else
        txtRFC->setCurrentIndex(txtRFC->findText(rfc));
    child<QLineEdit>(dialog, "txtRVL")->setText(limit);
    auto *txtRIT = child<QComboBox>(dialog, "txtRIT");
    if (txtRIT->isEditable())
        txtRIT->setEditText(rit);
    else
        txtRIT->setCurrentIndex(txtRIT->findText(rit));
    child<QLineEdit>(dialog, "txtRNM")->setText(message);
}

} // namespace

TEST_F(RestrictDialogsTest, AccountDialogLayoutAndPresets)
{
    TfrmRestrictAccount dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("TfrmRestrictAccount"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ograniczenie dla konta"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblHeader")->text(), QStringLiteral("Wprowadź regułę ograniczenia konta"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblSentence")->text(), QStringLiteral("Kiedy wartość konta"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblIs")->text(), QStringLiteral("jest"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblThan")->text(), QStringLiteral("niż"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblWarn")->text(), QStringLiteral("ostrzegaj mnie następującym komunikatem:"));
    EXPECT_EQ(comboItems(child<QComboBox>(&dialog, "txtRID")),
              (QStringList{QStringLiteral("Dolary"), QStringLiteral("Dzienne"), QStringLiteral("Miesięczne"),
                           QStringLiteral("Tygodniowe"), QStringLiteral("Zerowe")}));
    auto *txtRFC = child<QComboBox>(&dialog, "txtRFC");
    auto *txtRIT = child<QComboBox>(&dialog, "txtRIT");
    EXPECT_EQ(comboItems(txtRFC), (QStringList{QStringLiteral("mniejsza"), QStringLiteral("większa")}));
    EXPECT_EQ(comboItems(txtRIT),
              (QStringList{QStringLiteral("dziennie"), QStringLiteral("tygodniowo"), QStringLiteral("miesięcznie")}));
    EXPECT_EQ(txtRFC->currentText(), QStringLiteral("większa"));
    EXPECT_EQ(txtRIT->currentText(), QStringLiteral("miesięcznie"));
    EXPECT_TRUE(txtRFC->isEditable());
    EXPECT_TRUE(txtRIT->isEditable());
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtRVL")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(child<QToolButton>(&dialog, "btnCalculator")->toolTip(), QStringLiteral("Kalkulator"));
    EXPECT_EQ(child<QPushButton>(&dialog, "btnConfirm")->text(), QStringLiteral("&Wprowadź"));
    EXPECT_TRUE(child<QPushButton>(&dialog, "btnConfirm")->isDefault());
    EXPECT_EQ(child<QPushButton>(&dialog, "btnCancel")->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblRequiredRNM")->toolTip(), QStringLiteral("Wymagane"));
    dialog.presetTarget(f.weekly);
    EXPECT_EQ(child<QComboBox>(&dialog, "txtRID")->currentText(), QStringLiteral("Tygodniowe"));
}

TEST_F(RestrictDialogsTest, CategoryDialogOffersItsListsOnly)
{
    TfrmRestrictCategory dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ograniczenie dla kategorii"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblHeader")->text(), QStringLiteral("Wprowadź regułę ograniczenia kategorii"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblSentence")->text(), QStringLiteral("Kiedy wartość kategorii"));
    EXPECT_EQ(comboItems(child<QComboBox>(&dialog, "txtRID")),
              (QStringList{QStringLiteral("Jedzenie"), QStringLiteral("Paliwo"), QStringLiteral("Puste")}));
    EXPECT_FALSE(child<QComboBox>(&dialog, "txtRFC")->isEditable());
    EXPECT_FALSE(child<QComboBox>(&dialog, "txtRIT")->isEditable());
    EXPECT_EQ(child<QComboBox>(&dialog, "txtRFC")->currentText(), QStringLiteral("większa"));
    EXPECT_EQ(child<QComboBox>(&dialog, "txtRIT")->currentText(), QStringLiteral("miesięcznie"));
}

TEST_F(RestrictDialogsTest, ConfirmChecksKeepTheDialogOpen)
{
    ScriptedPrompt prompt;
    TfrmRestrictAccount dialog;
    dialog.show();
    struct Bad {
        const char *label;
        const char *name, *rfc, *limit, *rit, *message;
    };
    const Bad bad[] = {
        {"unknown name", "Brak", "większa", "5", "dziennie", "m"},
        {"unknown comparison", "Dzienne", "równa", "5", "dziennie", "m"},
        {"zero limit", "Dzienne", "większa", "0.00", "dziennie", "m"},
        {"unknown period", "Dzienne", "większa", "5", "rocznie", "m"},
        {"blank message", "Dzienne", "większa", "5", "dziennie", "  "},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.label);
        prompt.clear();
        fill(&dialog, QString::fromUtf8(b.name), QString::fromUtf8(b.rfc), QString::fromUtf8(b.limit),
             QString::fromUtf8(b.rit), QString::fromUtf8(b.message));
        QTest::mouseClick(child<QPushButton>(&dialog, "btnConfirm"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        ASSERT_EQ(prompt.infoCount(), 1);
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
        EXPECT_EQ(prompt.lastText(), QStringLiteral("Niektóre pola nie zostały poprawnie wypełnione."));
    }
    prompt.clear();
    fill(&dialog, QStringLiteral("tygodniowe"), QStringLiteral("MNIEJSZA"), QStringLiteral("12,5"),
         QStringLiteral("Tygodniowo"), QStringLiteral("  Uwaga  "));
    EXPECT_FALSE(child<QLabel>(&dialog, "lblRequiredRID")->isVisibleTo(&dialog));
    QTest::mouseClick(child<QPushButton>(&dialog, "btnConfirm"), Qt::LeftButton);
    EXPECT_TRUE(prompt.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.row().RID, f.weekly);
    EXPECT_EQ(dialog.row().RFC, -1);
    EXPECT_EQ(dialog.row().RVL, Money::fromRaw(125000));
    EXPECT_EQ(dialog.row().RIT, 7);
    EXPECT_EQ(dialog.row().RNM, QStringLiteral("Uwaga"));
}

TEST_F(RestrictDialogsTest, FilledFromARow)
{
    RestrictionRow row;
    row.RTP = QStringLiteral("CT");
    row.RID = f.fuel;
    row.RFC = -1;
    row.RVL = Money::fromRaw(-1234500);
    row.RIT = 1;
    row.RNM = QStringLiteral("Tankowanie");
    TfrmRestrictCategory dialog;
    dialog.setRow(row);
    EXPECT_EQ(child<QComboBox>(&dialog, "txtRID")->currentText(), QStringLiteral("Paliwo"));
    EXPECT_EQ(child<QComboBox>(&dialog, "txtRFC")->currentText(), QStringLiteral("mniejsza"));
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtRVL")->text(), QStringLiteral("-123.45"));
    EXPECT_EQ(child<QComboBox>(&dialog, "txtRIT")->currentText(), QStringLiteral("dziennie"));
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtRNM")->text(), QStringLiteral("Tankowanie"));
}

TEST_F(RestrictDialogsTest, EscapeCancels)
{
    TfrmRestrictAccount dialog;
    WhenModalShown([](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(RestrictDialogsTest, WizardCreatesTheChosenKind)
{
    ScriptedPrompt prompt;
    TfrmRestrictCreate wizard;
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Tworzenie ograniczenia"));
    EXPECT_EQ(child<QPushButton>(&wizard, "btnConfirm")->text(), QStringLiteral("Dalej"));
    EXPECT_TRUE(child<QRadioButton>(&wizard, "rbtCategory")->isChecked());
    EXPECT_EQ(child<QRadioButton>(&wizard, "rbtCategory")->text(), QStringLiteral("Ograniczenie dla określonej kategorii"));
    EXPECT_EQ(child<QRadioButton>(&wizard, "rbtAccount")->text(), QStringLiteral("Ograniczenie dla budżetu lub konta"));
    EXPECT_EQ(child<QLabel>(&wizard, "lblCategory1")->text(), QStringLiteral("Ograniczenie istniejącej kategorii dla wydatków "));
    EXPECT_EQ(child<QLabel>(&wizard, "lblCategory2")->text(), QStringLiteral("lub dochodów. Pozwala na limitowanie wartości "));
    EXPECT_EQ(child<QLabel>(&wizard, "lblCategory3")->text(), QStringLiteral("w obrębie określonej kategorii płatności."));
    EXPECT_EQ(child<QLabel>(&wizard, "lblAccount1")->text(), QStringLiteral("Ograniczenie istniejącego rachunku bankowego"));
    EXPECT_EQ(child<QLabel>(&wizard, "lblAccount2")->text(), QStringLiteral("lub budżetu domowego. Pozwala na limitowanie"));
    EXPECT_EQ(child<QLabel>(&wizard, "lblAccount3")->text(), QStringLiteral("wartości w obrębie określonego konta."));

    // A cancelled dialog leaves the wizard open; a confirmed one inserts and closes it with Yes.
    bool cancelledSeen = false;
    WhenModalShown([&](QWidget *w) {
        WhenModalShown([&](QWidget *d) {
            cancelledSeen = d->objectName() == QLatin1String("TfrmRestrictCategory");
            QTest::mouseClick(child<QPushButton>(d, "btnCancel"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(w, "btnConfirm"), Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        child<QRadioButton>(w, "rbtAccount")->setChecked(true);
        WhenModalShown([&](QWidget *d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("TfrmRestrictAccount"));
            fill(d, QStringLiteral("Dolary"), QStringLiteral("większa"), QStringLiteral("99.999"),
                 QStringLiteral("dziennie"), QStringLiteral("Dolary się kończą"));
            QTest::mouseClick(child<QPushButton>(d, "btnConfirm"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(w, "btnConfirm"), Qt::LeftButton);
    });
    EXPECT_EQ(wizard.exec(), QDialog::Accepted);
    EXPECT_TRUE(cancelledSeen);
    ASSERT_GT(wizard.insertedID(), 0);
    const RestrictionRow row = *ReadRestriction(wizard.insertedID());
    EXPECT_EQ(row.RWN, QStringLiteral("Test"));
    EXPECT_EQ(row.RTP, QStringLiteral("AC"));
    EXPECT_EQ(row.RID, f.dollars);
    EXPECT_EQ(row.RVL, Money::fromUnits(100)); // two decimals on insert
    EXPECT_EQ(row.RIT, 1);
    EXPECT_EQ(row.RNM, QStringLiteral("Dolary się kończą"));
    EXPECT_TRUE(prompt.empty());
}
