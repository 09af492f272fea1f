#pragma once
// TfrmEstimateModify: the estimate dialog of one category ("<name> - Estymacja budżetu"). It copies
// an EstimateForm (core) into its fields and back; the rules of "Zastosuj we wszystkich miesiącach"
// and "&Wprowadź" are the core's. exec() gives Accepted when the form is to be saved.

#include "core/planning/estimate_routines.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui
{
class TfrmEstimateModify;
}
class TAmountEdit;

class TfrmEstimateModify : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEstimateModify(QWidget *parent = nullptr);
    ~TfrmEstimateModify() override;

    void setForm(const EstimateRoutines::EstimateForm &form);
    // The fields as the form (typing in progress is taken as it stands).
    EstimateRoutines::EstimateForm form();

    TAmountEdit *monthField(int month) const; // 1..12

    // The calculator of "Planowana kwota:" (the pickers' area sets it); true when it gave an amount.
    static std::function<bool(QWidget *button, Money &value)> &calculatorHook();
    // How the dialog is run by ModifyCategoryEstimateInteractive (tests script it). Empty: exec().
    static std::function<int(TfrmEstimateModify &dialog)> &runHook();

public slots:
    void hlbApplyEqualClick();
    void btnConfirmClick();
    void btnCancelClick();
    void btnEVLClick();

private:
    void writeFields();
    void readFields();

    std::unique_ptr<Ui::TfrmEstimateModify> ui;
    EstimateRoutines::EstimateForm m_form;
    QList<TAmountEdit *> m_months;
};

// ModifyCategoryEstimate for the run's profile: the dialog over the row of the name; a failure is
// shown in the information dialog. True when a change was saved (the cache is then reloaded).
bool ModifyCategoryEstimateInteractive(const QString &name, QWidget *parent = nullptr);
