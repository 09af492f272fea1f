// The profile properties dialog offscreen: fields, markers, placeholders, the confirm and cancel
// checks, and EditProfileProperties storing a hashed password.
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include "gui/profile/manager_modify.h"

#include "datastore/app_context.h"
#include "datastore/profile_routines.h"
#include "datastore/settings_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void fill(QWidget *d)
{
    child<QLineEdit>(d, "txtMFI")->setText(QStringLiteral("Jan"));
    child<QLineEdit>(d, "txtMLA")->setText(QStringLiteral("Kowalski"));
    child<QLineEdit>(d, "txtMTC")->setText(QStringLiteral("85010112345"));
    child<QComboBox>(d, "cboMCI")->setEditText(QStringLiteral("Kraków"));
    child<QLineEdit>(d, "txtMAD")->setText(QStringLiteral("ul. Długa 5"));
    child<QLineEdit>(d, "txtMPC")->setText(QStringLiteral("30-001"));
}

// Runs step on the modal dialog once it is shown.
void whenShown(std::function<void(QWidget *)> step, int tries = 500)
{
    QTimer::singleShot(0, [step = std::move(step), tries]() mutable {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible())
            step(dialog);
        else if (tries > 0)
            whenShown(std::move(step), tries - 1);
    });
}

} // namespace

TEST(ManagerModify, EveryControlWithItsNameTextsAndMarkers)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    TfrmManagerModify dialog;
    ProfileForm form;
    form.MSN = QStringLiteral("Dom");
    dialog.setForm(form, false, {QStringLiteral("Dom"), QStringLiteral("Praca")}, LocationNames());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Właściwości użytkownika"));
    for (const char *name : {"txtMFI", "txtMLA", "txtMTC", "txtMSP", "txtMSP1", "txtMAD", "txtMPC", "txtMPN", "txtMFN", "txtMEM"})
        EXPECT_EQ(child<QLineEdit>(&dialog, name)->maxLength(), 255) << name;
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtMSP")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtMSP1")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QComboBox>(&dialog, "txtMSN")->count(), 2);
    EXPECT_EQ(child<QComboBox>(&dialog, "txtMSN")->currentText(), QStringLiteral("Dom"));
    EXPECT_GT(child<QComboBox>(&dialog, "cboMCI")->count(), 80);
    EXPECT_EQ(child<QPushButton>(&dialog, "btnConfirm")->text(), QStringLiteral("Wprowadź"));
    EXPECT_EQ(child<QPushButton>(&dialog, "btnCancel")->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(child<QCheckBox>(&dialog, "chkManagerSkipPersonal")->text(),
              QStringLiteral("Nie chcę zachowywać żadnych danych personalnych w tym programie."));
    EXPECT_FALSE(child<QCheckBox>(&dialog, "chkManagerClearPassword")->isEnabled()); // no password yet
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtMFI")->toolTip(),
              QStringLiteral("Wprowadź w to pole własne imię, czyli imię użytkownika programu."));
    EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(&dialog, "txtMFI"));
    for (const char *name : {"lblMFIx", "lblMLAx", "lblMCIx", "lblMADx", "lblMPCx"}) {
        QLabel *mark = child<QLabel>(&dialog, name);
        EXPECT_TRUE(mark->isVisible()) << name;
        EXPECT_EQ(mark->text(), QStringLiteral("*"));
        EXPECT_EQ(mark->toolTip(), QStringLiteral("Wymagane"));
    }
    QTest::keyClicks(child<QLineEdit>(&dialog, "txtMFI"), QStringLiteral("Jan"));
    EXPECT_FALSE(child<QLabel>(&dialog, "lblMFIx")->isVisible());
    child<QLineEdit>(&dialog, "txtMFI")->setText(QStringLiteral("   "));
    EXPECT_TRUE(child<QLabel>(&dialog, "lblMFIx")->isVisible());
    child<QComboBox>(&dialog, "cboMCI")->setEditText(QStringLiteral("Łódź"));
    EXPECT_FALSE(child<QLabel>(&dialog, "lblMCIx")->isVisible());
    bool foundHeader = false;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        foundHeader = foundHeader || label->text() == QStringLiteral("Tutaj znajdują się ustawienia Twojego profilu");
    EXPECT_TRUE(foundHeader);
}

