#include "schedule_routines.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/list_item_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "core/investments/exchange_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/ledger/document_store.h"
#include "datastore/settings_file.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace
{

const QString kQueryTitle = QStringLiteral("Problem kwerendy");
const QString kQueryProblem = QStringLiteral("Wystąpił problem wykonywania kwerendy");
const QString kInsertProblem =
    QStringLiteral("Dodanie płatności powtarzanej do listy płatności jest niemożliwe.");
const QString kListProblem = QStringLiteral("Odczytanie kartoteki powtarzanych płatności jest niemożliwe. "
                                            "Upewnij się że baza danych nie została zablokowana.");
const QString kLogPrefix = QStringLiteral("ScheduleRoutines.");

// A statement with its values, as the details of an error box show it (never executed).
QString StatementText(const QSqlQuery &q)
{
    QString text = q.lastQuery();
    const QVariantList values = q.boundValues();
    if (!values.isEmpty()) {
        QStringList shown;
        for (const QVariant &v : values)
            shown << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        text += QStringLiteral(" [") + shown.join(QStringLiteral(", ")) + u']';
    }
    return text;
}

void ReportQuery(const QString &message, const QSqlQuery &q)
{
    ShowInfoDialog(kQueryTitle, message, q.lastError().text(), StatementText(q));
}

QString NotNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Name order: Polish letters in their alphabet's place.
QString NameOrder(const QSqlDatabase &db, const QString &column)
{
    return SqlDialect::textOrder(db, column) + QStringLiteral(" ASC");
}

ScheduleRecord ReadRecord(const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    auto value = [&](const char *name) { return q.value(r.indexOf(QLatin1String(name))); };
    ScheduleRecord s;
    const int schid = r.indexOf(QStringLiteral("SCHID"));
    s.id = schid >= 0 ? q.value(schid).toInt() : value("ID").toInt();
    s.profile = value("SWN").toString();
    s.name = value("SNM").toString();
    s.accountId = value("SAC").toInt();
    s.categoryId = value("SCT").toInt();
    s.contactId = value("SCN").toInt();
    s.startDate = SQLToDate(value("SSD").toString());
    s.intervalKind = value("SIT").toInt();
    s.day = value("SII").toInt();
    s.count = value("SQT").toInt();
    s.value = Money::fromRaw(value("SVL").toLongLong());
    s.comment = value("SCM").toString();
    if (r.indexOf(QStringLiteral("ACR")) >= 0)
        s.currency = value("ACR").toString();
    if (r.indexOf(QStringLiteral("ANS")) >= 0)
        s.account = value("ANS").toString();
    return s;
}

QList<ScheduleChoice> LoadChoices(const QString &table, const QString &owner, const QString &nameColumn,
                                  bool *ok)
{
    QList<ScheduleChoice> list;
    QSqlDatabase db = App().db();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ID, ") + nameColumn + QStringLiteral(" FROM ") + table +
              QStringLiteral(" WHERE (") + owner + QStringLiteral("=?) ORDER BY ") +
              NameOrder(db, nameColumn));
    q.addBindValue(App().profile);
    if (!q.exec()) {
        ReportQuery(kQueryProblem, q);
        if (ok)
            *ok = false;
        return list;
    }
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString()});
    if (ok)
        *ok = true;
    return list;
}

int ResolveChoice(const QString &table, const QString &owner, const QString &nameColumn, const QString &name)
{
    const QString stored = ScheduleStoredText(name);
    if (stored.isEmpty())
        return 0;
    QSqlDatabase db = App().db();
    // The exact name first, as the described lookup; then without regard to letter case, the way
    // the dialog's marker accepts the name.
    const QString conditions[] = {QStringLiteral("(") + nameColumn + QStringLiteral("=?)"),
                                  SqlDialect::upperEquals(nameColumn)};
    for (const QString &condition : conditions) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT ID, ") + owner + QStringLiteral(", ") + nameColumn +
                  QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE (") + owner +
                  QStringLiteral("=?) AND ") + condition + QStringLiteral(" ORDER BY ID"));
        q.addBindValue(App().profile);
        q.addBindValue(stored);
        if (!q.exec()) {
            ReportQuery(kQueryProblem, q);
            return -1;
        }
        if (q.next())
            return q.value(0).toInt();
    }
    return 0;
}

