#include "restriction_routines.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/list_item_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "datastore/sql_dialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace
{

QString profileOr(const QString &profile)
{
    return profile.isEmpty() ? App().profile : profile;
}

RestrictionRow rowFromQuery(const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    RestrictionRow row;
    row.ID = q.value(r.indexOf(QStringLiteral("ID"))).toInt();
    row.RWN = q.value(r.indexOf(QStringLiteral("RWN"))).toString();
    row.RNM = q.value(r.indexOf(QStringLiteral("RNM"))).toString();
    row.RTP = q.value(r.indexOf(QStringLiteral("RTP"))).toString();
    row.RID = q.value(r.indexOf(QStringLiteral("RID"))).toInt();
    row.RFC = q.value(r.indexOf(QStringLiteral("RFC"))).toInt();
    row.RVL = Money::fromRaw(q.value(r.indexOf(QStringLiteral("RVL"))).toLongLong());
    row.RIT = q.value(r.indexOf(QStringLiteral("RIT"))).toInt();
    return row;
}

// The value of a document in the base currency: value x factor, a factor of 0 counting as 1.
Money baseValue(const Money &value, double factor)
{
    return factor == 0.0 ? value : value * factor;
}

QString indent(RestrictItemForm form)
{
    return form == RestrictItemForm::Reminder ? QStringLiteral(" ") : QStringLiteral("  ");
}

QString periodWord(int rit)
{
    switch (rit) {
    case rpDaily:
        return QStringLiteral(" dziennie");
    case rpWeekly:
        return QStringLiteral(" tygodniowo");
    case rpMonthly:
        return QStringLiteral(" miesięcznie");
    default:
        return QString();
    }
}

const QString kDatabaseProblem = QStringLiteral("Wystąpił problem dostępu do bazy danych");
const QString kReadRestrictionFailed = QStringLiteral(
    "Odczytanie wybranego ograniczenie jest niemożliwe. Upewnij się że ograniczenie nie zostało usunięte.");

} // namespace

QDate RestrictZeroDate()
{
    return QDate(1899, 12, 30);
}

DateBounds KasomirMonthBounds()
{
    return {App().intervalFirst, App().intervalLast};
}

DateBounds CalendarMonthBounds(const QDate &today)
{
    return {FirstDayOfMonth(today), LastDayOfMonth(today)};
}

DateBounds RestrictionPeriodBounds(int rit, const DateBounds &month, const QDate &today)
{
    switch (rit) {
    case rpDaily:
        return {today, today};
    case rpWeekly:
        return {WeekStart(today, today), WeekEnd(today, today)};
    case rpMonthly:
        return month;
    default:
        return {RestrictZeroDate(), RestrictZeroDate()};
    }
}

Money RestrictionMargin(int rfc, const Money &rvl, const Money &current)
{
    if (rfc == rcSmaller)
        return current - rvl.abs();
    if (rfc == rcGreater)
        return rvl.abs() - current;
    return Money();
}

RestrictionEvaluation EvaluateRestrictionRow(const RestrictionRow &row, const DateBounds &month,
                                             const QDate &today, const QString &profile)
{
    RestrictionEvaluation result;
    result.period = RestrictionPeriodBounds(row.RIT, month, today);
    const bool category = row.RTP == QLatin1String(kRestrictCategory);
    // Anything but "CT" sums the account, as the kind was always read.
    const QString sql = category ? QStringLiteral("SELECT DWN, DCT, DDT, DVL, DCF FROM Documents WHERE "
                                                  "(DWN = ?) AND (DCT = ?) AND (DDT >= ?) AND (DDT <= ?)")
                                 : QStringLiteral("SELECT DWN, DAI, DDT, DVL FROM Documents WHERE "
                                                  "(DWN = ?) AND (DAI = ?) AND (DDT >= ?) AND (DDT <= ?)");
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                       QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza "
                                      "danych nie została zablokowana."),
                       q.lastError().text(), sql);
        return result;
    }
    q.addBindValue(profileOr(profile));
    q.addBindValue(row.RID);
    q.addBindValue(DateToSQL(result.period.first));
    q.addBindValue(DateToSQL(result.period.last));
    if (!q.exec()) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                       QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza "
                                      "danych nie została zablokowana."),
                       q.lastError().text(), sql);
        return result;
    }
    Money sum;
    while (q.next()) {
        const Money value = Money::fromRaw(q.value(3).toLongLong());
        sum += category ? baseValue(value, q.value(4).toDouble()) : value;
    }
    result.found = true;
    result.current = sum.abs();
    result.limit = row.RVL.abs();
    result.margin = RestrictionMargin(row.RFC, row.RVL, result.current);
    return result;
}

