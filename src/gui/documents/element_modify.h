#pragma once
// TfrmElementModify ("Właściwości szablonu"): the name, usual contact and usual value of one
// document template. "Wprowadź" is enabled only while the name is not blank; confirming trims the
// name and the contact.

#include "core/documents/element_routines.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TAmountEdit;

class TfrmElementModify : public QDialog {
    Q_OBJECT
public:
    explicit TfrmElementModify(QWidget *parent = nullptr);

    void setElement(const ElementRoutines::Element &element);
    // The fields (trimmed after a confirmation).
    ElementRoutines::Element element() const;

public Q_SLOTS:
    void btnConfirmClick();
    void chkIncomeClick();
    void chkExpenseClick();
    void btnEVLClick();
    void btnECMClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void refreshContacts();
    void updateConfirm();
    void kindFromValue();

    QLineEdit *m_txtENM = nullptr;
    QComboBox *m_cboECM = nullptr;
    QToolButton *m_btnECM = nullptr;
    TAmountEdit *m_txtEVL = nullptr;
    QToolButton *m_btnEVL = nullptr;
    QRadioButton *m_chkIncome = nullptr;
    QRadioButton *m_chkExpense = nullptr;
    QButtonGroup *m_kindGroup = nullptr;
    QPushButton *m_btnConfirm = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
