#pragma once
// DocumentRoutines: the document record, its states, the list items of document lists, creation,
// deletion, marking paid, and the listing of a category's documents for the current month with its
// export to an XML file.

#include "common/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace DocumentRoutines {

// ---- States -------------------------------------------------------------------------------------

enum class DocumentState { Paid, Overdue, Today, Upcoming };

bool IsDocumentIncome(Money value);  // value above zero
bool IsDocumentExpense(Money value); // value below zero
bool IsDocumentPaid(Money value, Money paid);
// The paid part is smaller in magnitude than the value; a partly paid document is unpaid.
bool IsDocumentUnpaid(Money value, Money paid);
bool IsDocumentOverdue(Money value, Money paid, const QDate &date, const QDate &today = QDate::currentDate());
bool IsDocumentToday(Money value, Money paid, const QDate &date, const QDate &today = QDate::currentDate());
bool IsDocumentUpcoming(Money value, Money paid, const QDate &date, const QDate &today = QDate::currentDate());
// Paid, or the unpaid state by the date. (A zero value with nothing paid counts as paid.)
DocumentState GetDocumentState(Money value, Money paid, const QDate &date,
                               const QDate &today = QDate::currentDate());

// The value in the base currency: value x factor, a factor of 0 counting as 1, rounded to four
// decimals (halves to even).
Money DocumentBaseValue(Money value, double factor);

// ---- List items ---------------------------------------------------------------------------------

// "<:%d:>" with the key; -1 for an informational item.
QString DocumentItemKey(int id);
// The number between "<:" and ":>" at the start of an item, or -1 when there is none.
int ItemDocumentID(const QString &item);

// One document as the listing reads it.
struct DocumentRecord {
    int id = -1;
    QString name;     // DNM
    QString number;   // DNB
    QString contact;  // CSN
    QString category; // CNM
    QString method;   // DPT
    QString comment;  // DCM
    QString currency; // ACR of the account
    QString account;  // ANS of the account
    QDate date;       // DDT
    Money value;      // DVL
    Money paid;       // DPD
    double factor = 0; // DCF
    int accountId = 0;
    int categoryId = 0;
    int contactId = 0;
    int paycardId = 0;
};

// The formatted item of a listed document: key, picture and name, method/contact/date line, the
// comment line when there is one, the value line. Texts from the record are HTML-escaped.
QString DocumentItemText(const DocumentRecord &document);
// The closing item "<:-1:>...": the invitation to enter another payment after listed documents, the
// "no payments" notice and invitation otherwise.
QString ClosingItemText(bool anyListed);

// ---- Creation, deletion, paid mark --------------------------------------------------------------

// Validates and appends a document of the profile. Every step logs a line
// "DocumentRoutines.CreateDocument..."; every refusal is reported through the information dialog and
// gives false. A blank category becomes "Dochody" (value above 0) or "Wydatki"; a missing contact is
// created; a name already used that day gets " (kolejna)" appended, up to ten times.
// newId, when given, receives the new document's ID.
bool CreateDocument(const QString &strManager, const QString &strContact, const QString &strCategory,
                    const QDate &dteDocument, int intAccount, int intPaycard, const QString &strMethod,
                    const QString &strDocument, Money crnValue, Money crnPaid, bool blnApplyCharges,
                    const QString &strComment, int *newId = nullptr);

// A transfer half (14-digit number, no category, no contact) is deleted together with its other
// half (same profile, date and number); any other document alone. Both in one transaction.
bool DeleteDocument(int id);

// Marks the document paid (DPD = DVL) or unpaid (DPD = 0). False when it does not exist or the
// statement fails (reported).
bool MarkDocumentPaid(int id, bool paid);
// Reads DVL and DPD; false when the document is missing or the read fails (silently).
bool ReadDocumentPaidState(int id, bool &paid);

// One document by key (the profile is not checked). False when missing or on a failure.
bool ReadDocument(int id, DocumentRecord &document);

// ---- Listing ------------------------------------------------------------------------------------

enum class DocumentOrder { Date, Name, Value, Contact };

// Exactly one order is in force: the first set of date, name, value, contact; by date when none.
DocumentOrder DocumentOrderFromFlags(bool byDate, bool byName, bool byValue, bool byContact);
// The order of the preferences in force (the "Sorting" keys prgmDocumentOrderDate/Name/Value/Contact).
DocumentOrder CurrentDocumentOrder();
// "Documents.DDT DESC", "Documents.DNM ASC", "Documents.DVL ASC", "Contacts.CSN ASC".
QString DocumentOrderClause(DocumentOrder order);

struct DocumentListRequest {
    QString profile;
    QString category;        // the selected node's text; empty: no node selected
    QStringList descendants; // the texts of all nodes below it
    QDate monthFirst;        // the current budget month
    QDate monthLast;
    DocumentOrder order = DocumentOrder::Date;
    QString exportFile;      // empty: no export
    QString statisticCurrency = QStringLiteral("PLN");
};

// The request for the selected category in the run's context: profile and budget month of App(),
// the order from the settings.
DocumentListRequest MakeDocumentListRequest(const QString &category, const QStringList &descendants,
                                            const QString &exportFile = QString());

struct DocumentListing {
    bool ok = false;
    QStringList items;          // the listed documents, then the closing item
    QList<DocumentRecord> documents; // the listed documents in item order
    Money currentTotal;         // base-currency sum of the current month's documents
    Money previousTotal;        // the same of the month before
    QString header;             // the header label above the list
    QString statistic1;         // lblStatistic1
    QString statistic2;         // lblStatistic2
    QString previousBarTitle;   // "Poprzedni miesiąc (...)"
    QString currentBarTitle;    // "Bieżący miesiąc (...)"
    double previousBarValue = 0; // absolute totals as bar heights
    double currentBarValue = 0;
};

// Lists the documents of the category and its subtree for the current month, sums the month and the
// month before, and writes the export file when one is named. ok is false when no category is given
// or the query failed (reported).
DocumentListing RefreshDocuments(const DocumentListRequest &request);

// The XML text of one export line, values escaped for XML ("&", "<", ">", "\"", and characters the
// code page lacks as character references).
QString XmlEscapedText(const QString &text);
// The amount of the "kwota" element: two decimals, "." and the Polish thousands separator (the
// no-break space that CurrencyToText also groups with): -1\u00a0234.50.
QString ExportAmountText(Money value);
// The statement of the listing. Bind values: the profile, the category names, the profile, the first
// and the last day. totalsOnly: DVL and DCF only, unordered (the month before).
QString DocumentListStatement(int categoryCount, DocumentOrder order, bool totalsOnly = false);

} // namespace DocumentRoutines