std::optional<RestrictionRow> ReadRestriction(int id, bool *failed, QString *error)
{
    if (failed)
        *failed = false;
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT * FROM Restricts WHERE (ID=?)"))) {
        if (failed)
            *failed = true;
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    q.addBindValue(id);
    if (!q.exec()) {
        if (failed)
            *failed = true;
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return rowFromQuery(q);
}

Money EvaluateRestriction(int id, const QDate &monthFirst, const QDate &monthLast, Money &current,
                          Money &limit, const QDate &today)
{
    bool failed = false;
    QString error;
    const std::optional<RestrictionRow> row = ReadRestriction(id, &failed, &error);
    if (failed) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                       QStringLiteral("Odczytanie kartoteki ograniczeń jest niemożliwe. Upewnij się że baza "
                                      "danych nie została zablokowana."),
                       error, QStringLiteral("SELECT * FROM Restricts WHERE (ID=%1)").arg(id));
        return Money();
    }
    if (!row)
        return Money();
    const RestrictionEvaluation e = EvaluateRestrictionRow(*row, {monthFirst, monthLast}, today);
    if (!e.found)
        return Money();
    current = e.current;
    limit = e.limit;
    return e.margin;
}

// --- List items --------------------------------------------------------------------------------

QString RestrictionListItem(const RestrictionRow &row, const DateBounds &month, RestrictItemForm form,
                            const QDate &today, RestrictionEvaluation *evaluation, const QString &profile)
{
    const QString pad = indent(form);
    const bool category = row.RTP == QLatin1String(kRestrictCategory);
    QString name;
    QString currency; // empty: the base currency
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    if (category) {
        q.prepare(QStringLiteral("SELECT ID, CNM FROM Categories WHERE (ID = ?)"));
        q.addBindValue(row.RID);
        if (q.exec() && q.next())
            name = q.value(1).toString();
    } else {
        const QString sql = QStringLiteral("SELECT ID, ANS, ACR FROM Accounts WHERE (ID = ?)");
        q.prepare(sql);
        q.addBindValue(row.RID);
        if (q.exec() && q.next()) {
            name = q.value(1).toString();
            currency = q.value(2).toString();
        } else {
            ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                           QStringLiteral("Odnalezienie wybranego konta jest niemożliwe."),
                           q.lastError().text(), sql);
        }
    }
    q.finish();

    QString item = QStringLiteral("<:%1:>").arg(row.ID) + QStringLiteral("<img src=\"idx:0\">");
    item += QStringLiteral("<p align=\"left\">") + pad +
            (category ? QStringLiteral("<1>Kiedy wartość kategorii <b>%1</b> jest ")
                      : QStringLiteral("<1>Kiedy wartość konta <b>%1</b> jest "))
                .arg(name.toHtmlEscaped());
    if (row.RFC > 0)
        item += QStringLiteral("<b>większa</b>");
    else if (row.RFC < 0)
        item += QStringLiteral("<b>mniejsza</b>");
    // The limit as the margin counts it: its magnitude.
    item += QStringLiteral(" niż <b>%1</b>").arg(CurrencyToText(row.RVL.abs(), currency));
    item += periodWord(row.RIT) + QStringLiteral("</1></p>");
    item += QStringLiteral("<p align=\"left\">") + pad +
            QStringLiteral("<2>Ostrzegaj mnie następującym komunikatem</2></p>");
    item += QStringLiteral("<p align=\"left\">") + pad +
            QStringLiteral("<b><3>%1</3></b></p>").arg(row.RNM.toHtmlEscaped());

    const RestrictionEvaluation e = EvaluateRestrictionRow(row, month, today, profile);
    const QString colon = category ? QStringLiteral(":") : QString();
    if (e.margin > Money()) {
        item += QStringLiteral("<p align=\"right\"><4>Pozostaje%1 %2</4>  </p>")
                    .arg(colon, CurrencyToText(e.margin.abs(), currency));
    } else if (e.margin < Money()) {
        item += QStringLiteral("<p align=\"right\"><u><4>Przekroczono%1 %2</4></u>  </p>")
                    .arg(colon, CurrencyToText(e.margin.abs(), currency));
    }
    if (evaluation)
        *evaluation = e;
    return item;
}

