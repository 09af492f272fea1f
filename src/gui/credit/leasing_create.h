#pragma once
// TfrmLeasingCreate: the six-step wizard "Utwórz kredyt". The checks and the schedule are
// Credit::LeasingForm's; the window copies the fields in and out, shows the marks, the table and
// the chart of step 6, and saves on "Zakończ".

#include "core/credit/credit_routines.h"

#include <QDialog>
#include <memory>

namespace Ui
{
class TfrmLeasingCreate;
}
class QChartView;

class TfrmLeasingCreate : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLeasingCreate(QWidget *parent = nullptr);
    ~TfrmLeasingCreate() override;

    // Runs the wizard modally; true when it closed as finished.
    static bool Run(QWidget *parent = nullptr);

    Credit::LeasingForm &form() { return m_form; }
    Ui::TfrmLeasingCreate *controls() const { return ui.get(); }
    int step() const; // 1..6
    // The result of the last save ("Zakończ").
    const Credit::CreditResult &saveResult() const { return m_saved; }

    void btnNextClick();
    void btnBackClick();
    void btnCancelClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readFields();
    void updateMarks();
    void reloadLists();
    void showSchedule();
    void goTo(int step);

    std::unique_ptr<Ui::TfrmLeasingCreate> ui;
    QChartView *m_chart = nullptr;
    Credit::LeasingForm m_form;
    Credit::CreditResult m_saved;
    bool m_filling = false;
};
