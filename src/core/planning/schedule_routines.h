#pragma once
// ScheduleRoutines: recurring payments of the profile (rows of Schedules) and the documents they
// become when a new budget month is added. Nothing is generated when a schedule is created or
// changed; only CreateScheduleDocuments, run once for each newly added month, writes documents.
//
// Every routine runs its own statements on the run's connection (App().db()) and filters by
// App().profile; failures are reported through the message dialogs and give the neutral value.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Interval kinds (SIT) the properties dialog writes; generation reads any other value as a number
// of days.
inline constexpr int kScheduleMonthly = 30;
inline constexpr int kScheduleYearly = 365;
// SQT of a schedule without end.
inline constexpr int kScheduleIndefinite = -1;
// The payment type of every generated document.
inline const QString kSchedulePaymentType = QStringLiteral("Płatność gotówką");

// One row of Schedules.
struct ScheduleRecord {
    int id = -1;                      // ID
    QString profile;                  // SWN
    QString name;                     // SNM
    int accountId = 0;                // SAC
    int categoryId = -1;              // SCT
    int contactId = -1;               // SCN
    QDate startDate;                  // SSD
    int intervalKind = kScheduleMonthly; // SIT
    int day = 1;                      // SII, 1..31
    int count = 1;                    // SQT; below 0 = without end
    Money value;                      // SVL; below 0 an expense
    QString comment;                  // SCM
    QString currency;                 // ACR of the account (read by the list only)
    QString account;                  // ANS of the account (read by the list only)
};

// ---- Generation -----------------------------------------------------------------------------

// Last day of a schedule's window: SSD + SQT months (monthly), SSD + SQT years (yearly),
// SSD + SQT days (any other kind). Invalid when the count reaches past the calendar (such a
// window never ends within the dates a month can have).
QDate ScheduleWindowEnd(const ScheduleRecord &schedule);
// Whether the schedule gives a document in the month beginning on monthFirst: the start date lies
// on or before monthFirst, and the window end on or after it or the count is negative. A yearly
// schedule is due only in the calendar month of its start date.
bool IsScheduleDue(const ScheduleRecord &schedule, const QDate &monthFirst);
// Day SII of the month of monthFirst; a day the month lacks (29-31) becomes the month's last day.
QDate ScheduleDocumentDate(const ScheduleRecord &schedule, const QDate &monthFirst);

// What one generation run did.
struct ScheduleGeneration {
    bool ok = false;          // every statement succeeded
    int created = 0;          // documents inserted
    int notDue = 0;           // schedules outside their window
    QList<int> skipped;       // schedules whose account no longer exists (logged)
    QList<int> present;       // schedules whose document of the month is there already
    QList<int> failed;        // schedules whose document could not be inserted (reported)
    QList<int> documentIds;   // keys of the inserted documents
};

// Inserts the document of every due schedule of the profile for the new budget month that begins
// on firstDayOfNewMonth (its first day is taken when another day is given). Runs in one
// transaction: a failed insert is reported, the run goes on with the next schedule, and what was
// inserted is committed. Schedules whose account no longer exists are skipped and logged; a
// schedule whose document of that month exists already gets no second one. Inside an open
// transaction (the month creation) it joins it.
ScheduleGeneration GenerateScheduleDocuments(const QDate &firstDayOfNewMonth);
// The described routine: GenerateScheduleDocuments(...).ok. False when a statement failed (the
// user has seen the message).
bool CreateScheduleDocuments(const QDate &firstDayOfNewMonth);

// ---- Rows -----------------------------------------------------------------------------------

// Name and comment as stored: trimmed, apostrophes removed (what the quoting rule of SQL text did).
QString ScheduleStoredText(const QString &text);

// Appends the row for App().profile (name and comment stored as ScheduleStoredText, the amount
// rounded to cents, SII from the start date's day). The new ID, or -1 on failure ("Problem
// kwerendy" / "Wystąpił problem wykonywania kwerendy").
int InsertSchedule(const ScheduleRecord &schedule);
// Updates SNM, SAC, SCT, SCN, SSD, SIT, SII, SQT, SVL and SCM of the row schedule.id. Documents
// generated earlier stay. False on failure (reported as InsertSchedule).
bool UpdateSchedule(const ScheduleRecord &schedule);
// Deletes the row; documents generated earlier stay. False on failure (reported).
bool DeleteSchedule(int id);
// Reads one row by ID. found tells whether it exists; false when the statement fails (reported).
bool ReadSchedule(int id, ScheduleRecord &schedule, bool *found = nullptr);
// The profile's schedule of that exact name (first by ID); -1 when none or on failure.
int FindScheduleByName(const QString &name);

// ---- The register's list --------------------------------------------------------------------

enum class ScheduleOrder { Name, Value };

// "prgmScheduleOrderName" / "prgmScheduleOrderValue" of the section "Sorting".
inline const QString kScheduleOrderSection = QStringLiteral("Sorting");
inline const QString kScheduleOrderNameKey = QStringLiteral("prgmScheduleOrderName");
inline const QString kScheduleOrderValueKey = QStringLiteral("prgmScheduleOrderValue");

// The order the two keys leave in force: their entries are radio items read name first, so a
// true value key wins; with neither checked, by name.
ScheduleOrder ScheduleOrderFromSettings(bool hasName, bool name, bool hasValue, bool value);
// Reads the two keys of the settings file.
ScheduleOrder ReadScheduleOrder();
// Writes both keys; false when the file cannot be written.
bool WriteScheduleOrder(ScheduleOrder order);
// "Płatności sortowane według nazwy" / "Płatności sortowane według wartości".
QString ScheduleListHeader(ScheduleOrder order);

// The profile's schedules whose account still exists, in the order; ok false when the query
// failed ("Problem kwerendy" / "Odczytanie kartoteki powtarzanych płatności jest niemożliwe. ...").
QList<ScheduleRecord> LoadSchedules(ScheduleOrder order, bool *ok = nullptr);

// "<:%d:>" + name, day, comment (when not empty) and value lines of a list item; texts from the
// row are HTML-escaped.
QString ScheduleItemText(const ScheduleRecord &schedule);
// The single item of an empty list, with the anchor "schedule-create".
QString EmptyScheduleListItem();
inline const QString kScheduleCreateLink = QStringLiteral("schedule-create");
// The number between "<:" and ":>" at the start of an item, or -1.
int ItemScheduleID(const QString &item);

// ---- Lookups of the properties dialog ---------------------------------------------------------

struct ScheduleChoice {
    int id = 0;
    QString name;
};
// The profile's accounts (ANS), categories (CNM), contacts (CSN), each in name order; ok false on
// a failed query (reported).
QList<ScheduleChoice> LoadScheduleAccounts(bool *ok = nullptr);
QList<ScheduleChoice> LoadScheduleCategories(bool *ok = nullptr);
QList<ScheduleChoice> LoadScheduleContacts(bool *ok = nullptr);
// The ID of the profile's account / category / contact of that name: the exact name first, then
// without regard to letter case. 0 when there is none; -1 when the statement failed (reported).
int ResolveScheduleAccount(const QString &name);
int ResolveScheduleCategory(const QString &name);
int ResolveScheduleContact(const QString &name);
// A new contact of the profile under that name (as stored: apostrophes removed, trimmed), the
// way the document dialog adds a typed contact; its ID, or -1 when the insert failed (reported).
int CreateScheduleContact(const QString &name);
