#include "account_routines.h"

#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "datastore/app_context.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace AccountRoutines {

namespace {

const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kAccountsLocked =
    QStringLiteral("Otwarcie kartoteki kont jest niemożliwe. Sprawdź czy baza danych nie została zablokowana.");

ImportDialogOpener &importOpener()
{
    static ImportDialogOpener opener;
    return opener;
}

ExchangeValuation &exchangeValuation()
{
    static ExchangeValuation valuation;
    return valuation;
}

void reportQuery(const QString &title, const QString &text, const QSqlQuery &q)
{
    ShowInfoDialog(title, text, q.lastError().text(), q.lastQuery());
}

bool nameUsed(const QString &sql, const QString &name, int exceptId)
{
    QSqlQuery q(App().db());
    q.prepare(sql);
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    q.addBindValue(exceptId);
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return false;
    }
    return q.next();
}

// The date limit of a balance; an invalid day counts every document.
QString dayLimit(const QDate &date)
{
    return date.isValid() ? DateToSQL(date) : QStringLiteral("9999-12-31");
}

} // namespace

QString StoredName(const QString &name)
{
    return HolderName(name);
}

QString StoredText(const QString &text)
{
    QString s = text;
    s.remove(u'\'');
    return s;
}

bool GetPaymentMethod(const QString &paymentType, int &method)
{
    const QString t = paymentType.toLower();
    if (t.isEmpty() || t == kCashPayment.toLower())
        method = pmCash;
    else if (t == kTransferPayment.toLower())
        method = pmTransfer;
    else if (t == kCardPayment.toLower() || t == kCardWithdrawal.toLower())
        method = pmCard;
    else
        return false;
    return true;
}

bool GetAccount(const QString &name, const QString &paymentType, AccountRef &ref)
{
    int method = pmNone;
    if (!GetPaymentMethod(paymentType, method))
        return false;
    return GetAccountID(name, method, ref);
}

bool GetAccountID(const QString &name, int method, AccountRef &ref)
{
    QSqlQuery q(App().db());
    QString failure;
    if (method == pmCash || method == pmTransfer) {
        WriteLog(QStringLiteral("GetAccountID - cash account"));
        q.prepare(QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ANS = ?) ORDER BY ID"));
        failure = QStringLiteral("Odnalezienie wybranego rachunku bankowego dla płatności jest niemożliwe");
    } else if (method == pmCard) {
        WriteLog(QStringLiteral("TfrmDocumentModify.btnConfirmClick: get account index - paycard account"));
        q.prepare(QStringLiteral("SELECT Accounts.ID AS AccountID, Paycards.ID AS PaycardID "
                                 "FROM Paycards, Accounts WHERE (Paycards.CAI = Accounts.ID) "
                                 "AND (Paycards.CWN = ?) AND (Paycards.CNM = ?) ORDER BY Paycards.ID"));
        failure = QStringLiteral("Odnalezienie wybranego rachunku karty płatniczej jest niemożliwe");
    } else {
        return false;
    }
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    if (!q.exec()) {
        reportQuery(kQueryProblem, failure, q);
        return false;
    }
    if (!q.next())
        return false;
    ref.accountId = q.value(0).toInt();
    ref.cardId = method == pmCard ? q.value(1).toInt() : 0;
    return true;
}

QStringList AccountList::names() const
{
    QStringList list;
    for (const auto &item : items)
        list << item.name;
    return list;
}

