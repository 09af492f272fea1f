#pragma once
// Synthetic profile for the accounts benchmarks: accounts, categories and documents spread over
// years, written in one transaction with prepared statements.

#include <QDate>
#include <QList>
#include <QString>

struct AccountsProfileShape {
    QString profile = QStringLiteral("Bench");
    int accounts = 100;
    int categories = 200;
    int documents = 1000000;
    QDate first = QDate(2000, 1, 1);
    int years = 10;
    quint32 seed = 20080305;
};

struct AccountsProfile {
    QList<int> accountIds;
    QDate last; // the last day with documents
    bool ok = false;
    QString error;
};

// Fills the database of the connection (schema already there).
AccountsProfile GenerateAccountsProfile(const QString &connectionName, const AccountsProfileShape &shape = {});
