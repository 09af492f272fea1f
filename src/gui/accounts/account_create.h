#pragma once
// Account creation: the kind choice TfrmAccountCreate "Tworzenie konta", which hands over to the
// properties dialog of the chosen kind, and the four creation routines it runs. Every dialog that
// lets the user pick an account opens the creation through ShowAccountCreateInterface.

#include <QDialog>

class QCheckBox;
class QRadioButton;

class TfrmAccountCreate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAccountCreate(QWidget *parent = nullptr);

    // chk1 cash wallet (initially chosen), chk2 card, chk3 bank account, chk4 investment account.
    int chosenKind() const;
    void setDefaultMark(bool checked);
    bool defaultMark() const;

public Q_SLOTS:
    // "Dalej": runs the routine of the chosen kind; a new bank account or cash wallet becomes the
    // default one when the mark is ticked.
    void btnConfirmClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QRadioButton *chk1 = nullptr, *chk2 = nullptr, *chk3 = nullptr, *chk4 = nullptr;
    QCheckBox *chkDefault = nullptr;
};

// Opens the kind choice; the default mark is ticked beforehand when the profile has no account yet,
// and nothing opens when that count fails. True when it closed confirmed (a holder was created).
bool ShowAccountCreateInterface(QWidget *parent = nullptr);

// Each opens its properties dialog (again, with the entered values, after a refused name) and saves
// the holder; true when it was created. For a bank account or cash wallet createdAccount receives
// its id when the default mark may be applied to it (else it stays as it was).
bool CreateCashAccount(QWidget *parent = nullptr, int *createdAccount = nullptr);
bool CreateBankAccount(QWidget *parent = nullptr, int *createdAccount = nullptr);
bool CreatePaycard(QWidget *parent = nullptr);
bool CreateExchangeAccount(QWidget *parent = nullptr);
