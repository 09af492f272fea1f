#pragma once
// Synthetic data for benchmarks: a database in a temporary folder (or on the server of
// KASOMIR_BENCH_DATABASE_URL) with one profile holding many documents over several years, accounts,
// contacts and a four-level category tree. Rows are inserted with prepared statements in one
// transaction (on a server the documents through the store's batch). Other benchmarks reuse the shared
// profile (SharedDocumentProfile) or generate one of their own size.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

struct DocumentProfileShape {
    QString profile = QStringLiteral("Bench");
    int documents = 1000000;
    int accounts = 100;
    int contacts = 500;
    // Categories per level of the tree: 4 top-level, then 16, 60 and 120 below (200 in all).
    QList<int> categoriesPerLevel{4, 16, 60, 120};
    QDate firstDay = QDate(2015, 1, 1);
    int years = 10;
    int foreignAccounts = 10; // of the accounts, this many in EUR (factor 4.3 on their documents)
    unsigned seed = 20240301;
    // The connection the profile is opened on (the program's connection by default).
    QString connectionName = QStringLiteral("adsConnection");
};

class GeneratedProfile
{
public:
    GeneratedProfile() = default;
    ~GeneratedProfile();
    GeneratedProfile(const GeneratedProfile &) = delete;
    GeneratedProfile &operator=(const GeneratedProfile &) = delete;

    DocumentProfileShape shape;
    QString databaseFile;
    QStringList topCategories;  // the names of the top level
    QStringList leafCategories; // the names of the deepest level
    QList<int> accountIds;
    QStringList contactNames;
    QDate lastDay;
    QString error;
    double secondsToGenerate = 0;

    bool ok() const { return error.isEmpty() && !databaseFile.isEmpty(); }

private:
    friend bool GenerateDocumentProfile(const DocumentProfileShape &, GeneratedProfile &);
    std::unique_ptr<QTemporaryDir> m_dir;
};

// True when KASOMIR_BENCH_DATABASE_URL names a server: the generated profiles then go into that
// database (emptied by the first generation of the process) instead of files of their own.
bool BenchOnServer();

// Creates the database (schema and reference rows), opens it on shape.connectionName, sets App()
// profile to shape.profile and fills it. False with profile.error on a failure.
bool GenerateDocumentProfile(const DocumentProfileShape &shape, GeneratedProfile &profile);

// The default profile (1 000 000 documents), generated once per process and kept open.
GeneratedProfile &SharedDocumentProfile();

// `count` keywords of the profile on random categories of it: ten words that generated statements
// meet ("czynsz", "gaz", ...), the rest random words. False when a statement failed.
bool AddGeneratedKeywords(const QString &connectionName, const QString &profile, int count);