void BindScheduleColumns(QSqlQuery &q, const ScheduleRecord &s)
{
    q.addBindValue(ScheduleStoredText(s.name));
    q.addBindValue(s.accountId);
    q.addBindValue(s.categoryId);
    q.addBindValue(s.contactId);
    q.addBindValue(DateToSQL(s.startDate));
    q.addBindValue(s.intervalKind);
    q.addBindValue(s.startDate.isValid() ? s.startDate.day() : s.day);
    q.addBindValue(s.count);
    q.addBindValue(s.value.roundedToCents().raw());
    q.addBindValue(NotNull(ScheduleStoredText(s.comment)));
}

} // namespace

// ---- Generation -------------------------------------------------------------------------------

QDate ScheduleWindowEnd(const ScheduleRecord &schedule)
{
    const QDate &start = schedule.startDate;
    if (!start.isValid())
        return QDate();
    const qint64 count = schedule.count;
    if (schedule.intervalKind == kScheduleMonthly || schedule.intervalKind == kScheduleYearly) {
        const qint64 months = schedule.intervalKind == kScheduleYearly ? count * 12 : count;
        if (months > std::numeric_limits<int>::max() || months < std::numeric_limits<int>::min())
            return QDate();
        return AddMonths(int(months), start);
    }
    return start.addDays(count);
}

bool IsScheduleDue(const ScheduleRecord &schedule, const QDate &monthFirst)
{
    if (!schedule.startDate.isValid() || !monthFirst.isValid() || schedule.startDate > monthFirst)
        return false;
    if (schedule.intervalKind == kScheduleYearly && schedule.startDate.month() != monthFirst.month())
        return false;
    if (schedule.count < 0)
        return true;
    const QDate end = ScheduleWindowEnd(schedule);
    // A window past the calendar's end never ends.
    return !end.isValid() || end >= monthFirst;
}

QDate ScheduleDocumentDate(const ScheduleRecord &schedule, const QDate &monthFirst)
{
    if (!monthFirst.isValid())
        return QDate();
    const int last = DaysInMonth(monthFirst.year(), monthFirst.month());
    return QDate(monthFirst.year(), monthFirst.month(), std::clamp(schedule.day, 1, last));
}

namespace
{

enum class Lookup { Absent, Present, Failed };

// Whether the schedule's document of that day is there already (as generation writes it: the
// account, category, name and payment type; its value and payment may have been changed since).
Lookup scheduleDocumentExists(const QSqlDatabase &db, const QString &profile, const ScheduleRecord &s,
                              const QDate &date)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ID FROM Documents WHERE (DWN=?) AND (DAI=?) AND (DCT=?) AND (DNM=?) "
                             "AND (DDT=?) AND (DPT=?) LIMIT 1"));
    q.addBindValue(profile);
    q.addBindValue(s.accountId);
    q.addBindValue(s.categoryId);
    q.addBindValue(NotNull(s.name));
    q.addBindValue(DateToSQL(date));
    q.addBindValue(kSchedulePaymentType);
    if (!q.exec()) {
        ReportQuery(kQueryProblem, q);
        return Lookup::Failed;
    }
    return q.next() ? Lookup::Present : Lookup::Absent;
}

// The document a due schedule gives in the month (its factor by the sign of the value).
Ledger::DocumentRow ScheduleDocumentRow(const QString &profile, const ScheduleRecord &s, const QDate &date)
{
    Ledger::DocumentRow row;
    row.profile = profile;
    row.account = s.accountId;
    row.category = s.categoryId;
    row.name = s.name;
    row.contact = s.contactId;
    row.date = date;
    row.value = s.value;
    row.method = kSchedulePaymentType;
    row.comment = s.comment;
    row.factor = Ledger::FactorBySign(
        s.value.roundedToCents(), [&] { return ExchangeRoutines::GetAccountBFactor(s.accountId).toDouble(); },
        [&] { return ExchangeRoutines::GetAccountSFactor(s.accountId).toDouble(); });
    row.origin = Ledger::DocumentOrigin::Scheduled;
    return row;
}

} // namespace

