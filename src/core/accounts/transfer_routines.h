#pragma once
// TransferRoutines: the logic of the transfer between the profile's own money holders. The dialog
// TfrmTransferCreate "Właściwości przelewu" (gui/accounts) gathers a TransferForm; the routines below
// give its lists by form, resolve the holders and their currencies, suggest the exchange rate,
// compute the amounts taken and credited (fees and exchange commission included), check the
// confirmation, and book the transfer as a pair of documents in one transaction.
//
// Marks are named by the control they guard: "TPT", "TSA", "TDA", "TDT", "TVL", "ExchangeRate".

#include "common/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace TransferRoutines {

inline const QString kCashForm = QStringLiteral("Płatność gotówką");
inline const QString kCardForm = QStringLiteral("Płatność kartą");
inline const QString kTransferForm = QStringLiteral("Płatność przelewem");

// "Płatność gotówką" (the initial form), "Płatność kartą", "Płatność przelewem".
QStringList TransferForms();

struct HolderLists {
    QStringList sources;
    QStringList destinations;
};
// cash: the profile's bank accounts and cash wallets by name on both sides; card: the profile's cards
// as sources and its cash wallets as destinations; transfer: the bank accounts on both sides. Empty
// for another form.
HolderLists TransferLists(const QString &form);

struct TransferForm {
    QString form = kCashForm;  // txtTPT
    QString source;            // cboTSA
    QString destination;       // cboTDA
    QString date;              // txtTDT, YYYY-MM-DD
    Money amount;              // txtTVL, in the source currency
    Money rate = Money::fromUnits(1); // txtExchangeRate
    double commissionPercent = 0;     // txtExchangeCommissionPercent
    Money commissionMinimum;          // txtExchangeCommissionValue
    Money sourceValue;      // txtSourceValue: taken from the source
    Money destinationValue; // txtDestinationValue: credited to the destination

    // The holders as the last choice found them.
    int sourceAccount = 0;      // the account, or for a card the card's account
    int cardId = 0;             // the card of a card transfer, else 0
    int destinationAccount = 0;
    QString sourceCurrency = QStringLiteral("PLN");
    QString destinationCurrency = QStringLiteral("PLN");
};

// Choosing (or clearing) the source: for the card form the card by its name (its account and that
// account's currency), else the account by its name. A name that matches no row is reported
// ("Wystąpił problem dostępu do bazy danych") and leaves no source; false then. A blank name leaves
// no source and is no error.
bool ChooseSource(TransferForm &form);
bool ChooseDestination(TransferForm &form);
// Both holders known and their currencies different (compared exactly).
bool CurrenciesDiffer(const TransferForm &form);
// The rate the dialog offers when both holders are known and the currencies differ: from "PLN"
// 1 / the buy factor of the destination (four decimals), into "PLN" the sell factor of the source,
// else 0 (to be typed). A factor of 0 (no rate of the currency) suggests 0.
Money SuggestedRate(const TransferForm &form);
// After a choice: the suggested rate when the currencies differ, 1 when they are the same.
void ApplySuggestedRate(TransferForm &form);

// The two amounts: taken = amount + the form's fee (cash: cash withdrawal of the source account;
// card: ATM withdrawal of the card; transfer: the transfer fee to the destination account) + the
// exchange commission (taken x percent / 100, at least the minimum); credited = amount x rate, less
// the destination's cash deposit fee for the cash and card forms. With equal currencies the rate
// counts as 1 and the commission as 0.
void ComputeValues(TransferForm &form);

// Which marks are shown: form, source or destination not an entry of its list, no date, an amount
// of 0, a rate of 0.
QStringList TransferMarks(const TransferForm &form, const HolderLists &lists);
// "Wprowadź": trims, refuses while a mark is shown (or a rate of 0 with different currencies), with
// equal currencies sets rate 1 and no commission and recomputes, refuses the same holder on both
// sides, refreshes the holders. True closes the dialog confirmed.
bool ConfirmTransfer(TransferForm &form, const HolderLists &lists);

// The 14-digit stamp 'YYYYMMDDhhmmss' of a moment.
QString TransferStamp(const QDateTime &moment);

struct BookedTransfer {
    bool ok = false;
    QString stamp;        // the DNB both documents share
    int sourceDocument = 0;
    int destinationDocument = 0;
};
// Books a confirmed transfer: the source document ("Transfer na konto " + destination, minus the
// amount taken, DPI the card) and the destination document ("Transfer z konta " + source, plus the
// amount credited, DPI 0), both with the stamp of the moment the command started, no category, no
// contact, the form as the payment method, fully paid, in one transaction: both or none. A stamp
// already used by a document of the profile on that date is moved on by one second, so the pair
// never shares its number with another transfer. Failures are reported.
BookedTransfer BookTransfer(const TransferForm &form, const QDateTime &started);

} // namespace TransferRoutines
