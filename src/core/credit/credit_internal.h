#pragma once
// Helpers shared by the loan, credit and deposit routines (not for other areas).

#include "core/credit/credit_routines.h"

#include <QSqlQuery>
#include <QVariant>

class TransactionGuard;
namespace Ledger
{
struct StoreResult;
}

namespace Credit::detail
{

// The profile's rate of a currency: buy CBV and sell CSV; found false without a row.
struct Rate {
    bool found = false;
    double buy = 0;
    double sell = 0;
};

QString documentName(const QString &prefix, const QString &name);
CreditResult fail(CreditCode code, const QString &title, const QString &message, const QString &details = {});
CreditResult queryFailed(const QSqlQuery &q, const QString &message);
CreditResult storeFailed(const Ledger::StoreResult &s, const QString &message);
CreditResult guardFailed(const TransactionGuard &tx);
// Prepares the statement with its bound values and runs it.
bool run(QSqlQuery &q, const QString &sql, const QList<QVariant> &values);
bool loadChoices(QSqlDatabase db, const QString &sql, const QList<QVariant> &values, QList<Choice> &out,
                 CreditResult *failure, const QString &message);
// The profile's contacts (CSN), categories (CNM) and accounts (ANS, ACR), each by name.
CreditResult loadPickLists(QSqlDatabase db, const QString &profile, QList<Choice> &contacts,
                           QList<Choice> &categories, QList<Choice> &accounts);
bool readRate(QSqlDatabase db, const QString &profile, const QString &currency, Rate &rate,
              CreditResult *failure);
// ACR of the profile's account ("PLN" when empty); found false when there is no such account.
QString accountCurrency(QSqlDatabase db, const QString &profile, int accountId, bool *found,
                        CreditResult *failure);

} // namespace Credit::detail