ScheduleGeneration GenerateScheduleDocuments(const QDate &firstDayOfNewMonth)
{
    ScheduleGeneration result;
    const QDate first = FirstDayOfMonth(firstDayOfNewMonth);
    const QString profile = App().profile;
    WriteLog(kLogPrefix + QStringLiteral("CreateScheduleDocuments(dteFirst=") + DateToSQL(first) +
             QStringLiteral(", strManager=") + profile + u')');
    if (!first.isValid())
        return result;

    QSqlDatabase db = App().db();
    // Joins the month creation's transaction when there is one: the month and its documents stand
    // or fall together.
    TransactionGuard tx(db);
    if (!tx.ok()) {
        ShowInfoDialog(kQueryTitle, tx.message(), tx.details());
        return result;
    }

    // The account is joined to see schedules whose account was deleted behind their back.
    QSqlQuery select(db);
    select.prepare(QStringLiteral("SELECT Schedules.*, Accounts.ID AS ACCID FROM Schedules "
                                  "LEFT JOIN Accounts ON (Accounts.ID = Schedules.SAC) "
                                  "WHERE (Schedules.SWN=?) AND (Schedules.SSD<=?) ORDER BY Schedules.ID"));
    select.addBindValue(profile);
    select.addBindValue(DateToSQL(first));
    if (!select.exec()) {
        ReportQuery(kQueryProblem, select);
        tx.rollback();
        return result;
    }
    struct Row {
        ScheduleRecord schedule;
        bool accountFound = false;
    };
    QList<Row> rows;
    const int accountColumn = select.record().indexOf(QStringLiteral("ACCID"));
    while (select.next())
        rows.append({ReadRecord(select), !select.value(accountColumn).isNull()});
    select.finish();

    bool ok = true;
    Ledger::DocumentStore store(db);
    for (const Row &row : std::as_const(rows)) {
        const ScheduleRecord &s = row.schedule;
        if (!row.accountFound) {
            WriteLog(kLogPrefix + QStringLiteral("CreateScheduleDocuments: schedule ") +
                     QString::number(s.id) + QStringLiteral(" (") + s.name +
                     QStringLiteral(") skipped, account ") + QString::number(s.accountId) +
                     QStringLiteral(" does not exist"));
            result.skipped.append(s.id);
            continue;
        }
        if (!IsScheduleDue(s, first)) {
            ++result.notDue;
            continue;
        }
        const QDate date = ScheduleDocumentDate(s, first);
        // A failed look-up or insert is undone to here, so the schedules after it still run.
        Savepoint step(db);
        switch (scheduleDocumentExists(db, profile, s, date)) {
        case Lookup::Present:
            // Generated before (the month was created, or generate ran already): never twice.
            result.present.append(s.id);
            continue;
        case Lookup::Failed:
            result.failed.append(s.id);
            ok = false;
            continue;
        case Lookup::Absent:
            break;
        }
        Ledger::DocumentRow document = ScheduleDocumentRow(profile, s, date);
        const Ledger::StoreResult written = store.insert(document);
        if (!written.ok()) {
            // Reported; the schedules after this one still get their documents.
            WriteLog(kLogPrefix + QStringLiteral("CreateScheduleDocuments: schedule ") +
                     QString::number(s.id) + QStringLiteral(" failed: ") + written.engineError);
            ShowInfoDialog(kQueryTitle, kInsertProblem, written.engineError,
                           Ledger::DocumentStore::InsertText(document));
            result.failed.append(s.id);
            ok = false;
            continue;
        }
        step.release();
        result.documentIds.append(int(document.id));
        ++result.created;
    }

    if (!tx.commit()) {
        ShowInfoDialog(kQueryTitle, tx.message(), tx.details());
        result.created = 0;
        result.documentIds.clear();
        return result;
    }
    WriteLog(kLogPrefix + QStringLiteral("CreateScheduleDocuments: ") + QString::number(result.created) +
             QStringLiteral(" documents"));
    result.ok = ok;
    return result;
}

