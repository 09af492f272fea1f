#pragma once
// AccountCreateRoutines: the logic of the account creation and properties dialogs. The kind choice,
// the four properties dialogs (cash wallet, bank account, payment card, investment account), their
// required marks and confirmation checks, the saving of a new holder with the opening-balance
// document "Zasilenie konta" and the default mark, and the change of an existing holder. The
// dialogs of gui/accounts only gather the fields into the forms below and show the results.
//
// Every refusal and failure is reported through the message dialogs and gives the neutral value.
// A mark is named by the column (or field) it guards: "ANS", "ACR", "DDT" (the opening date), ...

#include "common/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace AccountCreateRoutines {

inline const QString kOpeningDocumentName = QStringLiteral("Zasilenie konta");
inline const QString kNameUsedTitle = QStringLiteral("Nieprawidłowe oznaczenie");
inline const QString kNameUsedText = QStringLiteral("Konto o podanej nazwie już istnieje.");
inline const QString kInvalidTitle = QStringLiteral("Nieprawidłowe informacje");
inline const QString kMarksText =
    QStringLiteral("Niektóre pola oznaczone symbolem gwiazdki nie zostały poprawnie wypełnione. Wprowadź "
                   "prawidłowe dane oraz wybierz odpowiednie elementy z list.");
inline const QString kNoCardNumberNeeded = QStringLiteral("Nie musisz wypełniać");

// Which marks are shown: the names of the fields whose value breaks its rule.
using Marks = QStringList;

// ---- Kind choice ---------------------------------------------------------------------------------

// The four choices of "Tworzenie konta" (chk1 .. chk4).
enum HolderKind : int { hkCashWallet = 1, hkPaycard = 2, hkBankAccount = 3, hkExchange = 4 };

// The state the default mark may have for the chosen kind: ticking it for an investment account is
// refused ("Nieprawidłowa opcja") and gives false.
bool DefaultMarkChoice(int kind, bool ticked);
// Rows of Accounts of the profile; -1 on failure (reported).
int ProfileAccountCount();
// The default mark of a new account: ADF cleared on the profile's accounts and set on that one, in
// one transaction, so a profile never has two defaults. False on failure ("Problem indeksu",
// nothing changed).
bool ApplyDefaultMark(int accountId);

// ---- Lists of the dialogs ------------------------------------------------------------------------

QStringList CurrencySymbols();   // Currencies.CSM ascending
QStringList BankNames();         // Banknames.BNM ascending
QStringList BankAccountNames();  // the profile's bank accounts (ATI 1) by ANS ascending

// "Saldo z dnia:", "Pierwsze rozliczenie:": a date typed as YYYY-MM-DD after 1899-12-30.
bool IsValidDialogDate(const QString &text);
QDate DialogDate(const QString &text); // invalid when not valid as above

// ---- Cash wallet "Właściwości budżetu domowego" --------------------------------------------------

struct CashAccountForm {
    QString name;     // ANS
    QString comment;  // ACS
    QString currency = QStringLiteral("PLN"); // ACR
    Money balance;    // opening balance
    QString date;     // opening date as typed
};

// Marks ANS (blank), and with the "Wartość" tab ACR (blank) and DDT (no date).
Marks CashAccountMarks(const CashAccountForm &form, bool valueTab);
// "Wprowadź": refuses while a mark of a shown tab is shown, then trims name and comment.
bool ConfirmCashAccountForm(CashAccountForm &form, bool valueTab);

// ---- Bank account "Właściwości rachunku bankowego" -----------------------------------------------

struct BankAccountForm {
    QString name;     // ANS
    QString comment;  // ACS
    QString bank;     // bank part of ABN
    QString number;   // ABC
    QString branch;   // branch part of ABN
    Money debitLimit;  // ADV
    Money creditLimit; // ACV
    double cashInPercent = 0;   // ASNIC
    Money cashInMinimum;        // ASNIH
    double sameBankPercent = 0; // ATNOC
    Money sameBankMinimum;      // ATNOH
    double otherBankPercent = 0; // ATFOC
    Money otherBankMinimum;      // ATFOH
    double cashOutPercent = 0;  // ASNOC
    Money cashOutMinimum;       // ASNOH
    QString currency = QStringLiteral("PLN"); // ACR
    Money balance;
    QString date;
};

// Marks ANS, ABN (bank name) and ACR when blank after CleanName and trimming; ADV and ACV below 0;
// ATNOC, ATNOH, ATFOC, ATFOH, ASNOC, ASNOH below 0; with the "Wartość" tab DDT.
Marks BankAccountMarks(const BankAccountForm &form, bool valueTab);
// "Wprowadź": name, bank name, currency, the six transfer and withdrawal fees, then the date (with the
// tab); the limits are not checked here. Then CleanName and trimming written back into name,
// number, bank name, branch, comment and currency.
bool ConfirmBankAccountForm(BankAccountForm &form, bool valueTab);

// ---- Payment card "Właściwości karty bankowej" ---------------------------------------------------

