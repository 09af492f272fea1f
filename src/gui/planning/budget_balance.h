#pragma once
// TfrmBudgetBalance ("Bilans budżetu"): the twelve months of the budget year, category by category
// (current, estimated, remaining), and the running planned and actual savings. F12 recomputes, a
// double click edits the category's estimate; "Drukuj" shows the print preview of the report,
// "Zapisz" writes it as a workbook, CSV or PDF.

#include "core/planning/budget_export.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui
{
class TfrmBudgetBalance;
}
class QPrinter;
class QTreeWidgetItem;

struct BudgetBalanceHooks {
    // The save dialog: the chosen file and the filter's position, or an empty name when cancelled.
    // Empty: a file dialog titled "Zapisz bilans jako".
    std::function<QString(QWidget *parent, int *filter)> chooseFile;
    // "Drukuj". Empty: the print preview.
    std::function<void(QWidget *parent, const std::function<void(QPrinter *)> &print)> preview;
    // The estimate dialog of a category. Empty: ModifyCategoryEstimateInteractive.
    std::function<bool(const QString &name)> modifyEstimate;
};
BudgetBalanceHooks &BudgetBalanceDialogs();

class TfrmBudgetBalance : public QDialog
{
    Q_OBJECT
public:
    // The year of the budget month in force (App()), or today's when none is chosen.
    explicit TfrmBudgetBalance(QWidget *parent = nullptr, int year = 0);
    ~TfrmBudgetBalance() override;

    int year() const { return m_year; }
    const EstimateRoutines::TdtmBalance &balance() const { return m_balance; }
    // ShowTodayEstimates("balance", 12, ...) and the tree and grid filled again.
    void Recompute();
    // The report onto a printer (landscape).
    bool PrintReport(QPrinter *printer);
    // Writes the balance in the format; failures are shown.
    bool SaveTo(const QString &fileName, EstimateRoutines::BudgetFormat format);

    // Opens the window modally for the current budget year.
    static void Run(QWidget *parent = nullptr);

public slots:
    void btnCloseClick();
    void btnSaveClick();
    void btnPrintClick();
    void trvSummaryDblClick(QTreeWidgetItem *item);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillTree();
    void fillGrid();

    std::unique_ptr<Ui::TfrmBudgetBalance> ui;
    EstimateRoutines::TdtmBalance m_balance;
    int m_year = 0;
};