AccountList PopulateAccountList(int method, bool selectDefault, int preselectedId, const QString &currentPick)
{
    AccountList result;
    QSqlQuery q(App().db());
    bool hasDefault = true;
    if (method == pmCash || method == pmTransfer) {
        q.prepare(QStringLiteral("SELECT ID, AWN, ADF, ANS FROM Accounts WHERE (AWN = ?) AND (ATI = ?) "
                                 "ORDER BY ANS ASC"));
        q.addBindValue(App().profile);
        q.addBindValue(method == pmCash ? int(akCashWallet) : int(akBankAccount));
    } else if (method == pmCard) {
        q.prepare(QStringLiteral("SELECT ID, CWN, CNM FROM Paycards WHERE (CWN = ?) ORDER BY CNM ASC"));
        q.addBindValue(App().profile);
        hasDefault = false;
    } else {
        // Any other code selects nothing; the pick box is left as it is.
        return result;
    }
    if (!q.exec()) {
        ShowMessageDialog(QStringLiteral("PopulateAccountList"),
                          QStringLiteral("PopulateAccountList: Exception: ") + q.lastError().text(), mkMessage);
        result.ok = false;
        return result;
    }
    while (q.next()) {
        AccountListItem item;
        item.id = q.value(0).toInt();
        item.name = q.value(hasDefault ? 3 : 2).toString();
        item.isDefault = hasDefault && q.value(2).toInt() != 0;
        if (item.isDefault)
            result.defaultName = item.name;
        if (preselectedId > 0 && item.id == preselectedId)
            result.pick = item.name;
        result.items.append(item);
    }
    if (selectDefault && preselectedId < 1 && !result.items.isEmpty()) {
        const QString text = result.pick.value_or(currentPick);
        if (!result.names().contains(text))
            result.pick = result.defaultName.isEmpty() ? result.items.first().name : result.defaultName;
    }
    return result;
}

BankName SplitBankName(const QString &abn)
{
    const int slash = abn.indexOf(u'/');
    if (slash < 0)
        return {abn, QString()};
    return {abn.left(slash), abn.mid(slash + 1)};
}

QString JoinBankName(const QString &bank, const QString &branch)
{
    return branch.isEmpty() ? bank : bank + u'/' + branch;
}

bool SameBank(const QString &abnA, const QString &abnB)
{
    return SplitBankName(abnA).bank.compare(SplitBankName(abnB).bank, Qt::CaseInsensitive) == 0;
}

static QString accountColumn(const char *column, const QString &name)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT %1 FROM Accounts WHERE (AWN = ?) AND (ANS = ?) ORDER BY ID")
                  .arg(QLatin1String(column)));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return QString();
    }
    return q.next() ? q.value(0).toString() : QString();
}

QString GetAccountBankName(const QString &name) { return accountColumn("ABN", name); }

QString GetAccountNumber(const QString &name) { return accountColumn("ABC", name); }

void SetImportDialogOpener(ImportDialogOpener opener) { importOpener() = std::move(opener); }

QString ImportFormatPreset(int formatCode)
{
    switch (formatCode) {
    case 1: return QStringLiteral("BPH1");
    case 2: return QStringLiteral("INTELIGO1");
    case 3: return QStringLiteral("PEKAO1");
    case 4: return QStringLiteral("MBANK2");
    case 5: return QStringLiteral("CAMT053");
    default: return QString();
    }
}

bool ImportAccount(const QString &kindPrefixedName, int formatCode)
{
    const QString name = kindPrefixedName.mid(1);
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ANS = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    WriteLog(QStringLiteral("AccountRoutines.ImportAccount(%1): %2").arg(name, q.lastQuery()));
    if (!q.exec()) {
        reportQuery(QStringLiteral("Wystąpił problem dostępu do bazy danych"),
                    QStringLiteral("Otworzenie wybranego konta jest niemożliwe. Upewnij się że konto nie "
                                   "zostało usunięte."),
                    q);
        return false;
    }
    const int accountId = q.next() ? q.value(0).toInt() : -1;
    if (importOpener())
        importOpener()(accountId, formatCode, ImportFormatPreset(formatCode));
    return true;
}

bool ImportAccountBPH(const QString &name) { return ImportAccount(name, 1); }
bool ImportAccountInteligo(const QString &name) { return ImportAccount(name, 2); }
bool ImportAccountMBank(const QString &name) { return ImportAccount(name, 4); }
bool ImportAccountPEKAO(const QString &name) { return ImportAccount(name, 3); }

