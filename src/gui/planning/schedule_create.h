#pragma once
// TfrmScheduleCreate: the properties dialog "Właściwości płatności powtarzanej". It gathers the
// fields into a ScheduleForm (core), shows its markers and confirms through it; exec() gives
// Accepted (Yes) when confirmed with valid data and Rejected (No) when cancelled.

#include "core/planning/schedule_form.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmScheduleCreate;
}
class QComboBox;

class TfrmScheduleCreate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmScheduleCreate(QWidget *parent = nullptr);
    ~TfrmScheduleCreate() override;

    // A new schedule starting on the given day (today for CreateSchedule).
    void prepareNew(const QDate &start);
    // The fields of a stored schedule.
    void prepareChange(const ScheduleRecord &schedule);
    // The first day of the current budget month the start-date rule compares with (App() by default).
    void setCurrentMonth(const QDate &monthFirst) { m_monthFirst = monthFirst; }

    // The form with the fields as confirmed (IDs resolved).
    const ScheduleForm &form() const { return m_form; }
    ScheduleForm &form() { return m_form; }

    // Copies the widgets into the form and shows the markers.
    void readFields();
    // Copies the form into the widgets.
    void writeFields();

public slots:
    void btnConfirmClick();
    void btnCancelClick();
    void btnAccountClick();
    void btnContactClick();
    void btnSSDClick();
    void btnSVLClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateMarkers();
    void fillCombo(QComboBox *combo, const QStringList &names);
    void applySign();

    std::unique_ptr<Ui::TfrmScheduleCreate> ui;
    ScheduleForm m_form;
    QDate m_monthFirst;
    bool m_filling = false;
};

// Opens the dialog for a new schedule starting today and inserts the row when it is confirmed.
// True when a schedule was stored. Called by the register and by the account dialog.
bool CreateSchedule(QWidget *parent = nullptr);