bool CreateScheduleDocuments(const QDate &firstDayOfNewMonth)
{
    return GenerateScheduleDocuments(firstDayOfNewMonth).ok;
}

// ---- Rows -------------------------------------------------------------------------------------

QString ScheduleStoredText(const QString &text)
{
    QString s = text;
    s.remove(u'\'');
    return s.trimmed();
}

int InsertSchedule(const ScheduleRecord &schedule)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("INSERT INTO Schedules (SWN,SNM,SAC,SCT,SCN,SSD,SIT,SII,SQT,SVL,SCM) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    q.addBindValue(App().profile);
    BindScheduleColumns(q, schedule);
    if (!q.exec()) {
        ReportQuery(kQueryProblem, q);
        return -1;
    }
    const qint64 id = SqlDialect::lastInsertId(App().db(), q);
    WriteLog(kLogPrefix + QStringLiteral("InsertSchedule: ") + QString::number(id));
    return int(id);
}

bool UpdateSchedule(const ScheduleRecord &schedule)
{
    QSqlQuery q(App().db());
    q.prepare(
        QStringLiteral("UPDATE Schedules SET SNM=?, SAC=?, SCT=?, SCN=?, SSD=?, SIT=?, SII=?, SQT=?, SVL=?, "
                       "SCM=? WHERE (ID=?)"));
    BindScheduleColumns(q, schedule);
    q.addBindValue(schedule.id);
    if (!q.exec()) {
        ReportQuery(kQueryProblem, q);
        return false;
    }
    return true;
}

bool DeleteSchedule(int id)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("DELETE FROM Schedules WHERE (ID=?)"));
    q.addBindValue(id);
    if (!q.exec()) {
        ReportQuery(kQueryProblem, q);
        return false;
    }
    WriteLog(kLogPrefix + QStringLiteral("DeleteSchedule: ") + QString::number(id));
    return true;
}

bool ReadSchedule(int id, ScheduleRecord &schedule, bool *found)
{
    if (found)
        *found = false;
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT * FROM Schedules WHERE (ID=?)"));
    q.addBindValue(id);
    if (!q.exec()) {
        ReportQuery(kQueryProblem, q);
        return false;
    }
    if (q.next()) {
        schedule = ReadRecord(q);
        if (found)
            *found = true;
    }
    return true;
}

int FindScheduleByName(const QString &name)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Schedules WHERE (SWN=?) AND (SNM=?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(ScheduleStoredText(name));
    if (!q.exec()) {
        ReportQuery(kQueryProblem, q);
        return -1;
    }
    return q.next() ? q.value(0).toInt() : -1;
}

// ---- The register's list ------------------------------------------------------------------------

ScheduleOrder ScheduleOrderFromSettings(bool hasName, bool name, bool hasValue, bool value)
{
    Q_UNUSED(hasName);
    Q_UNUSED(name);
    // Name is checked as designed; reading a true value key moves the radio check to value, and a
    // false key for name leaves nothing checked, which again means by name.
    return hasValue && value ? ScheduleOrder::Value : ScheduleOrder::Name;
}

ScheduleOrder ReadScheduleOrder()
{
    const bool hasName = SettingExists(kScheduleOrderSection, kScheduleOrderNameKey);
    const bool hasValue = SettingExists(kScheduleOrderSection, kScheduleOrderValueKey);
    return ScheduleOrderFromSettings(
        hasName, ReadSettingBool(kScheduleOrderSection, kScheduleOrderNameKey, true), hasValue,
        ReadSettingBool(kScheduleOrderSection, kScheduleOrderValueKey, false));
}

bool WriteScheduleOrder(ScheduleOrder order)
{
    const bool a =
        WriteSettingBool(kScheduleOrderSection, kScheduleOrderNameKey, order == ScheduleOrder::Name);
    const bool b =
        WriteSettingBool(kScheduleOrderSection, kScheduleOrderValueKey, order == ScheduleOrder::Value);
    return a && b;
}

QString ScheduleListHeader(ScheduleOrder order)
{
    return order == ScheduleOrder::Value ? QStringLiteral("Płatności sortowane według wartości")
                                         : QStringLiteral("Płatności sortowane według nazwy");
}

