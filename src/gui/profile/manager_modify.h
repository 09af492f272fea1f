#pragma once
// The profile properties dialog "Właściwości użytkownika". The checks and the saving are the
// plain functions of datastore/profile_routines.h; the dialog gathers the fields and shows the
// markers. The stored password is never shown: both password fields start empty (empty =
// unchanged); "Usuń hasło" (chkManagerClearPassword) removes it.

#include "datastore/profile_routines.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class TfrmManagerModify : public QDialog {
    Q_OBJECT
public:
    explicit TfrmManagerModify(QWidget *parent = nullptr);

    // Fills the fields; oldName is form.MSN, the profile current when the dialog opened.
    void setForm(const ProfileForm &form, bool hasPassword, const QStringList &profiles, const QStringList &cities);
    ProfileForm form() const;
    QString oldName() const { return m_oldName; }
    // "Tak" to the cancel question: the program is to end.
    bool endRequested() const { return m_endRequested; }

public slots:
    void btnConfirmClick();
    void btnCancelClick();
    void reject() override; // Esc and the window's close go through btnCancelClick

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateMarkers();
    void skipPersonalToggled(bool checked);
    void clearPasswordToggled(bool checked);
    void putForm(const ProfileForm &form);
    QLineEdit *addLine(const char *name, int maxLength = 255);

    QComboBox *txtMSN = nullptr;
    QLineEdit *txtMFI = nullptr, *txtMLA = nullptr, *txtMTC = nullptr, *txtMSP = nullptr, *txtMSP1 = nullptr;
    QComboBox *cboMCI = nullptr;
    QLineEdit *txtMAD = nullptr, *txtMPC = nullptr, *txtMPN = nullptr, *txtMFN = nullptr, *txtMEM = nullptr;
    QLabel *lblMFIx = nullptr, *lblMLAx = nullptr, *lblMCIx = nullptr, *lblMADx = nullptr, *lblMPCx = nullptr;
    QCheckBox *chkManagerSkipPersonal = nullptr;
    QCheckBox *chkManagerClearPassword = nullptr;
    QLabel *lblAssistant = nullptr;
    QString m_oldName;
    bool m_endRequested = false;
    bool m_closing = false;
};

// Shows the dialog for the profile of App() and stores the result (see SaveProfileForm): true
// when the same profile was confirmed. "Tak" to the cancel question ends the application.
bool EditProfileProperties(QWidget *parent = nullptr);
