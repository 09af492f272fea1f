#pragma once
// TfrmLoanDirectModify: "Właściwości pożyczki", the dialog of a new private loan. The rules are
// Credit::LoanForm's; the window copies its fields in and out and shows the marks.

#include "core/credit/credit_routines.h"

#include <QDialog>
#include <memory>

namespace Ui
{
class TfrmLoanDirectModify;
}
class QComboBox;

class TfrmLoanDirectModify : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLoanDirectModify(QWidget *parent = nullptr);
    ~TfrmLoanDirectModify() override;

    Credit::LoanForm &form() { return m_form; }
    // Fills the fields from the form (after the caller preset it) and the lists.
    void prepare();
    Ui::TfrmLoanDirectModify *controls() const { return ui.get(); }

    void btnConfirmClick();
    void btnCancelClick();
    void btnLoanAccountClick();
    void btnLoanContactClick();
    void btnLoanValueClick();
    void btnLoanPaidClick();
    void btnLoanStartDateClick();
    void btnLoanFinishDateClick();

private:
    void readFields();
    void writeFields();
    void updateMarks();
    void reloadLists();
    void valueTyped();

    std::unique_ptr<Ui::TfrmLoanDirectModify> ui;
    Credit::LoanForm m_form;
    bool m_filling = false;
};

// CreateLoanDirect: the dialog preset with the two dates and the default account; true when both
// documents were written.
bool CreateLoanDirect(QWidget *parent, const QDate &returnDate, const QDate &loanDate);
