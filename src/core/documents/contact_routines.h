#pragma once
// ContactRoutines: the profile's contacts (Contacts rows), the contact dialog's confirmation, the two
// ways of creating a contact (the contacts view and the "Nowy kontrahent" buttons of other dialogs),
// changing, deleting a contact with all its documents, the rows of the contacts view and a
// contact's payment history. Every write goes through the document store; nothing here shows a
// dialog: each routine returns what happened with the Polish texts, and the caller tells the user.

#include "core/planning/planner_routines.h"
#include "datastore/ledger/document_store.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <utility>

namespace ContactRoutines
{

using ContactRow = Ledger::ContactRow;

// The contact as the dialog shows it: bank and branch apart.
struct ContactForm {
    QString name, full1, full2, taxNumber;
    QString city, address, postalCode;
    QString phone, fax, email;
    QString bank, branch, bankAccount;
};

// The fixed list of bank names of the dialog (35 entries).
QStringList BankNames();

// CBN: the bank alone when the branch is empty, else bank + "/" + branch.
QString JoinBankName(const QString &bank, const QString &branch);
// Read back at the first "/": the bank before it (the whole text when there is none), the branch
// after it, at most 255 characters.
void SplitBankName(const QString &stored, QString &bank, QString &branch);

ContactForm FormFromRow(const ContactRow &row);
// The row as stored: texts without apostrophes (as they always reached the table), the bank name
// without "/" (it separates bank and branch), joined with the branch.
ContactRow RowFromForm(const QString &profile, const ContactForm &form);

// ---- The dialog's confirmation ------------------------------------------------------------------

// "Wprowadź" is enabled while the trimmed short name is not empty.
bool CanConfirmContact(const QString &shortName);

struct ConfirmQuestion {
    QString title;
    QString text;
};
struct ContactConfirmation {
    ContactForm form;                 // every field trimmed, the short name cleaned
    QList<ConfirmQuestion> questions; // asked in order; anything but "Tak" keeps the dialog open
};
ContactConfirmation ConfirmContactForm(const ContactForm &form);

// ---- Results ------------------------------------------------------------------------------------

enum class ContactCode { Ok, Duplicate, NotFound, Failed };
struct ContactResult {
    ContactCode code = ContactCode::Ok;
    QString title; // the dialog's title when not Ok
    QString message;
    QString detail;
    QString secondDetail;
    qint64 id = 0;     // the created or changed row
    int documents = 0; // DeleteContact: documents removed
    int contacts = 0;  // DeleteContact: contact rows removed
    bool ok() const { return code == ContactCode::Ok; }
};

// Who creates: the contacts view (btnCreateClick) or another dialog's button (CreateContact).
// Both store the same texts; they differ in the texts of a refusal.
enum class CreatePath { View, Dialog };
// Stores the confirmed form as a new contact of the profile; a contact of that (cleaned) name
// already there: Duplicate with the path's texts, nothing stored.
ContactResult CreateContactRow(const QSqlDatabase &db, const QString &profile, const ContactForm &form,
                               CreatePath path);

// The first contact of the profile with that name (trimmed).
ContactResult ReadContact(const QSqlDatabase &db, const QString &profile, const QString &name,
                          ContactRow &row);
// Changes the row of row.id from the confirmed form (the name is not checked against others; ID
// stays, so the documents keep their contact).
ContactResult ModifyContactRow(const QSqlDatabase &db, const QString &profile, qint64 id,
                               const ContactForm &form);

// The questions of a deletion.
ConfirmQuestion DeleteQuestion(const QString &name);
ConfirmQuestion DeleteManyQuestion();
// How many contacts of the profile carry that (cleaned) name; -1 when the lookup fails.
int CountContactsNamed(const QSqlDatabase &db, const QString &profile, const QString &name);
// Deletes every contact of the profile with that (cleaned) name and all their documents, in one
// transaction: a failure leaves everything as it was.
ContactResult DeleteContact(const QSqlDatabase &db, const QString &profile, const QString &name);

// ---- The view -----------------------------------------------------------------------------------

enum class ContactOrder { ByName, ByCity };
struct ContactsView {
    bool ok = true;
    QString title, message, detail, secondDetail; // when not ok
    QString header;                               // "Kontakty sortowane według nazwy" / "... miasta"
    QList<ContactRow> rows;
};
// Removes the profile's nameless contacts, then reads the others in the order.
ContactsView RefreshContactsView(const QSqlDatabase &db, const QString &profile, ContactOrder order);
QString ContactsHeader(ContactOrder order);
// The distinct cities of the profile's contacts, ordered (the list layout's groups).
QStringList ContactCities(const QList<ContactRow> &rows);

// The card's rows (label, value) with empty values skipped: "Adres", "" (postal code and city),
// "Telefon", "Faks", "e-mail", "NIP".
QList<std::pair<QString, QString>> CardLines(const ContactRow &row);

// ---- The payment history ------------------------------------------------------------------------

using PlannerRoutines::HistoryKind;
using PlannerRoutines::HistoryOrder;

struct ContactHistoryItem {
    int id = 0;
    QString date;   // YYYY-MM-DD
    QString name;   // DNM
    QString method; // DPT
    Money value;    // DVL x factor (0 counting as 1)
    QString text;   // the list item: "<:ID:>" and its paragraphs with <1>, <2> and <3>
};
struct ContactHistoryResult {
    bool ok = true;
    QString title, message, detail; // when not ok
    QString header;
    QList<ContactHistoryItem> items;
    Money total;
    QString summary; // "Suma: " + total
};
QString ContactHistoryHeader(const QString &name, HistoryKind kind, HistoryOrder order);
// The paid (in part or whole) documents of the profile's contact of that name dated from..to.
ContactHistoryResult ContactHistory(const QSqlDatabase &db, const QString &profile, const QString &name,
                                    const QDate &from, const QDate &to, HistoryKind kind, HistoryOrder order);

// ---- The printouts' named values ----------------------------------------------------------------

using NamedValues = QList<std::pair<QString, QString>>;
// lblName, lblType and lblValue: the item's parts <1>, <2> and <3>.
NamedValues HistoryPrintValues(const QString &itemText);
// lblName, lblAddress1, lblAddress2, lblPhoneNumber, lblFaxNumber, lblEMailbox.
NamedValues ContactPrintValues(const ContactRow &row);

} // namespace ContactRoutines