QString RestrictEmptyListItem()
{
    return QStringLiteral("<:-1:>") + QStringLiteral("<p align=\"center\"></p>") +
           QStringLiteral("<p align=\"center\"><b>Nie zdefiniowano żadnych ograniczeń</b></p>") +
           QStringLiteral("<p align=\"center\">Kliknij <a href=\"restrict-create\">polecenie</a> aby "
                          "utworzyć nowe ograniczenie</p>") +
           QStringLiteral("<p align=\"center\"></p>");
}

QString RestrictOrderHeader(RestrictOrder order)
{
    switch (order) {
    case RestrictOrder::ByType:
        return QStringLiteral("Ograniczenia sortowane według rodzaju");
    case RestrictOrder::ByValue:
        return QStringLiteral("Ograniczenia sortowane według wartości");
    case RestrictOrder::ByName:
    default:
        return QStringLiteral("Ograniczenia sortowane według nazwy");
    }
}

QStringList BuildRestrictionItems(const RestrictionListOptions &options, bool *ok)
{
    if (ok)
        *ok = true;
    const bool reminder = options.form == RestrictItemForm::Reminder;
    const QSqlDatabase db = App().db();
    QString sql = QStringLiteral("SELECT * FROM Restricts WHERE (RWN=?) ");
    if (!reminder) {
        switch (options.order) {
        case RestrictOrder::ByType:
            sql += QStringLiteral("ORDER BY RTP ASC, ID ASC");
            break;
        case RestrictOrder::ByValue:
            sql += QStringLiteral("ORDER BY RVL ASC, ID ASC");
            break;
        case RestrictOrder::ByName:
        default:
            // Polish letters in their alphabet's place.
            sql += QStringLiteral("ORDER BY ") + SqlDialect::textOrder(db, QStringLiteral("RNM")) +
                   QStringLiteral(" ASC, ID ASC");
            break;
        }
    }
    const QString profile = profileOr(options.profile);
    QList<RestrictionRow> rows;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool done = q.prepare(sql);
        if (done) {
            q.addBindValue(profile);
            done = q.exec();
        }
        if (!done) {
            if (ok)
                *ok = false;
            WriteLog(QStringLiteral("RestrictionRoutines.BuildRestrictionItems error: ") +
                     q.lastError().text());
            if (reminder)
                ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                               QStringLiteral("Otworzenie kartoteki ograniczeń jest niemożliwe."), sql);
            else
                ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                               QStringLiteral("Odczytanie kartoteki ograniczeń jest niemożliwe. Upewnij się "
                                              "że baza danych nie została zablokowana."),
                               q.lastError().text(), sql);
            return {};
        }
        // Read all rows first: each item runs statements of its own.
        while (q.next())
            rows << rowFromQuery(q);
    }
    QStringList items;
    for (const RestrictionRow &row : std::as_const(rows))
        items << RestrictionListItem(row, options.month, options.form, options.today, nullptr, profile);
    if (items.isEmpty() && !reminder)
        items << RestrictEmptyListItem();
    return items;
}

int RestrictionItemID(const QString &item)
{
    return ListItemID(item);
}

RestrictionPrintLine RestrictionItemPrintLine(const QString &item)
{
    // The item escapes the user's text; the printed line is plain text again.
    const auto part = [&item](const char *tag) {
        return UnescapeHtml(StripTags(TagValue(QLatin1String(tag), item)));
    };
    return {part("<1>"), part("<2>"), part("<3>"), part("<4>")};
}

