#pragma once
// TfrmDepositModify: "Właściwości oprocentowania", the rate history of one deposit. "Dodaj
// zmianę" and "Zmień zmianę" open the editor line, its "OK" stores the rate (the inflow recomputed
// with it); "Zamknij", Escape and Enter recompute the expected inflow and close.

#include "core/credit/deposit_routines.h"

#include <QDialog>
#include <memory>

namespace Ui
{
class TfrmDepositModify;
}

class TfrmDepositModify : public QDialog
{
    Q_OBJECT
public:
    TfrmDepositModify(qint64 depositId, QWidget *parent = nullptr);
    ~TfrmDepositModify() override;

    static void Run(QWidget *parent, qint64 depositId);

    void refreshList();
    Ui::TfrmDepositModify *controls() const { return ui.get(); }
    bool editing() const;
    // The expected inflow after the last recomputation (zero before the first).
    Money inflow() const { return m_inflow; }

    void btnAddClick();
    void btnModifyClick();
    void btnDeleteClick();
    void btnOKClick();

protected:
    void done(int result) override;

private:
    int selectedNumber() const; // 1-based, 0 when none
    void showEditLine(bool shown);

    std::unique_ptr<Ui::TfrmDepositModify> ui;
    qint64 m_id = 0;
    QList<Credit::DepositRate> m_rows;
    int m_editedNumber = 0; // the row the editor changes; 0 while it adds one
    Money m_inflow;
};
