#pragma once
// DocumentModifyRoutines: the logic of the document dialog without its window. The dialog works on
// names (account, category, contact, template) and resolves them to rows only when confirmed; the
// form below is what it gathers. The interactive creation and the change of a document run here,
// with the dialog itself passed in as a function that shows the form and tells whether it was
// confirmed.

#include "common/money.h"
#include "core/documents/element_routines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace DocumentModifyRoutines {

// Every text field takes at most this many characters.
constexpr int kMaxTextLength = 255;
// The amount fields: at most 8 characters can be typed, the value lies within +-999999999.
constexpr int kMaxAmountLength = 8;
Money MinimumDocumentAmount();
Money MaximumDocumentAmount();
Money ClampDocumentAmount(Money value);

// "Płatność gotówką", "Płatność kartą", "Płatność przelewem".
QStringList PaymentMethods();

struct DocumentForm {
    QString name;     // cboDNM
    QString contact;  // cboDCN
    QString date;     // txtDDT, 'YYYY-MM-DD'
    Money value;      // txtDVL
    Money paid;       // txtDPD
    bool income = false; // chkIncome (else chkExpense)
    QString method = QStringLiteral("Płatność gotówką"); // cboDPT
    QString account;  // cboDAI: account name, or card name for a card payment
    QString category; // cboDCT
    QString comment;  // txtDCM
    int accountId = 0;
    int paycardId = 0;
    int categoryId = 0;
    int contactId = 0;
};

// ---- Field behaviour ----------------------------------------------------------------------------

// The value with the sign of the chosen kind: plus its absolute value for an income, minus for an
// expense.
Money SignedValue(Money value, bool income);
// Leaving the value field: the value takes the sign of the checked kind, the paid part becomes the
// value (a value typed in full is fully paid).
void ValueFieldLeft(DocumentForm &form);
// Clicking "To jest dochód" / "To jest wydatek": value and paid part made non-negative /
// non-positive.
void KindChosen(DocumentForm &form, bool income);
// The sign a stored paid part carries: the value's. A paid part typed with the other sign is turned.
Money PaidWithValueSign(Money value, Money paid);
// The sign chosen when the dialog opens: income for a value above 0, else expense.
bool IncomeForValue(Money value);
// A template chosen from the name list: the contact becomes the template's; only while the value is
// 0 the value and the paid part become the template's and the kind follows its sign.
void ApplyElement(DocumentForm &form, const ElementRoutines::Element &element);
// Chooses a template by name for the form (the name list's selection). False when the profile has
// no such template or it could not be read (then reported with "Problem kwerendy").
bool SelectElement(DocumentForm &form, const QString &profile, const QString &name);

// ---- Lists --------------------------------------------------------------------------------------

struct NamedRow {
    int id = 0;
    QString name;
};
// The profile's categories ("SELECT ID, CWN, CNM FROM Categories WHERE (CWN=?) ORDER BY CNM ASC") and
// contacts ("... Contacts WHERE (CWN = ?) ORDER BY CSN"). A failure gives ok false and the error.
QList<NamedRow> LoadCategoryRows(const QString &profile, bool *ok = nullptr, QString *error = nullptr);
QList<NamedRow> LoadContactRows(const QString &profile, bool *ok = nullptr, QString *error = nullptr);
// The contact names of the template dialog ("SELECT CSN FROM Contacts WHERE (CWN = ?) ORDER BY CSN ASC").
QStringList LoadContactNames(const QString &profile, bool *ok = nullptr, QString *error = nullptr);
// The name of the row with that id, empty when none.
QString NameOfRow(const QList<NamedRow> &rows, int id);
QStringList NamesOfRows(const QList<NamedRow> &rows);

// ---- Confirmation -------------------------------------------------------------------------------

// The checks of the confirmation, in their order.
enum class FormCheck { Passed, Name, Date, Account, Category, Contact, Method, Value };

// Trims and cleans (CleanName) the category, account, name, contact, date and comment texts.
void CleanForm(DocumentForm &form);
// The text as an entry of the list: compared without regard to letter case; a match takes the
// entry's spelling. False when the list has no such entry.
bool MatchListEntry(QString &text, const QStringList &list);
// The first failing check of a cleaned form, Passed when none fails.
FormCheck CheckForm(DocumentForm &form, const QStringList &accounts, const QStringList &categories);

// The whole confirmation: cleaning, checks ("Nieprawidłowe informacje"), the account and card
// (GetAccount), the category, the contact (created when the profile has none of that name). The
// paid part takes the value's sign. True when the dialog may close as confirmed; the form then holds
// the resolved identifiers. Every refusal is reported.
bool ConfirmDocumentForm(DocumentForm &form, const QStringList &accounts, const QStringList &categories);

// ---- Creating and changing a document -----------------------------------------------------------

// Shows the dialog on the form; true when it was confirmed (the form then holds what was confirmed).
using FormRunner = std::function<bool(DocumentForm &form)>;

// The profile's default account (ADF set); false when there is none or the query failed.
bool FindDefaultAccount(const QString &profile, QString &name);

// The interactive creation for a category and a date: the form starts with the category, the date
// and the default account; without a default account "Nieprawidłowe konto" and no dialog. A
// confirmed form is stored by DocumentRoutines::CreateDocument (charges applied once there).
// newId, when given, receives the new document's ID.
bool CreateDocument(const QString &category, const QDate &date, const FormRunner &run, int *newId = nullptr);

// Reads the current profile's document into a form with the names of its account (or card),
// category and contact (false, reported, when there is none).
bool LoadDocumentForm(int id, DocumentForm &form);
// Writes a confirmed form back into the current profile's document: the factor of the account for
// the value's sign, every field but ID and DNB. No charges, no check of the name.
bool SaveDocumentForm(int id, const DocumentForm &form);
// The change of a document: load, show, save. True when the row was changed.
bool ModifyDocument(int id, const FormRunner &run);

} // namespace DocumentModifyRoutines
