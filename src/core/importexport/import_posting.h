#pragma once
// ImportPosting: the posting half of the statement import dialog without widgets. The proposal of
// categories after a read (ReadCategoryPresets), the check of the target account, the posting of
// the ticked rows as settled documents of the account (btnConfirmClick's loop, AppendTransaction)
// and the learning of keywords from the rows marked "Naucz" (SaveCategoryKeywords).
//
// One import is posted in one transaction: a failure of the database or an ended process leaves
// the documents as they were before it. A statement line imported again overwrites the document
// it gave the first time (same profile, account, reference, date, stored value and title).

#include "common/money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class PaymentsTable;
class TKeywords;
class LogBuffer;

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
void ReadCategoryPresets(PaymentsTable &table, TKeywords &keywords, const Progress &progress = {});
// The same with the keywords of the run's profile.
void ReadCategoryPresets(PaymentsTable &table, const Progress &progress = {});

// A date the posting refuses: unreadable, or on or before the day that counts as 0.
bool IsInvalidPaymentDate(const QDate &date);

enum class AccountCheck { Valid, Invalid, Failed };
// The chosen account must be a bank account of the run's profile. Invalid: the account message
// was shown; Failed: the query problem was shown.
AccountCheck CheckImportAccount(int accountId);

// Posting rows one by one into the run's profile. Contacts and categories found or created are
// remembered, so each name is looked up once. The caller owns the transaction.
class TImportPosting {
public:
    TImportPosting();
    ~TImportPosting();
    TImportPosting(const TImportPosting &) = delete;
    TImportPosting &operator=(const TImportPosting &) = delete;

    // Reads the account's documents of those days once, for the duplicate test of the rows that
    // follow (without it every row asks the database). False on a failure (reported).
    bool PrepareDuplicates(int accountId, const QDate &first, const QDate &last);

    // One row as a settled document of the account ("Płatność przelewem", factor 0): a document
    // with the same profile, account, reference, date, value and title is overwritten, otherwise
    // one is appended. A missing contact or category is created (the category at the top level).
    // False after a reported failure; the row is then not posted.
    bool AppendTransaction(int accountId, const QString &reference, const QString &counterparty, Money amount,
                           const QString &title, const QString &category, const QDate &date);
    // The words of the text as keywords of the category. False after a reported failure.
    bool SaveCategoryKeywords(const QString &category, const QString &text);

    // The key of the document the last successful AppendTransaction wrote, and whether it was an
    // overwrite.
    int lastDocumentId() const { return m_lastDocumentId; }
    // The buffer the posting's log lines go through (the loop writes its own lines into it too).
    LogBuffer &log() { return *m_log; }
    bool lastWasOverwrite() const { return m_lastOverwrite; }

private:
    struct Statements;
    int contactId(const QString &name);
    int categoryId(const QString &name);

    std::unique_ptr<Statements> m_sql;
    std::unique_ptr<TKeywords> m_keywords;
    std::unique_ptr<LogBuffer> m_log;
    QHash<QString, int> m_contacts;   // stored name -> ID
    QHash<QString, int> m_categories; // folded name -> ID
    QHash<int, QString> m_categoryNames;
    int m_lastDocumentId = 0;
    bool m_lastOverwrite = false;
};

struct PostingOptions {
    bool showCount = true; // "Zaimportowano %d transakcji" after a completed posting
    Progress progress;
};

struct PostingResult {
    int posted = 0;
    bool completed = false;            // every row was handled and committed: the dialog closes
    bool stoppedAtInvalidDate = false; // the warning was shown; the rows before it were committed
    bool accountRefused = false;       // the account check failed; nothing was posted
    bool failed = false;               // the transaction could not be started or committed
};

// btnConfirmClick: checks the account, then posts every ticked row in table order in one
// transaction. A row that fails is skipped (reported); a ticked row with an invalid date shows
// its warning and ends the loop, keeping the rows posted before it. Rows marked "Naucz" that were
// posted teach their words to their category.
PostingResult PostPayments(const PaymentsTable &table, int accountId, const PostingOptions &options = {});

} // namespace ImportPosting
