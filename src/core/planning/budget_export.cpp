#include "budget_export.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextDocument>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <xlsxwriter.h>

namespace EstimateRoutines
{

namespace
{

const QString kReportProblem = QStringLiteral("Problem raportu");
const QString kReportText = QStringLiteral("Problem z zapisem raportu");

QString extensionOf(BudgetFormat format)
{
    switch (format) {
    case BudgetFormat::Xlsx:
        return QStringLiteral("xlsx");
    case BudgetFormat::Csv:
        return QStringLiteral("csv");
    case BudgetFormat::Pdf:
        return QStringLiteral("pdf");
    }
    return QString();
}

// Writes through a temporary file beside the target (owner only), renamed over the target when
// `write` succeeded; removed otherwise.
bool writeThroughTemporary(const QString &fileName,
                           const std::function<bool(const QString &temporary, QString *error)> &write,
                           QString *error)
{
    const QFileInfo target(fileName);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        *error = temporary.errorString();
        return false;
    }
    const QString path = temporary.fileName();
    temporary.close();
    if (!write(path, error))
        return false;
    if (std::rename(QFile::encodeName(path).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    temporary.setAutoRemove(false);
    return true;
}

QString quarterTable(const TdtmBalance &balance, int quarter)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">");
    html += QStringLiteral("<tr><th rowspan=\"2\" align=\"left\">Nazwa kategorii</th>");
    for (int m = quarter * 3 + 1; m <= quarter * 3 + 3; ++m)
        html += QStringLiteral("<th colspan=\"3\">") + MonthName(m) + QStringLiteral("</th>");
    html += QStringLiteral("</tr><tr>");
    for (int m = 0; m < 3; ++m)
        html += QStringLiteral("<th>Bieżące</th><th>Szacowane</th><th>Pozostało</th>");
    html += QStringLiteral("</tr>");
    for (const SummaryRow &row : balance.mtbSummary) {
        const bool top = row.CategoryLevel == 0;
        html += QStringLiteral("<tr><td>") + QStringLiteral("&nbsp;&nbsp;").repeated(2 * row.CategoryLevel) +
                (top ? QStringLiteral("<b>") : QString()) + row.CategoryName.toHtmlEscaped() +
                (top ? QStringLiteral("</b>") : QString()) + QStringLiteral("</td>");
        for (int m = quarter * 3; m < quarter * 3 + 3; ++m)
            for (const Money value : {row.SummaryValue[std::size_t(m)], row.EstimateValue[std::size_t(m)],
                                      row.CategoryValue[std::size_t(m)]})
                html += QStringLiteral("<td align=\"right\">") + BudgetAmountText(value).toHtmlEscaped() +
                        QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QString BudgetReportTitle(int year)
{
    return QStringLiteral("Bilans budżetu %1").arg(year);
}

QString BudgetSaveTitle()
{
    return QStringLiteral("Zapisz bilans jako");
}

QStringList BudgetSaveFilters()
{
    // The workbook keeps its old caption; no maintained library writes the 97-2003 format any more.
    return {QStringLiteral("Arkusz Excel (wersje 97-2007) (*.xlsx)"),
            QStringLiteral("Wartości oddzielone przecinkiem (*.csv)"),
            QStringLiteral("Portable Document Format (PDF) (*.pdf)")};
}

BudgetFormat BudgetFormatOfFilter(int index)
{
    return index == 1 ? BudgetFormat::Csv : index == 2 ? BudgetFormat::Pdf : BudgetFormat::Xlsx;
}

BudgetFormat BudgetFormatOfFileName(const QString &fileName, BudgetFormat fallback)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls"))
        return BudgetFormat::Xlsx;
    if (suffix == QLatin1String("csv"))
        return BudgetFormat::Csv;
    if (suffix == QLatin1String("pdf"))
        return BudgetFormat::Pdf;
    return fallback;
}

QString BudgetFileName(const QString &fileName, BudgetFormat format)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    QString base = fileName;
    if (!suffix.isEmpty() && !info.completeBaseName().isEmpty())
        base.chop(suffix.size() + 1);
    return base + u'.' + extensionOf(format);
}

QString BudgetAmountText(Money value)
{
    QString text = CurrencyToText(value, QStringLiteral("PLN"));
    text.chop(4); // " PLN"
    return text;
}

QString BudgetReportHtml(const TdtmBalance &balance, int year)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + BudgetReportTitle(year) +
                   QStringLiteral("</title></head><body><h2>") + BudgetReportTitle(year) +
                   QStringLiteral("</h2>");
    for (int quarter = 0; quarter < 4; ++quarter)
        html += quarterTable(balance, quarter) + QStringLiteral("<p>&nbsp;</p>");
    if (!balance.hasSavings()) {
        html += QStringLiteral(
            "<p>Program nie utworzył jeszcze kategorii o nazwie \"Dochody\" i/lub kategorii o "
            "nazwie \"Wydatki\", dlatego obliczenie podsumowania budżetu jest niemożliwe.</p>");
    } else {
        html +=
            QStringLiteral("<h3>Podsumowanie</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                           "<tr><th align=\"left\">Miesiąc</th><th>Planowane</th><th>Faktyczne</th></tr>");
        for (const int m : balance.shownMonths)
            html += QStringLiteral("<tr><td>") + MonthName(m) + QStringLiteral("</td><td align=\"right\">") +
                    BudgetAmountText(balance.mtbBalance.BalancePlannedRunning[std::size_t(m - 1)]) +
                    QStringLiteral("</td><td align=\"right\">") +
                    BudgetAmountText(balance.mtbBalance.BalanceCalculatedRunning[std::size_t(m - 1)]) +
                    QStringLiteral("</td></tr>");
        html += QStringLiteral("</table>");
    }
    return html + QStringLiteral("</body></html>");
}

