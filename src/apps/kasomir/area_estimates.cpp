// The budget estimates: the start page's panel, the estimate dialog and the budget balance window.
#include "gui/pickers/pickers.h"
#include "gui/planning/estimate_area.h"
#include "gui/planning/estimate_modify.h"
#include "gui/shell/shell_area.h"

namespace
{

void InstallEstimates()
{
    InstallEstimateArea();
    TfrmEstimateModify::calculatorHook() = [](QWidget *button, Money &value) {
        const Money picked = PickAmount(button, value, EstimateRoutines::MinimumEstimate(),
                                        EstimateRoutines::MaximumEstimate());
        const bool changed = picked != value;
        value = picked;
        return changed;
    };
}

} // namespace

KASOMIR_SHELL_AREA(InstallEstimates);
