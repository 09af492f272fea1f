#pragma once
// TfrmAccountExchange "Właściwości rachunku inwestycyjnego": the properties of an investment account,
// one tab "&Nazwa" (tabName: txtENM, cboEAI, txtENB, txtECM). The checks are AccountCreateRoutines'
// (ExchangeMarks, ConfirmExchangeForm).

#include "account_dialog.h"
#include "core/accounts/account_create_routines.h"

class QComboBox;
class QLineEdit;

class TfrmAccountExchange : public TAccountDialog {
    Q_OBJECT
public:
    explicit TfrmAccountExchange(QWidget *parent = nullptr);

    void setForm(const AccountCreateRoutines::ExchangeForm &form);
    AccountCreateRoutines::ExchangeForm form() const;
    AccountCreateRoutines::ExchangeForm confirmedForm() const { return m_confirmed; }

protected:
    void updateMarks() override;
    bool confirm() override;

private:
    QLineEdit *txtENM = nullptr, *txtENB = nullptr, *txtECM = nullptr;
    QComboBox *cboEAI = nullptr;
    AccountCreateRoutines::ExchangeForm m_confirmed;
};
