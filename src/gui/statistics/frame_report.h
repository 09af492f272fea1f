#pragma once
// The reports view "Galeria raportów" (slot "fraReport"): eight reports in an HTML list, each
// opened by its link or a double click, and the button of the whole-budget balance.

#include "core/statistics/statistic_routines.h"
#include "gui/shell/view_frame.h"

#include <QStringList>
#include <functional>

class THtmlListBox;
class QPushButton;

class TfraReport : public TViewFrame
{
    Q_OBJECT
public:
    explicit TfraReport(QWidget *parent = nullptr);

    // The eight items (key prefix, picture, bold title, description, link).
    static QStringList ReportItems();
    THtmlListBox *lsvReports() const { return m_lsvReports; }

    void RefreshView() override;

private:
    void lsvReportsDblClick(int row);

    THtmlListBox *m_lsvReports = nullptr;
    QPushButton *m_btnBudget = nullptr;
};

// The gallery's targets: "YearlyBudget", "BudgetInAccounts", "MonthInCategorys", "MonthInContacts",
// "MonthInLocations", "CategoryInMonths", "ContactInMonths", "EventInMonths".
QStringList ReportTargets();

// Opens the report of the target (compared without regard to letter case) modally; a failure shows
// "Problem raportu". False for an unknown target or a failure.
bool ShowReport(const QString &target);

// The openers of the windows (sign 1 incomes, 2 expenses; the month label "%d %s").
bool ShowStatisticWindow(Statistics::StatisticKind kind,
                         Statistics::StatisticSign sign = Statistics::StatisticSign::Expenses,
                         const QString &monthText = QString(), const QString &selection = QString());

// How a window is run (tests replace it; default: exec()).
class TfrmStatistic;
std::function<void(TfrmStatistic &)> &StatisticWindowRunner();

// Binds the view "fraReport" and the commands of the statistics windows.
void InstallStatisticsArea();
