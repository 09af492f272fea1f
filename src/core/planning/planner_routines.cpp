#include "planner_routines.h"

#include "core/documents/document_view_routines.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "core/documents/document_routines.h"
#include "datastore/ledger/document_store.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace PlannerRoutines
{

namespace
{

const QString kInvalidDocument = QStringLiteral("Nieprawidłowa płatność");
const QString kChangeNeedsSelection =
    QStringLiteral("Aby zmienić istniejącą płatność, musisz majpierw zaznaczyć i podświetlić płatność.");

Money moneyAt(const QSqlQuery &q, int column)
{
    return Money::fromRaw(q.value(column).toLongLong());
}

QString queryError(const QSqlQuery &q)
{
    return q.lastError().text() + QStringLiteral(" [") + q.lastQuery() + u']';
}

// The factor of the history: DCF to four decimals, 0 counting as 1.
double historyFactor(double dcf)
{
    const double f = std::round(dcf * 10000.0) / 10000.0;
    return f == 0.0 ? 1.0 : f;
}

QString baseText(const Money &value)
{
    return CurrencyToText(value, QStringLiteral("PLN"));
}

PlannerChange refused(const QString &message)
{
    PlannerChange c;
    c.status = PlannerStatus::NotFound;
    c.title = kInvalidDocument;
    c.message = message;
    return c;
}

} // namespace

QString PlannerTrack(Money value, Money paid)
{
    if (value != paid)
        return kUnpaidTrack;
    return value > Money() ? kIncomeTrack : kExpenseTrack;
}

QString PlannerItemText(int id, const QString &name, Money value, Money paid, const QString &currency)
{
    const bool unpaid = DocumentRoutines::IsDocumentUnpaid(value, paid);
    const QString u = unpaid ? QStringLiteral("<u>") : QString();
    const QString nu = unpaid ? QStringLiteral("</u>") : QString();
    const QString symbol = currency.trimmed().isEmpty() ? QStringLiteral("PLN") : currency.trimmed();
    return DocumentRoutines::DocumentItemKey(id) +
           QStringLiteral("<p align=\"left\">  %1<b>%2</b>%3</p>").arg(u, name.toHtmlEscaped(), nu) +
           QStringLiteral("<p align=\"right\">%1Wartość: <b>%2</b>%3  </p>")
               .arg(u, CurrencyToText(value, symbol).toHtmlEscaped(), nu);
}

PlannerResult PlannerItems(const QSqlDatabase &db, const QString &profile, const QDate &first,
                           const QDate &last)
{
    PlannerResult result;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT Documents.ID, Documents.DDT, Documents.DNM, Documents.DVL, Documents.DPD, "
                       "Accounts.ACR FROM Accounts, Contacts, Categories, Documents "
                       "WHERE (Accounts.ID = Documents.DAI) AND (Categories.ID = Documents.DCT) AND "
                       "(Contacts.ID = Documents.DCN) AND (Documents.DWN = ?) AND (Documents.DDT >= ?) AND "
                       "(Documents.DDT <= ?)"));
    q.addBindValue(profile);
    q.addBindValue(DateToSQL(first));
    q.addBindValue(DateToSQL(last));
    if (!q.exec()) {
        result.ok = false;
        result.error = queryError(q);
        return result;
    }
    while (q.next()) {
        PlannerItem item;
        item.id = q.value(0).toInt();
        const QDate date = SQLToDate(q.value(1).toString());
        if (!date.isValid())
            continue;
        item.day = date.day();
        item.name = q.value(2).toString();
        item.value = moneyAt(q, 3);
        item.paid = moneyAt(q, 4);
        item.currency = q.value(5).toString();
        item.track = PlannerTrack(item.value, item.paid);
        item.underline = DocumentRoutines::IsDocumentUnpaid(item.value, item.paid);
        item.text = PlannerItemText(item.id, item.name, item.value, item.paid, item.currency);
        result.items.append(item);
    }
    return result;
}

