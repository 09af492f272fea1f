#pragma once
// AccountRoutines: the money holders of a profile and the lookups through which documents,
// transfers, loans, deposits and the statement import find "their" account. Every routine runs its
// own statement on the run's connection (App().db()) and filters by App().profile; failures are
// reported through the message dialogs and give the neutral value.
//
// Kinds: bank accounts (ATI 1) and cash wallets (ATI 6) are rows of Accounts; payment cards are rows
// of Paycards (tied to a bank account); investment accounts are rows of Exchanges.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace AccountRoutines {

enum AccountKind : int { akBankAccount = 1, akCashWallet = 6 };
enum PaymentMethod : int { pmNone = 0, pmCash = 1, pmTransfer = 2, pmCard = 3 };
enum CardType : int { ctDebit = 0, ctCredit = 1 };

inline const QString kCashPayment = QStringLiteral("Płatność gotówką");
inline const QString kTransferPayment = QStringLiteral("Płatność przelewem");
inline const QString kCardPayment = QStringLiteral("Płatność kartą");
inline const QString kCardWithdrawal = QStringLiteral("wypłata z karty");
inline const QString kBaseCurrency = QStringLiteral("PLN");

// Payment-type text (any letter case) -> 1 cash ("Płatność gotówką" or empty), 2 transfer,
// 3 card ("Płatność kartą", "wypłata z karty"); false for any other text.
bool GetPaymentMethod(const QString &paymentType, int &method);

struct AccountRef {
    int accountId = 0;
    int cardId = 0; // 0 unless found through a card
};

// Codes 1 and 2: the profile's account of that name (of any kind); code 3: the profile's card of
// that name and its bank account. False when none or the code is unknown.
bool GetAccountID(const QString &name, int method, AccountRef &ref);
// GetPaymentMethod on the text, then GetAccountID.
bool GetAccount(const QString &name, const QString &paymentType, AccountRef &ref);

// What a pick list of money holders holds for a payment method: code 1 cash wallets, 2 bank
// accounts (both by ANS), 3 cards (by CNM); each in name order.
struct AccountListItem {
    int id = 0;
    QString name;
    bool isDefault = false;
};
struct AccountList {
    QList<AccountListItem> items;
    QString defaultName;          // the (last) row with ADF set; empty for cards
    std::optional<QString> pick;  // the text the pick box should get, when it changes
    bool ok = true;
    QStringList names() const;
};
// currentPick: the pick box's current text. The pick becomes the preselected row's name when
// preselectedId > 0 matches a row; otherwise, with selectDefault, no preselection and a current text
// that is not in the list, the default name or else the first entry.
AccountList PopulateAccountList(int method, bool selectDefault, int preselectedId,
                                const QString &currentPick = QString());

// "Bank/Branch" split at the first "/" and joined back (the branch left out when empty).
struct BankName {
    QString bank;
    QString branch;
};
BankName SplitBankName(const QString &abn);
QString JoinBankName(const QString &bank, const QString &branch);
// Case-insensitive on the bank-name part only.
bool SameBank(const QString &abnA, const QString &abnB);

QString GetAccountBankName(const QString &name); // ABN or empty
QString GetAccountNumber(const QString &name);   // ABC or empty

// The statement import of one account. The kind-prefixed name is the accounts view's text (its first
// character is the kind letter). Format codes: 1 BPH, 2 Inteligo, 3 PEKAO, 4 mBank.
// The import dialog lives in the GUI, which installs its opener; without one nothing opens.
using ImportDialogOpener = std::function<void(int accountId, int formatCode, const QString &presetFormat)>;
void SetImportDialogOpener(ImportDialogOpener opener);
// "BPH1", "INTELIGO1", "PEKAO1", "MBANK2", "CAMT053" for codes 1, 2, 3, 4, 5; empty for others.
QString ImportFormatPreset(int formatCode);
// Resolves the account (id -1 when there is none) and opens the dialog; false on a query failure.
bool ImportAccount(const QString &kindPrefixedName, int formatCode);
bool ImportAccountBPH(const QString &kindPrefixedName);
bool ImportAccountInteligo(const QString &kindPrefixedName);
bool ImportAccountMBank(const QString &kindPrefixedName);
bool ImportAccountPEKAO(const QString &kindPrefixedName);

// Sum of the paid parts (DPD) of the profile's documents on the account dated on or before the day,
// in the account's own currency. 0 for ids below 1 and on failure (reported).
Money GetAccountBalanceByID(int accountId, const QDate &date);
// The profile's account of that name; 0 when there is none.
Money GetAccountBalance(const QString &name, const QDate &date);

// Value of an investment account's holdings on a day: 0 when the profile has no investment account
// of that name, the marker -1.0000 when no value can be given. Valued by the investments area through
// the installed valuation; until one is installed every existing investment account gives the marker.
inline constexpr Money kNoExchangeValue = Money::fromUnits(-1);
using ExchangeValuation = std::function<Money(int exchangeId, const QDate &date)>;
void SetExchangeValuation(ExchangeValuation valuation);
Money GetExchangeValue(const QString &name, const QDate &date);

// The one-default-account rule: clears ADF on all the profile's accounts, then sets it on the given
// one, in one transaction. id 0 clears only. False on failure (nothing changed).
bool SetDefaultAccount(int accountId);
// Id of the profile's default account, 0 when none.
int GetDefaultAccountID();

// Names are unique per profile for every kind (bank accounts and cash wallets together, cards,
// investment accounts). exceptId: the row being renamed. Compared exactly, after apostrophes are
// removed as when the name is stored.
bool AccountNameUsed(const QString &name, int exceptId = 0);
bool CardNameUsed(const QString &name, int exceptId = 0);
bool ExchangeNameUsed(const QString &name, int exceptId = 0);

// An account, card or investment-account name as stored and looked up: HolderName (the characters
// CleanName removes dropped, then trimmed), so a typed name and a stored one compare cleaned.
QString StoredName(const QString &name);
// Other texts of a holder (comment, currency, number): apostrophes removed, as the quoting rule of
// SQL text did.
QString StoredText(const QString &text);

} // namespace AccountRoutines
