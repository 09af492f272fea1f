#pragma once
// The few statement forms that differ between database engines. Everything else the programs
// run is plain SQL that SQLite and PostgreSQL both accept; a new engine only changes this file
// (and brings its own schema file).

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace SqlDialect
{

inline bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

// Starts a transaction that takes the write lock at once, so that two programs writing the same
// file wait for each other (busy time-out) instead of failing half-way.
inline QString beginWriteTransaction(const QSqlDatabase &db)
{
    return isSqlite(db) ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

// What follows beginWriteTransaction on a server: the one write lock of the database, held to the
// end of the transaction, so that writers of several machines wait for each other as the programs
// of one machine do on the SQLite file (every check read under it still holds when the transaction
// writes). Its wait is bounded by the connection's lock_timeout. Empty for SQLite.
inline constexpr qint64 kWriteLockKey = 0x4b61736f6d6972; // any constant of the programs' own
inline QString writeLock(const QSqlDatabase &db)
{
    return isSqlite(db)
               ? QString()
               : QStringLiteral("SELECT pg_advisory_xact_lock(") + QString::number(kWriteLockKey) + u')';
}

// A text column in the order Polish readers expect ("alfa", "Ćma", "Konto", "Żaba"): the POLISH
// collation every SQLite connection registers; the server's own collation elsewhere.
inline QString textOrder(const QSqlDatabase &db, const QString &column)
{
    // The server's schema creates a collation of the same name (ICU "pl-PL", letter case ignored).
    (void)db;
    return column + QStringLiteral(" COLLATE POLISH");
}

// A column compared so that SQLite takes no index for it: a statement that reads most rows of a
// profile is faster as one scan of the table than through an index that fetches each row apart.
inline QString scannedColumn(const QSqlDatabase &db, const QString &column)
{
    return isSqlite(db) ? QStringLiteral("+") + column : column;
}

// " LIMIT n" appended to a SELECT.
inline QString limit(int rows)
{
    return QStringLiteral(" LIMIT ") + QString::number(rows);
}

// Today and now, in the ISO text form the date columns hold.
inline QString currentDate(const QSqlDatabase &db)
{
    return isSqlite(db) ? QStringLiteral("date('now','localtime')")
                        : QStringLiteral("CAST(CURRENT_DATE AS TEXT)");
}
inline QString currentTimestamp(const QSqlDatabase &db)
{
    return isSqlite(db) ? QStringLiteral("datetime('now','localtime')")
                        : QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')");
}

// Key of the row the last INSERT of the query added (on the server: the identity the session's
// last INSERT drew); -1 for a statement that is no INSERT.
inline qint64 lastInsertId(const QSqlDatabase &db, const QSqlQuery &query)
{
    if (isSqlite(db)) {
        const QVariant id = query.lastInsertId();
        return id.isValid() ? id.toLongLong() : -1;
    }
    // lastval() fails in a session that has drawn no identity yet, and a failed statement spoils
    // the open transaction on the server: asked only after an INSERT.
    if (!query.lastQuery().trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
        return -1;
    QSqlQuery last(db);
    return last.exec(QStringLiteral("SELECT lastval()")) && last.next() ? last.value(0).toLongLong() : -1;
}

// For the rest of the transaction, writes to Documents leave the monthly totals (AccountMonths) to
// the caller, which writes them itself; empty where the engine has no such switch (SQLite's
// triggers always run).
inline QString batchMonthTotals(const QSqlDatabase &db)
{
    return isSqlite(db) ? QString() : QStringLiteral("SET LOCAL kasomir.batch_months = 'on'");
}

// After rows were written with their own keys: moves the key generator of the table past the
// largest key, so the next INSERT draws a free one. Empty for SQLite, which takes the largest key
// + 1 by itself. table and key are plain identifiers of the schema.
inline QString keysFollowRows(const QSqlDatabase &db, const QString &table, const QString &key)
{
    if (isSqlite(db))
        return QString();
    return QStringLiteral("SELECT setval(pg_get_serial_sequence('") + table.toLower() +
           QStringLiteral("', '") + key.toLower() + QStringLiteral("'), COALESCE(MAX(") + key +
           QStringLiteral("), 0) + 1, false) FROM ") + table;
}

// "ALTER TABLE t ADD COLUMN c type" (both engines accept this form).
inline QString addColumn(const QString &table, const QString &column, const QString &type)
{
    return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + column + u' ' + type;
}

// The page cache of the connection in kilobytes, for a large batch of writes (a statement import)
// that would otherwise spill to the journal and read back half-written pages; empty where the
// engine has no such setting. cacheSizeQuery reads the setting in force (to put it back).
inline QString cacheSize(const QSqlDatabase &db, qint64 kilobytes)
{
    return isSqlite(db) ? QStringLiteral("PRAGMA cache_size=") + QString::number(-kilobytes) : QString();
}
inline QString cacheSizeQuery(const QSqlDatabase &db)
{
    return isSqlite(db) ? QStringLiteral("PRAGMA cache_size") : QString();
}

// One INSERT of `rows` rows: "INSERT INTO t (a, b) VALUES (?, ?), (?, ?)" (both engines accept
// it; a server writes a chunk of a batch in one round trip). `head` is "INSERT INTO t (a, b)".
inline QString multiRowInsert(const QString &head, int columns, int rows)
{
    QString one = QStringLiteral("(?");
    for (int c = 1; c < columns; ++c)
        one += QStringLiteral(", ?");
    one += u')';
    QString sql = head + QStringLiteral(" VALUES ");
    sql.reserve(sql.size() + rows * (one.size() + 2));
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            sql += QStringLiteral(", ");
        sql += one;
    }
    return sql;
}

// One INSERT of many rows on a server, one array per column: "INSERT INTO t (a, b) SELECT * FROM
// unnest(CAST(? AS TEXT[]), CAST(? AS BIGINT[]))". Each bound value is the text of an array ("{1,2}",
// see appendArrayText): a chunk of thousands of rows in a handful of bound values, which the server
// reads far faster than as many values of a multi-row VALUES. `head` is "INSERT INTO t (a, b)".
inline QString arrayInsert(const QString &head, const QStringList &columnTypes)
{
    QString sql = head + QStringLiteral(" SELECT * FROM unnest(");
    for (qsizetype c = 0; c < columnTypes.size(); ++c)
        sql += (c ? QStringLiteral(", CAST(? AS ") : QStringLiteral("CAST(? AS ")) + columnTypes[c] +
               QStringLiteral("[])");
    return sql + u')';
}
// Appends an element to the text of an array for arrayInsert: a text quoted (" and \ escaped, so
// commas, braces and the word NULL stay text), a number as it stands. `first` leaves out the comma.
inline void appendArrayText(QString &array, const QString &text, bool first)
{
    if (!first)
        array += u',';
    array += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            array += u'\\';
        array += c;
    }
    array += u'"';
}
inline void appendArrayNumber(QString &array, const QString &number, bool first)
{
    if (!first)
        array += u',';
    array += number;
}

// The keys of the rows an INSERT wrote, in the order of its rows (the server's form).
inline QString returningId()
{
    return QStringLiteral(" RETURNING ID");
}

// Adding paid totals to AccountMonths, `rows` (profile, account, "YYYY-MM", amount) at once; a
// month already there is added to.
inline QString addToMonthTotals(int rows)
{
    return multiRowInsert(QStringLiteral("INSERT INTO AccountMonths AS m (AMWN, AMAI, AMYM, AMPD)"), 4,
                          rows) +
           QStringLiteral(" ON CONFLICT (AMWN, AMAI, AMYM) DO UPDATE SET AMPD = m.AMPD + excluded.AMPD");
}

// The server's month triggers stand aside while the setting is 'on' for the transaction (a batch
// that adds its own totals); reading the setting in force, and setting it for the transaction
// (one bound value; a rollback to a savepoint before it puts the old one back).
inline QString batchMonthsQuery()
{
    return QStringLiteral("SELECT COALESCE(current_setting('kasomir.batch_months', true), '')");
}
inline QString setBatchMonths()
{
    return QStringLiteral("SELECT set_config('kasomir.batch_months', CAST(? AS TEXT), true)");
}

// A table's name as the engine's catalogue keeps it (what QSqlDatabase::record() and tables()
// know): a server folds the unquoted names of the schema to lower case.
inline QString catalogName(const QSqlDatabase &db, const QString &table)
{
    return isSqlite(db) ? table : table.toLower();
}

// Name of the schema resource of the engine.
inline QString schemaResource(const QSqlDatabase &db)
{
    return isSqlite(db) ? QStringLiteral(":/schema/schema.sql") : QStringLiteral(":/schema/schema_pg.sql");
}

// Comparison of names without regard to letter case: both sides through UPPER, which every
// SQLite connection of the programs replaces by a Unicode-aware one.
inline QString upperEquals(const QString &column)
{
    return QStringLiteral("(UPPER(") + column + QStringLiteral(")=UPPER(?))");
}

// "The text of column contains the bound value" (the value's own letters, no wildcards).
inline QString containsBound(const QSqlDatabase &db, const QString &column)
{
    return (isSqlite(db) ? QStringLiteral("(instr(") : QStringLiteral("(strpos(")) + column +
           QStringLiteral(", ?)>0)");
}

} // namespace SqlDialect
