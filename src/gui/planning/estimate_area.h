#pragma once
// The estimates area in the main window: the start page's estimates panel and its "zmień" links
// (Seams().showTodayEstimates, Seams().modifyCategoryEstimate) and the commands
// "budget-balance-month" and "budget-balance-global" (both the year's balance window).
void InstallEstimateArea();
