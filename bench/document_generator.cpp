#include "document_generator.h"

#include "common/money.h"
#include "datastore/app_context.h"
#include "datastore/database_location.h"
#include "datastore/database_routines.h"
#include "datastore/ledger/document_store.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <random>

namespace
{

const char *const kMethods[] = {"Płatność gotówką", "Płatność przelewem", "Płatność kartą"};
const char *const kWords[] = {"Zakupy", "Rachunek", "Opłata",    "Usługa",  "Wpłata",  "Rata",
                              "Bilet",  "Paliwo",   "Abonament", "Naprawa", "Prezent", "Składka"};

bool exec(QSqlQuery &q, QString &error)
{
    if (q.exec())
        return true;
    error = q.lastError().text() + QStringLiteral(" / ") + q.lastQuery();
    return false;
}

// KASOMIR_BENCH_DATABASE_URL (a server's connection URI): the generated profiles go into that
// database instead of a file of their own. The database is emptied by the first generation of the
// process; later ones add their profiles (of other names) beside.
bool openServer(const QString &connectionName, QString &where, QString &error)
{
    static bool emptied = false;
    DatabaseLocation location;
    if (!ParseDatabaseUrl(qEnvironmentVariable("KASOMIR_BENCH_DATABASE_URL"), &location, &error))
        return false;
    if (!location.isServer()) {
        error = QStringLiteral("KASOMIR_BENCH_DATABASE_URL names no server");
        return false;
    }
    if (!OpenServerDatabase(connectionName, location, false, &error))
        return false;
    if (!emptied) {
        QSqlQuery q(QSqlDatabase::database(connectionName, false));
        for (const char *sql : {"DROP SCHEMA IF EXISTS public CASCADE", "CREATE SCHEMA public"})
            if (!q.exec(QString::fromLatin1(sql))) {
                error = q.lastError().text();
                return false;
            }
        emptied = true;
    }
    where = DatabaseUrl(location);
    return true;
}

} // namespace

bool BenchOnServer()
{
    return qEnvironmentVariableIsSet("KASOMIR_BENCH_DATABASE_URL");
}

GeneratedProfile::~GeneratedProfile()
{
    // The shared profile outlives main(): its connection was closed there, and Qt's list of
    // connections is gone by now.
    if (!databaseFile.isEmpty() && QCoreApplication::instance())
        CloseDatabase(shape.connectionName);
}