TEST(ManagerModify, SkipPersonalFillsPlaceholdersAndIsCheckedAgainOnShow)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    {
        TfrmManagerModify dialog;
        ProfileForm form;
        form.MSN = QStringLiteral("Dom");
        dialog.setForm(form, false, {}, {});
        dialog.show();
        child<QCheckBox>(&dialog, "chkManagerSkipPersonal")->setChecked(true);
        EXPECT_EQ(child<QLineEdit>(&dialog, "txtMFI")->text(), QStringLiteral("(imię)"));
        EXPECT_EQ(child<QLineEdit>(&dialog, "txtMTC")->text(), QStringLiteral("(brak)"));
        EXPECT_EQ(child<QComboBox>(&dialog, "cboMCI")->currentText(), QStringLiteral("(miasto)"));
        EXPECT_FALSE(child<QLabel>(&dialog, "lblMPCx")->isVisible());
        child<QCheckBox>(&dialog, "chkManagerSkipPersonal")->setChecked(false);
        EXPECT_EQ(child<QLineEdit>(&dialog, "txtMEM")->text(), QStringLiteral("(e-mail)"));
        ScriptedPrompt prompt;
        child<QPushButton>(&dialog, "btnConfirm")->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_TRUE(SaveProfileForm(dialog.oldName(), dialog.form()));
    }
    ProfileForm stored;
    ASSERT_TRUE(LoadProfileForm(QStringLiteral("Dom"), &stored));
    stored.MAD = QStringLiteral("zmieniony"); // showing fills every placeholder again
    TfrmManagerModify again;
    again.setForm(stored, false, {}, {});
    again.show();
    EXPECT_TRUE(child<QCheckBox>(&again, "chkManagerSkipPersonal")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&again, "txtMAD")->text(), QStringLiteral("(ulica)"));
}

TEST(ManagerModify, ConfirmChecksKeepTheDialogOpen)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    TfrmManagerModify dialog;
    ProfileForm form;
    form.MSN = QStringLiteral("Dom");
    dialog.setForm(form, false, {}, {});
    dialog.show();
    ScriptedPrompt prompt(mrNo);
    QPushButton *confirm = child<QPushButton>(&dialog, "btnConfirm");
    confirm->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    fill(&dialog);
    child<QLineEdit>(&dialog, "txtMSP")->setText(QStringLiteral("Kot"));
    child<QLineEdit>(&dialog, "txtMSP1")->setText(QStringLiteral("Pies"));
    confirm->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe hasło"));
    child<QLineEdit>(&dialog, "txtMSP1")->setText(QStringLiteral("KOT"));
    child<QLineEdit>(&dialog, "txtMTC")->clear();
    prompt.clear();
    confirm->click(); // tax number question answered "Nie"
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.lastKind(), int(mkQuestion));
    // Enter from inside a field confirms; "Tak" to the question closes.
    prompt.answer(mrYes);
    child<QLineEdit>(&dialog, "txtMAD")->setText(QStringLiteral("  ul. Długa 5  "));
    child<QLineEdit>(&dialog, "txtMAD")->setFocus();
    QTest::keyClick(child<QLineEdit>(&dialog, "txtMAD"), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.form().MAD, QStringLiteral("ul. Długa 5"));
}

