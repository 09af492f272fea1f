#pragma once
// TfrmDepositCreate: the five-step wizard "Utwórz lokatę". The checks, the plan and the save are
// Credit's (DepositForm, SaveDeposit); the window copies the fields in and out, shows the marks
// and the summary chart, and saves on "Zakończ".

#include "core/credit/deposit_routines.h"

#include <QDialog>
#include <memory>

namespace Ui
{
class TfrmDepositCreate;
}
class QChartView;
class QLabel;

class TfrmDepositCreate : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDepositCreate(QWidget *parent = nullptr);
    ~TfrmDepositCreate() override;

    // Runs the wizard modally; true when a deposit was saved.
    static bool Run(QWidget *parent = nullptr);

    Credit::DepositForm &form() { return m_form; }
    Ui::TfrmDepositCreate *controls() const { return ui.get(); }
    int step() const; // 1..5
    // What the last "Zakończ" stored (id 0 before or after a refused save).
    const Credit::DepositSaved &saved() const { return m_saved; }

    void btnNextClick();
    void btnBackClick();
    // "Anuluj" and Escape: closes only when the user confirms.
    void reject() override;

private:
    void readFields();
    void updateMarks();
    void reloadLists();
    void showSummary();
    void goTo(int step);

    std::unique_ptr<Ui::TfrmDepositCreate> ui;
    QChartView *m_chart = nullptr;
    QLabel *m_mrkName = nullptr;
    QLabel *m_mrkContact = nullptr;
    QLabel *m_mrkCategory = nullptr;
    QLabel *m_mrkAccount = nullptr;
    QLabel *m_mrkValue = nullptr;
    QLabel *m_mrkRate = nullptr;
    QLabel *m_mrkStartDate = nullptr;
    QLabel *m_mrkMonths = nullptr;
    Credit::DepositForm m_form;
    Credit::DepositSaved m_saved;
    bool m_filling = false;
};
