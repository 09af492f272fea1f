#pragma once
// ScheduleForm: the logic of the properties dialog "Właściwości płatności powtarzanej" — its pick
// lists, the "Wymagane" markers, the income/expense sign rule, the start-date question and what
// confirming stores. The window only copies its fields in and out and shows the markers.

#include "core/planning/schedule_routines.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The number editor of the count accepts 1..255; the marker allows 1..100.
inline constexpr int kScheduleCountEditorMax = 255;
inline constexpr int kScheduleCountMax = 100;
// A limited schedule's count: 1..kScheduleCountMax (the dialog and kasomir-cli ask the same).
inline constexpr bool IsScheduleCountInRange(int count)
{
    return count >= 1 && count <= kScheduleCountMax;
}
// The amount field takes at most 8 characters.
inline constexpr int kScheduleAmountLength = 8;

// The help texts the assistant gets when a field receives the focus; empty for other names.
QString ScheduleFieldHelp(const QString &objectName);
// What the assistant says when the register opens.
QString ScheduleRegisterHelp();

// The amount with the chosen sign: its absolute value for an income, minus it for an expense.
Money ApplyScheduleSign(Money amount, bool income);
// The amount typed (decimal comma or point); empty when the text is no amount.
std::optional<Money> ParseScheduleAmount(const QString &text);
// The amount as the field shows it: "-1234.50".
QString ScheduleAmountText(Money amount);
// The first of the names that begins with the typed text (letter case ignored), once at least four
// characters are typed; empty otherwise.
QString CompleteScheduleName(const QStringList &names, const QString &typed);
// Whether the text is one of the names (letter case ignored).
bool IsScheduleListItem(const QStringList &names, const QString &text);

struct ScheduleMarkers {
    bool name = false;
    bool account = false;
    bool category = false;
    bool contact = false;
    bool startDate = false;
    bool count = false;
    bool amount = false;
    bool any() const { return name || account || category || contact || startDate || count || amount; }
};

class ScheduleForm {
public:
    // Fields, as the dialog holds them.
    QString name;
    QString account;
    QString category;
    QString contact;
    QString startDate;        // "YYYY-MM-DD"
    bool monthly = true;      // chkSIT30; false: chkSIT365
    bool limited = true;      // chkSED1; false: chkSED2 (without end)
    int count = 1;            // txtSED
    Money amount;             // txtSVL
    bool income = false;      // chkIncome; false: chkOutcome ("Wydatek")
    QString comment;
    // The record IDs carried with the three combo boxes.
    int accountId = 0;
    int categoryId = 0;
    int contactId = 0;

    // A new schedule starting on the given day.
    void reset(const QDate &start);
    // The fields of a stored schedule (lists must be loaded for the names).
    void fill(const ScheduleRecord &schedule);
    // The row the fields describe (SII = day of the start date, SQT = count or -1).
    ScheduleRecord record() const;

    // Pick lists of the profile.
    bool loadAccounts();
    bool loadCategories();
    bool loadContacts();
    bool loadLists();
    QStringList accountNames() const;
    QStringList categoryNames() const;
    QStringList contactNames() const;

    // Markers: the trimmed name empty; the three names not in their lists; the start date no
    // valid YYYY-MM-DD; with chkSED1 the count outside 1..100; the amount zero.
    ScheduleMarkers markers() const;
    QDate parsedStartDate() const;

    // "Dochód" / "Wydatek" chosen: the amount takes the sign. Leaving the amount field: applySign.
    void setIncome(bool isIncome);
    void applySign();

    // btnConfirmClick: the markers ("Nieprawidłowe informacje"), the start-date rule against the
    // current budget month (an invalid month skips it), trimming, resolving the names to IDs.
    // True when the dialog closes with Yes.
    bool confirm(const QDate &currentMonthFirst);

private:
    QList<ScheduleChoice> m_accounts;
    QList<ScheduleChoice> m_categories;
    QList<ScheduleChoice> m_contacts;
};