bool WriteBudgetCsv(const TdtmBalance &balance, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    const QByteArray csv = SummaryToCsv(balance.mtbSummary);
    if (file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit())
        return true;
    *error = file.errorString();
    return false;
}

bool WriteBudgetWorkbook(const TdtmBalance &balance, int year, const QString &fileName, QString *error)
{
    return writeThroughTemporary(
        fileName,
        [&](const QString &temporary, QString *why) {
            const QByteArray path = QFile::encodeName(temporary);
            lxw_workbook *workbook = workbook_new(path.constData());
            if (!workbook) {
                *why = QStringLiteral("Nie można utworzyć skoroszytu.");
                return false;
            }
            lxw_format *bold = workbook_add_format(workbook);
            format_set_bold(bold);
            lxw_format *amount = workbook_add_format(workbook);
            format_set_num_format(amount, "#,##0.00");
            lxw_error failed = LXW_NO_ERROR;
            auto check = [&failed](lxw_error e) {
                if (e != LXW_NO_ERROR && failed == LXW_NO_ERROR)
                    failed = e;
            };
            auto text = [](const QString &s) { return s.toUtf8(); };

            lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Bilans");
            check(worksheet_write_string(sheet, 0, 0, text(BudgetReportTitle(year)).constData(), bold));
            const lxw_row_t header = 2;
            check(worksheet_write_string(sheet, header, 0, "Nazwa kategorii", bold));
            check(worksheet_write_string(sheet, header, 1, text(QStringLiteral("Poziom")).constData(), bold));
            lxw_col_t col = 2;
            for (const int m : balance.shownMonths)
                for (const char *caption : {"Bieżące", "Szacowane", "Pozostało"})
                    check(worksheet_write_string(
                        sheet, header, col++,
                        text(QString::fromUtf8(caption) + u' ' + MonthName(m)).constData(), bold));
            lxw_row_t r = header + 1;
            for (const SummaryRow &row : balance.mtbSummary) {
                check(worksheet_write_string(sheet, r, 0, text(row.CategoryName).constData(), nullptr));
                check(worksheet_write_number(sheet, r, 1, row.CategoryLevel, nullptr));
                col = 2;
                for (const int m : balance.shownMonths) {
                    const std::size_t i = std::size_t(m - 1);
                    for (const Money value :
                         {row.SummaryValue[i], row.EstimateValue[i], row.CategoryValue[i]})
                        check(worksheet_write_number(sheet, r, col++, value.toDouble(), amount));
                }
                ++r;
            }
            worksheet_set_column(sheet, 0, 0, 32, nullptr);
            worksheet_set_column(sheet, 2, col, 14, nullptr);

            lxw_worksheet *summary = workbook_add_worksheet(workbook, "Podsumowanie");
            if (balance.hasSavings()) {
                check(
                    worksheet_write_string(summary, 0, 0, text(QStringLiteral("Miesiąc")).constData(), bold));
                check(worksheet_write_string(summary, 0, 1, "Planowane", bold));
                check(worksheet_write_string(summary, 0, 2, "Faktyczne", bold));
                lxw_row_t s = 1;
                for (const int m : balance.shownMonths) {
                    const std::size_t i = std::size_t(m - 1);
                    check(worksheet_write_string(summary, s, 0, text(MonthName(m)).constData(), nullptr));
                    check(worksheet_write_number(
                        summary, s, 1, balance.mtbBalance.BalancePlannedRunning[i].toDouble(), amount));
                    check(worksheet_write_number(
                        summary, s, 2, balance.mtbBalance.BalanceCalculatedRunning[i].toDouble(), amount));
                    ++s;
                }
            } else {
                check(worksheet_write_string(
                    summary, 0, 0,
                    text(QStringLiteral(
                             "Brak kategorii \"Dochody\" i/lub \"Wydatki\": podsumowanie budżetu jest "
                             "niemożliwe."))
                        .constData(),
                    nullptr));
            }
            worksheet_set_column(summary, 0, 2, 16, nullptr);
            const lxw_error closed = workbook_close(workbook);
            if (failed == LXW_NO_ERROR)
                failed = closed;
            if (failed != LXW_NO_ERROR) {
                *why = QString::fromUtf8(lxw_strerror(failed));
                return false;
            }
            return true;
        },
        error);
}