PlannerChange MovePlannerDocument(const QSqlDatabase &db, const QString &profile, int id, int newDay)
{
    if (id < 1)
        return refused(QStringLiteral(
            "Aby zmienić istniejącą płatność, musisz majpierw wybrać i podświetlić płatność."));
    TransactionGuard tx(db);
    PlannerChange change;
    if (!tx.ok()) {
        change.title = QStringLiteral("Problem kwerendy");
        change.message = QStringLiteral("Wystąpił problem wykonywania kwerendy");
        change.detail = QStringLiteral("Przeniesienie płatności jest niemożliwe. ") + tx.error();
        return change;
    }
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("SELECT DDT FROM Documents WHERE (ID = ?) AND (DWN = ?)"));
    q.addBindValue(id);
    q.addBindValue(profile);
    const auto failed = [&](const QSqlQuery &failing) {
        change.status = PlannerStatus::Failed;
        change.title = QStringLiteral("Problem kwerendy");
        change.message = QStringLiteral("Wystąpił problem wykonywania kwerendy");
        change.detail = QStringLiteral("Przeniesienie płatności jest niemożliwe. ") + queryError(failing);
        return change;
    };
    if (!q.exec())
        return failed(q);
    if (!q.next())
        return refused(QStringLiteral(
            "Aby zmienić istniejącą płatność, musisz majpierw wybrać i podświetlić płatność."));
    const QDate old = SQLToDate(q.value(0).toString());
    const QDate moved = old.isValid() ? QDate(old.year(), old.month(), newDay) : QDate();
    if (!moved.isValid()) {
        change.status = PlannerStatus::BadDay;
        change.title = QStringLiteral("Problem kwerendy");
        change.message = QStringLiteral("Wystąpił problem wykonywania kwerendy");
        change.detail = QStringLiteral("Przeniesienie płatności jest niemożliwe.");
        return change;
    }
    change.date = moved;
    if (moved == old) {
        change.status = PlannerStatus::Unchanged;
        return change;
    }
    Ledger::DocumentStore store(tx);
    const Ledger::StoreResult written = store.setDate(id, profile, moved);
    if (!written.ok()) {
        change.status = PlannerStatus::Failed;
        change.title = QStringLiteral("Problem kwerendy");
        change.message = QStringLiteral("Wystąpił problem wykonywania kwerendy");
        change.detail = QStringLiteral("Przeniesienie płatności jest niemożliwe. ") + written.engineError +
                        QStringLiteral(" [") + written.statement + u']';
        return change;
    }
    if (!tx.commit()) {
        change.status = PlannerStatus::Failed;
        change.title = QStringLiteral("Problem kwerendy");
        change.message = QStringLiteral("Wystąpił problem wykonywania kwerendy");
        change.detail = QStringLiteral("Przeniesienie płatności jest niemożliwe. ") + tx.error();
        return change;
    }
    change.status = PlannerStatus::Ok;
    return change;
}

PlannerChange ToggleDocumentPaid(const QSqlDatabase &db, const QString &profile, int id)
{
    if (id < 1)
        return refused(kChangeNeedsSelection);
    const DocumentViewRoutines::PaidToggle toggle = DocumentViewRoutines::ToggleDocumentPaid(db, profile, id);
    PlannerChange change;
    change.paid = toggle.paid;
    switch (toggle.status) {
    case DocumentViewRoutines::ToggleStatus::Ok:
        change.status = PlannerStatus::Ok;
        break;
    case DocumentViewRoutines::ToggleStatus::NotFound:
        change.status = PlannerStatus::NotFound;
        change.title = QStringLiteral("Problem płatności");
        change.message = QStringLiteral("Znalezienie zaznaczonej płątności jest niemożliwe.");
        change.detail = QStringLiteral("Nie znaleziono rekordu");
        break;
    case DocumentViewRoutines::ToggleStatus::Failed:
        change.title = QStringLiteral("Problem kwerendy");
        change.message = QStringLiteral("Znalezienie zaznaczonej płatności jest niemożliwe.");
        change.detail = toggle.detail;
        break;
    }
    return change;
}

bool IsProfileDocument(const QSqlDatabase &db, const QString &profile, int id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM Documents WHERE (ID = ?) AND (DWN = ?)"));
    q.addBindValue(id);
    q.addBindValue(profile);
    return q.exec() && q.next();
}

QString HistoryHeader(HistoryKind kind, HistoryOrder order)
{
    QString header = QStringLiteral("Historia - ");
    header += kind == HistoryKind::Incomes    ? QStringLiteral("dochody ")
              : kind == HistoryKind::Expenses ? QStringLiteral("wydatki ")
                                              : QStringLiteral("płatności ");
    header += order == HistoryOrder::ByName   ? QStringLiteral("sortowane według nazwy ")
              : order == HistoryOrder::ByDate ? QStringLiteral("sortowane według daty ")
                                              : QStringLiteral("sortowane według wartości");
    return header;
}

