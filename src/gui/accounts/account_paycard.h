#pragma once
// TfrmAccountPaycard "Właściwości karty bankowej": the properties of a payment card. Tabs "&Nazwa"
// (tabName: txtCNM, txtCNB with the number's verdict lblCNBVerdict under it, cboCAI, txtCCM),
// "&Rozliczenie" (tabSettlement: cboCTP, txtCRD, cboCRI), "&Limity" (tabLimits: txtCDL with
// chkCDL "Brak limitu dziennego", txtCML with chkCML "Brak limitu miesięcznego") and "&Prowizje"
// (tabFees: txtCNOC/txtCNOH, txtCFOC/txtCFOH, txtCEOC/txtCEOH). The checks are AccountCreateRoutines'
// (PaycardMarks, ConfirmPaycardForm).

#include "account_dialog.h"
#include "core/accounts/account_create_routines.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class TfrmAccountPaycard : public TAccountDialog {
    Q_OBJECT
public:
    explicit TfrmAccountPaycard(QWidget *parent = nullptr);

    void setForm(const AccountCreateRoutines::PaycardForm &form);
    // The fields as they stand.
    AccountCreateRoutines::PaycardForm form() const;
    // What the last confirmation accepted: trimmed, with the codes and the account id.
    AccountCreateRoutines::PaycardForm confirmedForm() const { return m_confirmed; }
    QStringList accountNames() const { return m_accounts; }

protected:
    void updateMarks() override;
    bool confirm() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void limitChanged(QLineEdit *edit, QCheckBox *box);
    void noLimitToggled(QLineEdit *edit, QCheckBox *box, bool checked);
    QLineEdit *feeRow(class QFormLayout *form, const QString &caption, const char *percentName,
                      const char *minimumName, QLineEdit **minimum);

    QLineEdit *txtCNM = nullptr, *txtCNB = nullptr, *txtCCM = nullptr, *txtCRD = nullptr;
    QLabel *lblCNBVerdict = nullptr;
    QComboBox *cboCAI = nullptr, *cboCTP = nullptr, *cboCRI = nullptr;
    QLineEdit *txtCDL = nullptr, *txtCML = nullptr;
    QCheckBox *chkCDL = nullptr, *chkCML = nullptr;
    QLineEdit *txtCNOC = nullptr, *txtCNOH = nullptr, *txtCFOC = nullptr, *txtCFOH = nullptr;
    QLineEdit *txtCEOC = nullptr, *txtCEOH = nullptr;
    QStringList m_accounts;
    AccountCreateRoutines::PaycardForm m_confirmed;
};