QList<ScheduleRecord> LoadSchedules(ScheduleOrder order, bool *ok)
{
    QList<ScheduleRecord> list;
    QSqlDatabase db = App().db();
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("SELECT Accounts.ID, Accounts.ACR, Accounts.ANS, Schedules.*, Schedules.ID SCHID "
                       "FROM Accounts, Schedules WHERE (Accounts.ID = Schedules.SAC) AND (Schedules.SWN = ?) "
                       "ORDER BY ") +
        (order == ScheduleOrder::Value
             ? QStringLiteral("SVL ASC, Schedules.ID ASC")
             : NameOrder(db, QStringLiteral("SNM")) + QStringLiteral(", Schedules.ID ASC")));
    q.addBindValue(App().profile);
    if (!q.exec()) {
        ReportQuery(kListProblem, q);
        if (ok)
            *ok = false;
        return list;
    }
    while (q.next())
        list.append(ReadRecord(q));
    if (ok)
        *ok = true;
    return list;
}

QString ScheduleItemText(const ScheduleRecord &schedule)
{
    QString item =
        QStringLiteral("<:%1:>").arg(schedule.id) +
        QStringLiteral("<p align=\"left\"><img src=\"idx:0\" align=\"middle\"> <b>%1</b></p>")
            .arg(schedule.name.toHtmlEscaped()) +
        QStringLiteral("<p align=\"left\"> Powtarzane każdego %1 dnia miesiąca</p>").arg(schedule.day);
    if (!schedule.comment.isEmpty())
        item += QStringLiteral("<p align=\"left\"> %1</p>").arg(schedule.comment.toHtmlEscaped());
    item += QStringLiteral("<p align=\"right\">Wartość: <b>%1</b>  </p>")
                .arg(CurrencyToText(schedule.value, schedule.currency).toHtmlEscaped());
    return item;
}

QString EmptyScheduleListItem()
{
    return QStringLiteral("<:-1:>") + QStringLiteral("<p align=\"center\"></p>") +
           QStringLiteral("<p align=\"center\"><b>Kartoteka nie zawiera żadnych płatności</b></p>") +
           QStringLiteral(
               "<p align=\"center\">Kliknij <a href=\"schedule-create\">polecenie</a> aby utworzyć nową "
               "płatność</p>") +
           QStringLiteral("<p align=\"center\"></p>");
}

int ItemScheduleID(const QString &item)
{
    return ListItemID(item);
}

// ---- Lookups ------------------------------------------------------------------------------------

QList<ScheduleChoice> LoadScheduleAccounts(bool *ok)
{
    return LoadChoices(QStringLiteral("Accounts"), QStringLiteral("AWN"), QStringLiteral("ANS"), ok);
}

QList<ScheduleChoice> LoadScheduleCategories(bool *ok)
{
    return LoadChoices(QStringLiteral("Categories"), QStringLiteral("CWN"), QStringLiteral("CNM"), ok);
}

QList<ScheduleChoice> LoadScheduleContacts(bool *ok)
{
    return LoadChoices(QStringLiteral("Contacts"), QStringLiteral("CWN"), QStringLiteral("CSN"), ok);
}

int ResolveScheduleAccount(const QString &name)
{
    return ResolveChoice(QStringLiteral("Accounts"), QStringLiteral("AWN"), QStringLiteral("ANS"),
                         HolderName(name));
}

int ResolveScheduleCategory(const QString &name)
{
    return ResolveChoice(QStringLiteral("Categories"), QStringLiteral("CWN"), QStringLiteral("CNM"), name);
}

int ResolveScheduleContact(const QString &name)
{
    return ResolveChoice(QStringLiteral("Contacts"), QStringLiteral("CWN"), QStringLiteral("CSN"), name);
}

// A contact typed in the dialog, created (or found) through the document store.
int CreateScheduleContact(const QString &name)
{
    Ledger::DocumentStore store(App().db());
    const Ledger::StoreResult r = store.findOrCreateContact(App().profile, name);
    if (!r.ok()) {
        ShowInfoDialog(kQueryProblem, r.message, r.engineError, r.statement);
        return -1;
    }
    return int(r.id);
}
