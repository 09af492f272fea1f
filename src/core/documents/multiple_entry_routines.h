#pragma once
// MultipleEntryRoutines: the logic of the receipt entry dialog "Wprowadź kilka płatności" without
// its window. Up to ten payments share one contact, date, method and account; each row has its own
// name, category and amount. The confirmation checks the form and prepares one entry per used row;
// the opener then stores the entries one by one through the storing CreateDocument.

#include "common/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace MultipleEntryRoutines
{

constexpr int kRowCount = 10;
// The drop-downs complete the typed text once this many characters stand in the field.
constexpr int kCompleteFrom = 4;

// One row as typed: rows are numbered 1 to 10, rows[0] is row 1.
struct RowFields {
    QString name;     // cboDNMn
    QString category; // cboDCTn
    Money amount;     // txtDVLn
};

// Exactly the arguments of the storing CreateDocument, plus the used flag.
struct RowEntry {
    bool used = false;
    QString profile;
    int accountId = 0;
    int paycardId = 0;
    QString method;
    QString category;
    QString contact;
    QString name;
    QDate date;
    Money value;
    Money paid;
    bool applyCharges = false; // never here
    QString comment;           // always empty
};

struct MultipleEntryForm {
    bool income = false;                                 // the mode: income (true) or expense
    QString presetCategory;                              // proposed for row 1
    QDateTime presetDate;                                // the moment of opening
    QString contact;                                     // cboDCN
    QString date;                                        // txtDDT, 'YYYY-MM-DD'
    QString method = QStringLiteral("Płatność gotówką"); // cboDPT
    QString account;   // cboDAI: account name, or card name for the card method
    int accountId = 0; // resolved by the confirmation
    int paycardId = 0; // cboDPI, 0 unless the card method
    std::array<RowFields, kRowCount> rows;
    std::array<RowEntry, kRowCount> entries;
};

// What the dialog's lists hold when confirming.
struct MultipleEntryLists {
    QStringList contacts;
    QStringList accounts;
    QStringList categories;
};

// The preset category: the trimmed text of the category tree's selected node; blank gives "Dochody"
// in income mode, "Wydatki" in expense mode.
QString PresetCategory(const QString &selectedNode, bool income);
// A form for an opening: the mode, the preset category, the preset date and its text.
MultipleEntryForm NewMultipleEntryForm(bool income, const QString &selectedNode,
                                       const QDateTime &now = QDateTime::currentDateTime());
// Resets the ten entries (unused, identifiers 0, texts empty).
void ResetEntries(MultipleEntryForm &form);
// Row 1's category after the category list is filled: the preset when it is an entry of the list,
// otherwise row 1 keeps its text.
void ApplyPresetCategory(MultipleEntryForm &form, const QStringList &categories);

// The account list's code of a method text: "Płatność przelewem" 2, "Płatność kartą" 3, anything else
// (also an empty text) 1, compared without regard to letter case.
int AccountListCode(const QString &method);

// ---- Lists of the dialog ------------------------------------------------------------------------

// The three refreshes of the dialog. A failure gives ok false and the plain message
// ("TfrmDocumentModify.RefreshElements query failed: " + error, and so on).
struct ListLoad {
    bool ok = true;
    QStringList names;
    QString failure;
};
ListLoad RefreshElements(const QString &profile);
ListLoad RefreshCategorys(const QString &profile);
ListLoad RefreshContacts(const QString &profile);

// ---- Confirmation -------------------------------------------------------------------------------

// The checks in their order; the first failing one is the result.
enum class EntryCheck { Passed, Contact, Date, Account, AccountLookup, RowCategory, RowValue, NoRow };

struct EntryResult {
    EntryCheck check = EntryCheck::Passed;
    int row = 0;   // the row a row check names (1 to 10)
    QString title; // "Nieprawidłowe dane" or "Wystąpił problem dostępu do bazy danych"
    QString message;
    bool ok() const { return check == EntryCheck::Passed; }
};

// The value of a typed amount: rounded to money; in expense mode minus its absolute value, in income
// mode with the sign typed.
Money RowValue(Money amount, bool income);

// The whole confirmation: the shared texts and every row's name and category are trimmed and
// cleaned (the form holds them cleaned afterwards, as the fields do), the contact, date and account
// are checked against the lists, the account and card are resolved (GetAccount), the rows are read
// into the entries and the used rows are checked in order. Nothing is shown and nothing stored.
EntryResult ConfirmMultipleEntry(MultipleEntryForm &form, const MultipleEntryLists &lists);

// ---- Storing ------------------------------------------------------------------------------------

struct StoredRow {
    int row = 0; // 1 to 10
    int id = -1; // the new document's ID
};

// Stores every used row of a confirmed form, rows 1 to 10 in order, through the storing
// CreateDocument: the profile, contact, account, card, method and date of the form, no charges, an
// empty comment. A row that cannot be stored shows that routine's own message; the following rows
// are still stored and the rows stored before stay stored. Gives the rows stored.
QList<StoredRow> StoreMultipleEntry(MultipleEntryForm &form, const QString &profile);

// ---- Row behaviour ------------------------------------------------------------------------------

// Leaving a row's name field: the category the profile's keywords propose for the trimmed name
// (substring matching) replaces the row's category; logged. False (the category left as it is)
// when the name is blank or nothing is proposed. The classifier is built from the profile's
// keywords on the named connection for this one call.
bool ProcessPaymentTitle(const QString &profile, const QString &name, QString &category,
                         const QString &connectionName = QStringLiteral("adsConnection"));

// Entering row n's category field (n from 2 to 10): while it is blank it takes row n-1's category.
// True when it was copied.
bool InheritCategory(int row, const QString &previousCategory, QString &category);

} // namespace MultipleEntryRoutines
