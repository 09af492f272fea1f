#pragma once
// ImportPosting: the posting half of the statement import dialog without widgets. The proposal of
// categories after a read (ReadCategoryPresets), the check of the target account, the posting of
// the ticked rows as settled documents of the account (btnConfirmClick's loop, AppendTransaction)
// and the learning of keywords from the rows marked "Naucz" (SaveCategoryKeywords).
//
// One import is posted in one transaction, all or nothing: a bad row, a failure of the database or
// an ended process leaves the documents as they were before it. A statement line imported again
// is skipped: the document it gave the first time stays as the user left it.

#include "common/money.h"

#include <QDate>
#include <QString>
#include <functional>

class PaymentsTable;
class TKeywords;

namespace ImportPosting {

inline const QString kUntitled = QStringLiteral("Bez nazwy");
inline const QString kUnknownContact = QStringLiteral("Nieustalony kontakt");
inline const QString kUnknownCategory = QStringLiteral("Nieustalona kategoria");
inline const QString kIncomeCategory = QStringLiteral("Dochody");
inline const QString kExpenseCategory = QStringLiteral("Wydatki");
// Widths of the columns the posting writes names into.
inline constexpr int kReferenceWidth = 50; // Documents.DNB
inline constexpr int kNameWidth = 255;     // DNM, Contacts.CSN, Categories.CNM

// done rows of total; called after every row.
using Progress = std::function<void(int done, int total)>;

// Fills the empty categories of the table: the category proposed by the keywords for title and
// counterparty (substring matching), else "Dochody" for 0 or more and "Wydatki" below. Title,
// counterparty and category are taken trimmed and cleaned; only the category is written back.
// rowLog: one log line per classified text (the diagnostic mode); otherwise one line in all.
void ReadCategoryPresets(PaymentsTable &table, TKeywords &keywords, const Progress &progress = {},
                         bool rowLog = false);
// The same with the keywords of the run's profile.
void ReadCategoryPresets(PaymentsTable &table, const Progress &progress = {}, bool rowLog = false);

// A date the posting refuses: unreadable, or on or before the day that counts as 0.
bool IsInvalidPaymentDate(const QDate &date);

enum class AccountCheck { Valid, Invalid, Failed };
// The chosen account must be a bank account of the run's profile. Invalid: the account message
// was shown; Failed: the query problem was shown.
AccountCheck CheckImportAccount(int accountId);

struct PostingOptions {
    bool showCount = true; // the summary message after a completed posting
    int skippedBad = 0;    // rows the reading left out, counted in the summary
    // One log line per row (the readers' debug mode); otherwise one summary line per import.
    bool rowLog = false;
    Progress progress;
};

struct PostingResult {
    int posted = 0;
    int skippedStored = 0;             // ticked rows already stored (left as they are)
    bool completed = false;            // every row was handled and committed: the dialog closes
    bool stoppedAtInvalidDate = false; // the warning was shown; nothing was posted
    bool accountRefused = false;       // the account check failed; nothing was posted
    bool failed = false;               // the transaction could not be started or committed
    QString message;                   // the summary after a completed posting
};

// btnConfirmClick: checks the account, then reads and checks every ticked row before writing
// anything: a ticked row with an invalid date shows its warning and nothing is posted. The rows
// are then posted in one transaction through the document store's batch: a row already stored
// (same profile, account, reference, date, value and title) is skipped, not rewritten, so a
// statement imported again keeps the user's changes; any failure posts nothing. Rows marked
// "Naucz" teach their words to their category.
PostingResult PostPayments(const PaymentsTable &table, int accountId, const PostingOptions &options = {});

} // namespace ImportPosting
