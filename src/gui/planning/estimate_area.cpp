#include "estimate_area.h"

#include "common/message_routines.h"
#include "core/planning/estimate_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/planning/budget_balance.h"
#include "gui/planning/estimate_modify.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

void InstallEstimateArea()
{
    Seams().showTodayEstimates = [](const QDate &first, const QDate &last) {
        const EstimateRoutines::EstimatesResult result =
            EstimateRoutines::ShowMonthEstimates(App().db(), App().profile, first, last);
        for (const SupportNotice &n : result.notices)
            ShowInfoDialog(n.title, n.text, n.detail, n.secondDetail);
        return result.ok;
    };
    Seams().modifyCategoryEstimate = [](const QString &category) {
        return ModifyCategoryEstimateInteractive(category, MainWindow());
    };
    for (const char *name : {"budget-balance-month", "budget-balance-global"})
        CommandMap::instance().set(QString::fromLatin1(name),
                                   [](QObject *) { TfrmBudgetBalance::Run(MainWindow()); });
}
