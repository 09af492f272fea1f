#pragma once
// The budget balance as a report: its HTML (printed and written as PDF), the spreadsheet (an Office
// Open XML workbook) and the comma-separated table, and the save dialog's texts. A file is written
// whole or not at all: each format goes to a temporary file beside the target, renamed over it at
// the end.

#include "core/planning/estimate_routines.h"
#include "core/shell/support_notice.h"

#include <QString>
#include <QStringList>

namespace EstimateRoutines
{

enum class BudgetFormat { Xlsx, Csv, Pdf };

// "Bilans budżetu 2024".
QString BudgetReportTitle(int year);
// The save dialog: "Zapisz bilans jako" and its three filters, in the order of BudgetFormat.
QString BudgetSaveTitle();
QStringList BudgetSaveFilters();
// The format of a filter's position (0..2).
BudgetFormat BudgetFormatOfFilter(int index);
// The format a file name asks for by its extension (".xls" counts as the workbook); fallback otherwise.
BudgetFormat BudgetFormatOfFileName(const QString &fileName, BudgetFormat fallback);
// The name with the format's extension: ".xlsx" (a typed ".xls" becomes ".xlsx"), ".csv", ".pdf";
// another extension is replaced, none is added.
QString BudgetFileName(const QString &fileName, BudgetFormat format);

// The report's HTML: the title, the categories by quarter (current, estimated, remaining per month),
// then the running savings or the hint why there are none. Every name escaped.
QString BudgetReportHtml(const TdtmBalance &balance, int year);
// An amount in the window and the report: the money text without the currency symbol.
QString BudgetAmountText(Money value);

// Writes the balance in the format. On a failure nothing is left at the target and the notice says
// why ("Problem raportu" / "Problem z zapisem raportu" for the workbook and the PDF, "Problem zapisu"
// / "Zapisanie pliku z danymi bilansu jest niemożliwe" for the CSV).
bool ExportBudget(const TdtmBalance &balance, int year, BudgetFormat format, const QString &fileName,
                  SupportNotice *failure = nullptr);
// The single formats (the PDF needs a GUI application for its fonts).
bool WriteBudgetWorkbook(const TdtmBalance &balance, int year, const QString &fileName, QString *error);
bool WriteBudgetPdf(const QString &html, const QString &title, const QString &fileName, QString *error);
bool WriteBudgetCsv(const TdtmBalance &balance, const QString &fileName, QString *error);

} // namespace EstimateRoutines
