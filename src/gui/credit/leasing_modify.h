#pragma once
// TfrmLeasingModify: "Właściwości harmonogramu", the editor of one credit's repayments. A double
// click opens the edit line of the selected row; "OK" changes (value above 0) or removes (0) that
// row's repayment.

#include "core/credit/credit_routines.h"

#include <QDialog>
#include <memory>

namespace Ui
{
class TfrmLeasingModify;
}

class TfrmLeasingModify : public QDialog
{
    Q_OBJECT
public:
    TfrmLeasingModify(const QString &leasingName, QWidget *parent = nullptr);
    ~TfrmLeasingModify() override;

    static void Run(QWidget *parent, const QString &leasingName);

    void refreshList();
    Ui::TfrmLeasingModify *controls() const { return ui.get(); }
    bool editing() const;

    void lsvRepaymentsClick();
    void lsvRepaymentsDblClick();
    void btnOKClick();

private:
    void showEditLine(bool shown);

    std::unique_ptr<Ui::TfrmLeasingModify> ui;
    QString m_name;
    QList<Credit::Repayment> m_rows;
};