struct PaycardForm {
    QString name;      // CNM
    QString number;    // CNB
    QString account;   // the bank account's name (CAI)
    QString comment;   // CCM
    QString typeText;  // CTP as listed
    QString date;      // CRD as typed
    QString intervalText; // CRI as listed
    Money dailyLimit;     // CDL, 0 = no limit
    Money monthlyLimit;   // CML, 0 = no limit
    double atmOwnPercent = 0;   // CNOC
    Money atmOwnMinimum;        // CNOH
    double atmOtherPercent = 0; // CFOC
    Money atmOtherMinimum;      // CFOH
    double cashlessPercent = 0; // CEOC
    Money cashlessMinimum;      // CEOH
    // Set by the confirmation.
    int type = -1;      // CTP
    int interval = -1;  // CRI
    int accountId = 0;  // CAI
};

QStringList PaycardTypeTexts();         // "debetu konta" (0), "kredytu konta" (1)
QStringList SettlementIntervalTexts();  // "Bieżąca" (0), "Cotygodniowa" (7), "Comiesięczna" (30)
int PaycardTypeCode(const QString &text); // position in the list, -1 when not listed
int SettlementIntervalCode(const QString &text); // 0, 7, 30 (letter case ignored), -1 when not listed
QString PaycardTypeText(int code);          // empty for an unknown code
QString SettlementIntervalText(int code);   // empty for an unknown code

// The line under the card number: the CheckCardNumber verdict for a non-blank number, else
// "Nie musisz wypełniać". It never blocks the confirmation.
QString CardNumberVerdict(const QString &number);

// Marks CNM (blank), CAI (not an entry of accountNames), CTP and CRI (not entries of their lists),
// CRD (no date), CDL and CML (below 0).
Marks PaycardMarks(const PaycardForm &form, const QStringList &accountNames);
// "Wprowadź": refuses while a mark is shown; trims the texts, sets type and interval codes and looks
// the account id up by the profile and its name. A failing lookup is reported ("Problem kwerendy")
// and keeps the dialog open (false).
bool ConfirmPaycardForm(PaycardForm &form, const QStringList &accountNames);
// "Brak konta": the card's account list is empty (reported when entering the field).
void ReportNoCardAccount();

// ---- Investment account "Właściwości rachunku inwestycyjnego" ------------------------------------

struct ExchangeForm {
    QString name;    // ENM
    QString account; // the bank account's name (EAI)
    QString number;  // ENB
    QString comment; // ECM
    int accountId = -1; // set by the confirmation; -1 when the typed name is no account
};

// Marks ENM and EAI when blank.
Marks ExchangeMarks(const ExchangeForm &form);
// "Wprowadź": refuses while a mark is shown; trims the texts and looks the account id up by the
// profile and its name (any kind; -1 when none). A failing lookup keeps the dialog open (false).
bool ConfirmExchangeForm(ExchangeForm &form);

// ---- Saving a new holder -------------------------------------------------------------------------

enum class SaveResult {
    Saved,
    NameUsed, // "Konto o podanej nazwie już istnieje." was shown: the dialog comes back
    Failed,   // reported; the creation ends
};

struct SaveOutcome {
    SaveResult result = SaveResult::Failed;
    int id = 0;
    // The default mark may be applied (a bank account or cash wallet saved without a failure of
    // its factor).
    bool markable = false;
};

// The factor of the opening document: without a rate row of the currency in the profile's table 1;
// with one, CBV when the balance is below 0, CSV above 0, 0 for a zero balance. A failing rate query
// is reported and gives 0 with ok false.
Money OpeningFactor(const QString &currency, Money balance, bool *ok = nullptr);

// The account and its opening document in one transaction: no account without its opening balance.
SaveOutcome SaveNewCashAccount(const CashAccountForm &form);
SaveOutcome SaveNewBankAccount(const BankAccountForm &form);
// Card and investment-account names are checked against the profile's other cards and investment
// accounts like account names.
SaveOutcome SaveNewPaycard(const PaycardForm &form);
SaveOutcome SaveNewExchange(const ExchangeForm &form);

// ---- Changing a holder ---------------------------------------------------------------------------

// The profile's account of that name: its id, kind (ATI) and fields (currency as stored, "PLN" when
// blank; opening balance and date left empty). False when missing or on a failure (reported).
bool ReadAccount(const QString &name, int &id, int &kind, BankAccountForm &form);
// Updates the row in place: a cash wallet (kind 6) with name and comment, a bank account with every
// field of its dialog. The currency, ADF and ATI are not written. A name used by another account of
// the profile gives NameUsed.
SaveResult UpdateAccount(int id, int kind, const BankAccountForm &form);

// The profile's card of that name, its account shown by name and its type and interval as listed.
bool ReadPaycard(const QString &name, int &id, PaycardForm &form);
SaveResult UpdatePaycard(int id, const PaycardForm &form);

bool ReadExchange(const QString &name, int &id, ExchangeForm &form);
SaveResult UpdateExchange(int id, const ExchangeForm &form);

} // namespace AccountCreateRoutines