HistoryResult PlannerHistory(const QSqlDatabase &db, const QString &profile, const QDate &from,
                             const QDate &to, HistoryKind kind, HistoryOrder order)
{
    HistoryResult result;
    result.header = HistoryHeader(kind, order);
    QString sql = QStringLiteral(
        "SELECT Documents.ID, Documents.DDT, Categories.CNM, Documents.DNM, Contacts.CSN, Documents.DVL, "
        "Documents.DPD, Documents.DCF FROM Accounts, Contacts, Documents "
        "LEFT JOIN Categories ON (Categories.ID = Documents.DCT) AND (Categories.CWN = Documents.DWN) "
        "WHERE (Accounts.ID = Documents.DAI) AND (Contacts.ID = Documents.DCN) AND (Documents.DWN = ?) AND "
        "(Documents.DDT >= ?) AND (Documents.DDT <= ?) ");
    if (kind == HistoryKind::Incomes)
        sql += QStringLiteral("AND (Documents.DVL > 0) ");
    else if (kind == HistoryKind::Expenses)
        sql += QStringLiteral("AND (Documents.DVL < 0) ");
    sql += order == HistoryOrder::ByName   ? QStringLiteral("ORDER BY Documents.DNM ASC, Documents.ID ASC")
           : order == HistoryOrder::ByDate ? QStringLiteral("ORDER BY Documents.DDT ASC, Documents.ID ASC")
                                           : QStringLiteral("ORDER BY Documents.DPD ASC, Documents.ID ASC");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(profile);
    q.addBindValue(DateToSQL(from));
    q.addBindValue(DateToSQL(to));
    if (!q.exec()) {
        result.ok = false;
        result.error = queryError(q);
        result.summary = QStringLiteral("Suma: ") + baseText(result.total);
        return result;
    }
    while (q.next()) {
        const double factor = historyFactor(q.value(7).toDouble());
        const Money value = DocumentRoutines::DocumentBaseValue(moneyAt(q, 5), factor);
        const Money paid = DocumentRoutines::DocumentBaseValue(moneyAt(q, 6), factor);
        HistoryRow row;
        row.ID = q.value(0).toInt();
        row.Date = q.value(1).toString().left(10);
        row.Category = q.value(2).toString();
        row.Title = q.value(3).toString();
        row.Company = q.value(4).toString();
        row.Value = baseText(value);
        row.Paid = baseText(paid);
        result.rows.append(row);
        result.total += value;
    }
    result.summary = QStringLiteral("Suma: ") + baseText(result.total);
    return result;
}

QString PlannerDayName(const QDate &date)
{
    static const char *const names[] = {"Poniedziałek", "Wtorek", "Środa",    "Czwartek",
                                        "Piątek",       "Sobota", "Niedziela"};
    return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() - 1]) : QString();
}

QString PlannerHtml(const QDate &first, const QDate &last, const QList<PlannerItem> &items, bool markWeekends)
{
    QList<QStringList> days(first.daysTo(last) + 1);
    for (const PlannerItem &item : items) {
        const int row = item.day - first.day();
        if (row >= 0 && row < days.size())
            days[row] << item.text.mid(item.text.indexOf(QStringLiteral(":>")) + 2);
    }
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Kalendarz %1</title>"
                       "<style>body{font-family:sans-serif;background:#fffef9}td{border:1px solid #ccc;"
                       "vertical-align:top;padding:4px}td.day{width:9em;background:#e2f2fe}"
                       "tr.inactive td{background:#e9e9e9}div.item{display:inline-block;background:#fff;"
                       "border:1px solid #999;margin:2px;padding:2px;min-width:12em}</style></head><body>"
                       "<table>\n")
            .arg(first.toString(QStringLiteral("yyyy-MM")));
    for (int i = 0; i < days.size(); ++i) {
        const QDate d = first.addDays(i);
        const bool weekend = d.dayOfWeek() >= 6;
        html +=
            (markWeekends && weekend) ? QStringLiteral("<tr class=\"inactive\">") : QStringLiteral("<tr>");
        html += QStringLiteral("<td class=\"day\">%1 %2</td><td>").arg(d.day()).arg(PlannerDayName(d));
        for (const QString &text : days.at(i))
            html += QStringLiteral("<div class=\"item\">") + text + QStringLiteral("</div>");
        html += QStringLiteral("</td></tr>\n");
    }
    html += QStringLiteral("</table></body></html>\n");
    return html;
}

} // namespace PlannerRoutines