QString RestrictionReportTitle()
{
    return QStringLiteral("Ograniczenia - Kasomir");
}

// --- Writing ------------------------------------------------------------------------------------

int InsertRestriction(const RestrictionRow &row)
{
    const QString sql =
        QStringLiteral("INSERT INTO Restricts (RWN,RNM,RTP,RID,RFC,RVL,RIT) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const auto unquoted = [](const QString &text) { return QString(text).remove(u'\''); };
    QSqlQuery q(App().db());
    bool done = q.prepare(sql);
    if (done) {
        q.addBindValue(unquoted(row.RWN.isEmpty() ? App().profile : row.RWN));
        q.addBindValue(unquoted(row.RNM));
        q.addBindValue(unquoted(row.RTP));
        q.addBindValue(row.RID);
        q.addBindValue(row.RFC);
        q.addBindValue(row.RVL.roundedToCents().raw());
        q.addBindValue(row.RIT);
        done = q.exec();
    }
    if (!done) {
        WriteLog(QStringLiteral("RestrictionRoutines.InsertRestriction error: ") + q.lastError().text());
        ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                       QStringLiteral("Wystąpił problem wykonywania kwerendy"),
                       QStringLiteral("Tworzenie ograniczenia zostało anulowane."), q.lastError().text());
        return -1;
    }
    return int(SqlDialect::lastInsertId(App().db(), q));
}

bool UpdateRestriction(const RestrictionRow &row)
{
    QSqlQuery q(App().db());
    bool done = q.prepare(
        QStringLiteral("UPDATE Restricts SET RID = ?, RFC = ?, RVL = ?, RIT = ?, RNM = ? WHERE (ID = ?)"));
    if (done) {
        q.addBindValue(row.RID);
        q.addBindValue(row.RFC);
        q.addBindValue(row.RVL.raw());
        q.addBindValue(row.RIT);
        q.addBindValue(row.RNM);
        q.addBindValue(row.ID);
        done = q.exec();
    }
    // A row deleted meanwhile is a failure too, not a silent success.
    if (!done || q.numRowsAffected() < 1) {
        ShowInfoDialog(kDatabaseProblem,
                       QStringLiteral("Zachowanie wybranego ograniczenia jest niemożliwe. Upewnij się że "
                                      "ograniczenie nie zostało usunięte."),
                       q.lastError().text());
        return false;
    }
    return true;
}

bool DeleteRestrictionRow(int id, QString *error)
{
    QSqlQuery q(App().db());
    bool done = q.prepare(QStringLiteral("DELETE FROM Restricts WHERE (ID = ?)"));
    if (done) {
        q.addBindValue(id);
        done = q.exec();
    }
    if (!done && error)
        *error = q.lastError().text();
    return done;
}

// --- The view's commands --------------------------------------------------------------------------

std::optional<RestrictionRow> RestrictionToModify(int selectedId)
{
    if (selectedId < 1) {
        ShowInfoDialog(QStringLiteral("Nieprawidłowy limit"),
                       QStringLiteral("Nie zaznaczono żadnego limitu do modyfikowania."));
        return std::nullopt;
    }
    bool failed = false;
    QString error;
    std::optional<RestrictionRow> row = ReadRestriction(selectedId, &failed, &error);
    if (failed)
        ShowInfoDialog(kDatabaseProblem, kReadRestrictionFailed, error);
    return row;
}

bool DeleteSelectedRestriction(int selectedId)
{
    if (selectedId < 1) {
        ShowInfoDialog(QStringLiteral("Nieprawidłowy limit"),
                       QStringLiteral("Nie zaznaczono żadnego limitu do usunięcia."));
        return false;
    }
    AssistantAnimate(QStringLiteral("GetAttention"));
    if (ShowMessageDialog(QStringLiteral("Usuwanie ograniczenia"),
                          QStringLiteral("Usunąć zaznaczone ograniczenie?"), mkQuestion) != mrYes)
        return true;
    QString error;
    if (!DeleteRestrictionRow(selectedId, &error))
        ShowInfoDialog(kDatabaseProblem, kReadRestrictionFailed, error);
    return true;
}