TEST(ManagerModify, EscapeAsksWhenNamesAreMissing)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    TfrmManagerModify dialog;
    ProfileForm form;
    form.MSN = QStringLiteral("Dom");
    dialog.setForm(form, false, {}, {});
    dialog.show();
    ScriptedPrompt prompt(mrNo);
    QTest::keyClick(child<QLineEdit>(&dialog, "txtMFI"), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.lastKind(), int(mkQuestion));
    prompt.answer(mrYes);
    child<QPushButton>(&dialog, "btnCancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.endRequested());
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));

    TfrmManagerModify named;
    named.setForm(form, false, {}, {});
    named.show();
    fill(&named);
    prompt.clear();
    QTest::keyClick(child<QLineEdit>(&named, "txtMLA"), Qt::Key_Escape);
    EXPECT_FALSE(named.isVisible());
    EXPECT_TRUE(prompt.empty());
    EXPECT_FALSE(named.endRequested());
}

TEST(ManagerModify, EditProfilePropertiesStoresAHashedPasswordAndNeverShowsIt)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    ScriptedPrompt prompt;
    whenShown([](QWidget *d) {
        fill(d);
        child<QLineEdit>(d, "txtMSP")->setText(QStringLiteral("Tajne"));
        child<QLineEdit>(d, "txtMSP1")->setText(QStringLiteral("tajne"));
        child<QPushButton>(d, "btnConfirm")->click();
    });
    EXPECT_TRUE(EditProfileProperties());
    EXPECT_TRUE(prompt.empty());
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MSP, MLA FROM Managers WHERE MSN='Dom'")) && q.next());
    const QString hash = q.value(0).toString();
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_TRUE(CheckProfilePassword(hash, QStringLiteral("TAJNE")));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Kowalski"));
    EXPECT_EQ(ReadSetting(QStringLiteral("database"), QStringLiteral("prgmUserProfile")), QStringLiteral("Dom"));

    // Opened again: the password fields are empty, the removal box is offered; unchanged keeps it.
    bool checked = false;
    whenShown([&checked](QWidget *d) {
        checked = child<QLineEdit>(d, "txtMSP")->text().isEmpty() && child<QLineEdit>(d, "txtMSP1")->text().isEmpty()
                  && child<QCheckBox>(d, "chkManagerClearPassword")->isEnabled()
                  && child<QLineEdit>(d, "txtMLA")->text() == QStringLiteral("Kowalski");
        child<QPushButton>(d, "btnConfirm")->click();
    });
    EXPECT_TRUE(EditProfileProperties());
    EXPECT_TRUE(checked);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MSP FROM Managers WHERE MSN='Dom'")) && q.next());
    EXPECT_EQ(q.value(0).toString(), hash);

    // "Usuń hasło" removes it.
    whenShown([](QWidget *d) {
        child<QCheckBox>(d, "chkManagerClearPassword")->setChecked(true);
        child<QPushButton>(d, "btnConfirm")->click();
    });
    EXPECT_TRUE(EditProfileProperties());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MSP FROM Managers WHERE MSN='Dom'")) && q.next());
    EXPECT_TRUE(q.value(0).toString().isEmpty());
}

TEST(ManagerModify, RenameOntoAnotherProfileStaysOpen)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    ProfileRow other;
    other.MSN = QStringLiteral("Praca");
    other.MFI = QStringLiteral("Ewa");
    ASSERT_TRUE(WriteProfile(other));
    ScriptedPrompt prompt;
    bool stayedOpen = false;
    whenShown([&](QWidget *d) {
        fill(d);
        child<QComboBox>(d, "txtMSN")->setEditText(QStringLiteral("Praca"));
        child<QPushButton>(d, "btnConfirm")->click();
        stayedOpen = d->isVisible();
        child<QComboBox>(d, "txtMSN")->setEditText(QStringLiteral("Dom"));
        child<QPushButton>(d, "btnConfirm")->click();
    });
    EXPECT_TRUE(EditProfileProperties());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(prompt.calls().first().text,
              QStringLiteral("Profil o podanej nazwie już istnieje. Wybierz inną nazwę użytkownika."));
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MFI FROM Managers WHERE MSN='Praca'")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Ewa"));
}
