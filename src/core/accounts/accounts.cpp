#include "accounts.h"

#include "common/message_routines.h"
#include "common/string_routines.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

TAccounts::TAccounts(const QSqlDatabase &connection) : m_db(connection) {}

int TAccounts::GetID(const QString &name)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT ID FROM Accounts WHERE (AWN = ?) AND (ANS = ?) ORDER BY ID"));
    q.addBindValue(profile);
    q.addBindValue(HolderName(name));
    if (!q.exec()) {
        lastError = q.lastError().text();
        ShowInfoDialog(QStringLiteral("Query failed"), QStringLiteral("TAccounts.GetID failed."), lastError,
                       q.lastQuery());
        throw std::runtime_error(lastError.toStdString());
    }
    return q.next() ? q.value(0).toInt() : 0;
}

int TAccounts::GetCountByType(int kind)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE (ATI = ?)"));
    q.addBindValue(kind);
    if (!q.exec() || !q.next()) {
        lastError = QStringLiteral("TAccounts.GetCountByType failed with message: ") + q.lastError().text();
        return -1;
    }
    return q.value(0).toInt();
}
