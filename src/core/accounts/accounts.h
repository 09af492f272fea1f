#pragma once
// TAccounts: the account lookup object the main window keeps for the whole run.

#include <QSqlDatabase>
#include <QString>
#include <stdexcept>

class TAccounts {
public:
    explicit TAccounts(const QSqlDatabase &connection);

    QString profile; // set by the main window whenever the profile is chosen
    QString lastError;

    // Id of the profile's account of that name; 0 when none. A failure is shown ("Query failed" /
    // "TAccounts.GetID failed.") and then thrown on as std::runtime_error.
    int GetID(const QString &name);
    // Accounts rows of that kind over all profiles; -1 on failure, lastError set to
    // "TAccounts.GetCountByType failed with message: " + the error text.
    int GetCountByType(int kind);

private:
    QSqlDatabase m_db;
};
