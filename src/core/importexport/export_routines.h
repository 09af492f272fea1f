#pragma once
// The transfer export file: one transfer order a line (record type 110) in the layout internet banks
// import, code page 852, appended to the file the user chooses. BuildTransferLine is the pure line,
// ExportTransfer checks the limits and appends it, GatherTransfer reads what a document's transfer
// needs (the profile as payer, the account, the contact as payee) and checks it.

#include "common/money.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace ExportRoutines
{

struct TransferOrder {
    QString payerAccount;
    QString payeeAccount;
    QDate date;
    Money amount; // positive
    QString payerName;
    QString payerAddress;
    QString payerCity;
    QString payeeName;
    QString payeeAddress;
    QString payeeCity;
    QString title;
};

// The amount in grosze: |amount| x 100, halves to the even number, digits only.
QString TransferAmountText(Money amount);
// A value as it may stand between the line's quotes: every '"' removed, CR and LF made blanks.
QString TransferFieldText(const QString &text);
// The order with every text value made a field text (before the limits are checked).
TransferOrder CleanTransferOrder(const TransferOrder &order);
// The fifteen fields of the line, comma-separated, without the line end. The values are taken as
// they are (clean them first).
QString BuildTransferLine(const TransferOrder &order);
// The line's bytes in code page 852: the eighteen Polish letters by their table, every other
// character by its code page 852 code, "?" where that code page has none.
QByteArray EncodeTransferLine(const QString &line);

struct ExportResult {
    bool ok = false;
    QString error; // the message of the last exceeded limit, or the system's text of a file error
    QString line;  // the line written (without CR LF)
};
// Cleans the order, checks the limits (15 amount digits, 35 characters of each name, address, city
// and the title; the message of the last exceeded one), then appends the line with CR LF to the
// file in one write, creating it (owner only) when missing. On any error the file is left as it was.
ExportResult ExportTransfer(const QString &file, const TransferOrder &order);

// What the document dialog (or a stored document) gives the export.
struct TransferSource {
    QString title;
    QString date; // 'YYYY-MM-DD'
    Money amount; // any sign; its absolute value is exported
    QString method;
    QString account; // the payer's account name
    QString contact; // the payee's short name
};
struct GatherResult {
    bool ok = false;
    QString title;   // "Problem zapisu" (a lookup failed) or "Nieprawidłowe informacje" (a check failed)
    QString message; // shown with kind 1
    TransferOrder order;
};
// The payer from the profile's Managers row, the payer's account number and currency, the payee from
// the profile's contact (all empty when not found), then the twelve checks in order; the first
// failing one is the result.
GatherResult GatherTransfer(const QSqlDatabase &db, const QString &profile, const TransferSource &source);

// The texts of a failed export, after the file was chosen.
inline const QString kSaveProblem = QStringLiteral("Problem zapisu");
QString ExportFailureText(const QString &error);

} // namespace ExportRoutines