Money GetAccountBalanceByID(int accountId, const QDate &date)
{
    if (accountId <= 0)
        return Money();
    // The paid sum of the whole months before the day comes from the monthly totals, the days of
    // its own month from the documents.
    const QString day = dayLimit(date);
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT (SELECT COALESCE(SUM(AMPD), 0) FROM AccountMonths "
                             "WHERE (AMWN = ?) AND (AMAI = ?) AND (AMYM < ?)) + "
                             "(SELECT COALESCE(SUM(DPD), 0) FROM Documents "
                             "WHERE (DWN = ?) AND (DAI = ?) AND (DDT >= ?) AND (DDT <= ?))"));
    q.addBindValue(App().profile);
    q.addBindValue(accountId);
    q.addBindValue(day.left(7));
    q.addBindValue(App().profile);
    q.addBindValue(accountId);
    q.addBindValue(QString(day.left(7) + QStringLiteral("-01")));
    q.addBindValue(day);
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return Money();
    }
    return q.next() ? Money::fromRaw(q.value(0).toLongLong()) : Money();
}

Money GetAccountBalance(const QString &name, const QDate &date)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ANS = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return Money();
    }
    if (!q.next())
        return Money();
    return GetAccountBalanceByID(q.value(0).toInt(), date);
}

void SetExchangeValuation(ExchangeValuation valuation) { exchangeValuation() = std::move(valuation); }

Money GetExchangeValue(const QString &name, const QDate &date)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Exchanges WHERE (EWN = ?) AND (ENM = ?) ORDER BY ID"));
    q.addBindValue(App().profile);
    q.addBindValue(StoredName(name));
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return kNoExchangeValue;
    }
    if (!q.next())
        return Money();
    const int exchangeId = q.value(0).toInt();
    if (!exchangeValuation())
        return kNoExchangeValue;
    const Money value = exchangeValuation()(exchangeId, date);
    return value > Money() ? value : kNoExchangeValue;
}

bool SetDefaultAccount(int accountId)
{
    QSqlDatabase db = App().db();
    TransactionGuard tx(db);
    if (!tx.ok()) {
        ShowInfoDialog(QStringLiteral("Problem zapisywania"), tx.message(), tx.details());
        return false;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE Accounts SET ADF = 0 WHERE (AWN = ?)"));
    q.addBindValue(App().profile);
    bool ok = q.exec();
    if (ok && accountId > 0) {
        q.prepare(QStringLiteral("UPDATE Accounts SET ADF = 1 WHERE (AWN = ?) AND (ID = ?)"));
        q.addBindValue(App().profile);
        q.addBindValue(accountId);
        ok = q.exec();
    }
    if (!ok) {
        reportQuery(QStringLiteral("Problem zapisywania"), kAccountsLocked, q);
        tx.rollback();
        return false;
    }
    if (!tx.commit()) {
        ShowInfoDialog(QStringLiteral("Problem zapisywania"), tx.message(), tx.details());
        return false;
    }
    return true;
}

int GetDefaultAccountID()
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ADF = 1) ORDER BY ID DESC"));
    q.addBindValue(App().profile);
    if (!q.exec()) {
        reportQuery(kQueryProblem, kAccountsLocked, q);
        return 0;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

bool AccountNameUsed(const QString &name, int exceptId)
{
    return nameUsed(QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ANS = ?) AND (ID <> ?)"), name,
                    exceptId);
}

bool CardNameUsed(const QString &name, int exceptId)
{
    return nameUsed(QStringLiteral("SELECT ID FROM Paycards WHERE (CWN = ?) AND (CNM = ?) AND (ID <> ?)"), name,
                    exceptId);
}

bool ExchangeNameUsed(const QString &name, int exceptId)
{
    return nameUsed(QStringLiteral("SELECT ID FROM Exchanges WHERE (EWN = ?) AND (ENM = ?) AND (ID <> ?)"), name,
                    exceptId);
}

} // namespace AccountRoutines