bool GenerateDocumentProfile(const DocumentProfileShape &shape, GeneratedProfile &p)
{
    QElapsedTimer timer;
    timer.start();
    p.shape = shape;
    p.m_dir = std::make_unique<QTemporaryDir>();
    if (!p.m_dir->isValid()) {
        p.error = QStringLiteral("no temporary folder");
        return false;
    }
    QString file = p.m_dir->filePath(QStringLiteral("kasomir.sqlite"));
    QString error;
    const bool opened = BenchOnServer() ? openServer(shape.connectionName, file, error)
                                        : OpenDatabase(shape.connectionName, file, false, &error);
    if (!opened || !InitializeDatabase(shape.connectionName, &error)) {
        p.error = error;
        return false;
    }
    p.databaseFile = file;
    App().connectionName = shape.connectionName;
    App().profile = shape.profile;
    QSqlDatabase db = QSqlDatabase::database(shape.connectionName, false);
    std::mt19937 random(shape.seed);

    if (!db.transaction()) {
        p.error = db.lastError().text();
        return false;
    }
    // Accounts: the last ones in EUR.
    QSqlQuery account(db);
    account.prepare(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR) VALUES (?,?,?,?)"));
    for (int i = 0; i < shape.accounts; ++i) {
        account.addBindValue(i % 7 == 0 ? 6 : 1);
        account.addBindValue(shape.profile);
        account.addBindValue(QStringLiteral("Konto %1").arg(i + 1, 3, 10, QChar(u'0')));
        account.addBindValue(i >= shape.accounts - shape.foreignAccounts ? QStringLiteral("EUR")
                                                                         : QStringLiteral("PLN"));
        if (!exec(account, p.error))
            return false;
        p.accountIds << int(SqlDialect::lastInsertId(db, account));
    }
    QSqlQuery contact(db);
    contact.prepare(QStringLiteral("INSERT INTO Contacts (CWN,CSN) VALUES (?,?)"));
    QList<int> contactIds;
    for (int i = 0; i < shape.contacts; ++i) {
        const QString name = QStringLiteral("Kontrahent %1").arg(i + 1, 4, 10, QChar(u'0'));
        contact.addBindValue(shape.profile);
        contact.addBindValue(name);
        if (!exec(contact, p.error))
            return false;
        contactIds << int(SqlDialect::lastInsertId(db, contact));
        p.contactNames << name;
    }
    // The tree: each level's categories spread evenly over the level above.
    QSqlQuery category(db);
    category.prepare(QStringLiteral("INSERT INTO Categories (CWN,CNM,CCN,CLV) VALUES (?,?,?,?)"));
    QList<int> categoryIds;
    QStringList above;
    const QStringList tops{QStringLiteral("Wydatki"), QStringLiteral("Dochody"),
                           QStringLiteral("Oszczędności"), QStringLiteral("Inwestycje")};
    for (int level = 0; level < shape.categoriesPerLevel.size(); ++level) {
        QStringList names;
        for (int i = 0; i < shape.categoriesPerLevel[level]; ++i) {
            const QString name =
                level == 0 && i < tops.size()
                    ? tops[i]
                    : QStringLiteral("Kategoria %1.%2").arg(level).arg(i + 1, 3, 10, QChar(u'0'));
            const QString parent = level == 0 ? QStringLiteral("") : above.at(i % above.size());
            category.addBindValue(shape.profile);
            category.addBindValue(name);
            category.addBindValue(parent);
            category.addBindValue(level);
            if (!exec(category, p.error))
                return false;
            categoryIds << int(SqlDialect::lastInsertId(db, category));
            names << name;
        }
        if (level == 0)
            p.topCategories = names;
        above = names;
    }
    p.leafCategories = above;

    // Documents, evenly over the days of the years.
    p.lastDay = shape.firstDay.addYears(shape.years).addDays(-1);
    const qint64 days = shape.firstDay.daysTo(p.lastDay) + 1;
    QSqlQuery doc(db);
    doc.prepare(QStringLiteral("INSERT INTO Documents (DWN,DAI,DPI,DCT,DNM,DNB,DCN,DDT,DVL,DPD,DCF,DPT,DCM) "
                               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    std::uniform_int_distribution<int> pickAccount(0, int(p.accountIds.size()) - 1);
    std::uniform_int_distribution<int> pickContact(0, int(contactIds.size()) - 1);
    std::uniform_int_distribution<int> pickCategory(0, int(categoryIds.size()) - 1);
    std::uniform_int_distribution<int> pickWord(0, int(std::size(kWords)) - 1);
    std::uniform_int_distribution<int> pickCents(100, 500000);
    std::uniform_int_distribution<int> percent(0, 99);
    QStringList dayTexts;
    dayTexts.reserve(days);
    for (qint64 d = 0; d < days; ++d)
        dayTexts << shape.firstDay.addDays(d).toString(Qt::ISODate);
    const QString empty = QStringLiteral("");
    // A server takes them through the store's batch (multi-row statements), a chunk at a time.
    const bool server = !SqlDialect::isSqlite(db);
    Ledger::DocumentStore store(db);
    std::vector<Ledger::DocumentRow> pending;
    constexpr std::size_t kChunk = 50000;
    auto flush = [&] {
        Ledger::BatchOptions all;
        all.skipStored = false;
        const Ledger::StoreResult r = store.insertBatch(pending, all);
        pending.clear();
        if (!r.ok())
            p.error = r.engineError + QStringLiteral(" / ") + r.statement.left(200);
        return r.ok();
    };
    for (int i = 0; i < shape.documents; ++i) {
        const int accountIndex = pickAccount(random);
        const bool foreign = accountIndex >= shape.accounts - shape.foreignAccounts;
        const bool income = percent(random) < 15;
        const qint64 raw = qint64(pickCents(random)) * 100 * (income ? 1 : -1);
        const int paidShare = percent(random);
        const qint64 paid = paidShare < 80 ? raw : (paidShare < 90 ? 0 : raw / 2);
        const int method = percent(random) % 3;
        const int categoryId = categoryIds[pickCategory(random)];
        const QString name = QString::fromUtf8(kWords[pickWord(random)]) + u' ' + QString::number(i);
        const int contactId = contactIds[pickContact(random)];
        const QString &day = dayTexts[int(qint64(i) * days / shape.documents)];
        const QString comment = i % 5 == 0 ? QStringLiteral("komentarz") : empty;
        if (server) {
            Ledger::DocumentRow d;
            d.profile = shape.profile;
            d.account = p.accountIds[accountIndex];
            d.card = method == 2 ? 1 : 0;
            d.category = categoryId;
            d.name = name;
            d.reference = empty;
            d.contact = contactId;
            d.date = QDate::fromString(day, Qt::ISODate);
            d.value = Money::fromRaw(raw);
            d.paid = Money::fromRaw(paid);
            d.factor = foreign ? 4.3 : 0.0;
            d.method = QString::fromUtf8(kMethods[method]);
            d.comment = comment;
            d.origin = Ledger::DocumentOrigin::Entered; // the values and the factor as they stand
            pending.push_back(std::move(d));
            if (pending.size() == kChunk && !flush())
                return false;
            continue;
        }
        doc.addBindValue(shape.profile);
        doc.addBindValue(p.accountIds[accountIndex]);
        doc.addBindValue(method == 2 ? 1 : 0);
        doc.addBindValue(categoryId);
        doc.addBindValue(name);
        doc.addBindValue(empty);
        doc.addBindValue(contactId);
        doc.addBindValue(day);
        doc.addBindValue(raw);
        doc.addBindValue(paid);
        doc.addBindValue(foreign ? 4.3 : 0.0);
        doc.addBindValue(QString::fromUtf8(kMethods[method]));
        doc.addBindValue(comment);
        if (!exec(doc, p.error))
            return false;
    }
    if (!pending.empty() && !flush())
        return false;
    if (!db.commit()) {
        p.error = db.lastError().text();
        return false;
    }
    // The planner's statistics and the visibility map, as the server's own vacuum keeps them for a
    // profile in use; otherwise the vacuum that a million new rows start runs during the measurement.
    if (server && !QSqlQuery(db).exec(QStringLiteral("VACUUM (ANALYZE)"))) {
        p.error = QStringLiteral("VACUUM (ANALYZE) failed");
        return false;
    }
    p.secondsToGenerate = double(timer.elapsed()) / 1000.0;
    return true;
}

GeneratedProfile &SharedDocumentProfile()
{
    static GeneratedProfile profile;
    static const bool generated = GenerateDocumentProfile(DocumentProfileShape(), profile);
    Q_UNUSED(generated);
    App().connectionName = profile.shape.connectionName;
    App().profile = profile.shape.profile;
    return profile;
}

bool AddGeneratedKeywords(const QString &connectionName, const QString &profile, int count)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    QList<int> categories;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ID FROM Categories WHERE CWN=? ORDER BY ID"));
    q.addBindValue(profile);
    if (!q.exec())
        return false;
    while (q.next())
        categories << q.value(0).toInt();
    if (categories.isEmpty())
        return false;
    const QStringList hits = {QStringLiteral("czynsz"),    QStringLiteral("gaz"),
                              QStringLiteral("prąd"),      QStringLiteral("żabka"),
                              QStringLiteral("biedronka"), QStringLiteral("orange"),
                              QStringLiteral("abonament"), QStringLiteral("składka"),
                              QStringLiteral("urząd"),     QStringLiteral("pgnig")};
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuwyząćęłńóśźż");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pickCategory(0, int(categories.size()) - 1);
    std::uniform_int_distribution<int> pickLetter(0, int(letters.size()) - 1);
    std::uniform_int_distribution<int> pickLength(5, 12);
    if (!db.transaction())
        return false;
    QSqlQuery k(db);
    k.prepare(QStringLiteral("INSERT INTO Keywords (KWN, KCI, KNM) VALUES (?, ?, ?)"));
    for (int i = 0; i < count; ++i) {
        QString word;
        if (i % 100 < hits.size() && i / 100 == 0)
            word = hits[i % 100];
        else
            for (int n = pickLength(random); n > 0; --n)
                word += letters[pickLetter(random)];
        k.addBindValue(profile);
        k.addBindValue(categories[pickCategory(random)]);
        k.addBindValue(word);
        if (!k.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}