bool WriteBudgetPdf(const QString &html, const QString &title, const QString &fileName, QString *error)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        *error = QStringLiteral("Zapis PDF wymaga programu z interfejsem graficznym.");
        return false;
    }
    return writeThroughTemporary(
        fileName,
        [&](const QString &temporary, QString *why) {
            {
                QPdfWriter writer(temporary);
                writer.setTitle(title);
                writer.setCreator(QStringLiteral("Kasomir"));
                writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                 QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
                QTextDocument document;
                document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 7));
                document.setMetaInformation(QTextDocument::DocumentTitle, title);
                document.setHtml(html);
                document.print(&writer);
            }
            if (QFileInfo(temporary).size() == 0) {
                *why = QStringLiteral("Nie można zapisać pliku ") + temporary;
                return false;
            }
            return true;
        },
        error);
}

bool ExportBudget(const TdtmBalance &balance, int year, BudgetFormat format, const QString &fileName,
                  SupportNotice *failure)
{
    QString error;
    bool ok = false;
    switch (format) {
    case BudgetFormat::Csv:
        ok = WriteBudgetCsv(balance, fileName, &error);
        if (!ok && failure)
            *failure = {QStringLiteral("Problem zapisu"),
                        QStringLiteral("Zapisanie pliku z danymi bilansu jest niemożliwe"), fileName, error};
        return ok;
    case BudgetFormat::Xlsx:
        ok = WriteBudgetWorkbook(balance, year, fileName, &error);
        break;
    case BudgetFormat::Pdf:
        ok = WriteBudgetPdf(BudgetReportHtml(balance, year), BudgetReportTitle(year), fileName, &error);
        break;
    }
    if (!ok && failure)
        *failure = {kReportProblem, kReportText, error, fileName};
    return ok;
}

} // namespace EstimateRoutines
