#include "database_copy.h"

#include "common/folder_routines.h"
#include "database_routines.h"
#include "sql_dialect.h"
#include "transaction_guard.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>
#include <algorithm>

namespace
{

const QString kTargetConnection = QStringLiteral("databaseCopyTarget");
const QString kFreshConnection = QStringLiteral("databaseCopyFresh");
// The monthly totals are kept by triggers on Documents: copied after every other table, over
// whatever the triggers of the target wrote while the documents went in.
const QString kMonthTotalsTable = QStringLiteral("AccountMonths");
// Progress is told for tables of more rows than this, every this many rows.
constexpr qint64 kProgressStep = 5000;
// Values bound to one statement (SQLite's oldest limit is 999) and rows of one statement at most.
constexpr int kMaxBoundValues = 999;
constexpr int kMaxBatchRows = 200;

const QString kRefusal = QStringLiteral(
    "Kopiowanie wymaga pustej bazy danych albo nowej bazy programu; nic nie zostało zmienione.");

QString engineText(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

// Names the statements are built of come from the databases' own catalogues; anything but a
// plain identifier is refused rather than written into a statement.
bool plainName(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

QStringList tablesOf(const QSqlDatabase &db)
{
    QStringList names;
    for (const QString &table : db.tables(QSql::Tables))
        if (!table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            names << table;
    return names;
}

bool countRows(const QSqlDatabase &db, const QString &table, qint64 *rows, QString *error)
{
    QSqlQuery q(db);
    if (!plainName(table) || !q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !q.next()) {
        *error = QStringLiteral("Policzenie wierszy tabeli %1 nie powiodło się: %2")
                     .arg(table, engineText(q.lastError()));
        return false;
    }
    *rows = q.value(0).toLongLong();
    return true;
}

// Rows per table (lower-case names) of a database just made by InitializeDatabase.
bool freshRowCounts(QHash<QString, qint64> *counts, QString *error)
{
    bool ok = OpenDatabase(kFreshConnection, QStringLiteral(":memory:"), false, error) &&
              InitializeDatabase(kFreshConnection, error);
    if (ok) {
        const QSqlDatabase fresh = QSqlDatabase::database(kFreshConnection, false);
        for (const QString &table : tablesOf(fresh)) {
            qint64 rows = 0;
            if (!(ok = countRows(fresh, table, &rows, error)))
                break;
            counts->insert(table.toLower(), rows);
        }
    }
    CloseDatabase(kFreshConnection);
    return ok;
}

// A target without tables, or one holding exactly what a new database of the programs holds.
bool acceptableTarget(const QSqlDatabase &db, const QString &where, QString *error)
{
    const QStringList tables = tablesOf(db);
    if (tables.isEmpty())
        return true;
    QHash<QString, qint64> fresh;
    if (!freshRowCounts(&fresh, error))
        return false;
    for (const QString &table : tables) {
        if (!fresh.contains(table.toLower())) {
            *error = QStringLiteral("Baza docelowa (%1) zawiera tabelę %2, która nie należy do programu. ")
                         .arg(where, table) +
                     kRefusal;
            return false;
        }
        qint64 rows = 0;
        if (!countRows(db, table, &rows, error))
            return false;
        if (rows != fresh.value(table.toLower())) {
            *error =
                QStringLiteral("Baza docelowa (%1) nie jest pusta: tabela %2 zawiera dane (wierszy: %3). ")
                    .arg(where, table)
                    .arg(rows) +
                kRefusal;
            return false;
        }
    }
    return true;
}

bool sameDatabase(const DatabaseLocation &a, const DatabaseLocation &b)
{
    if (a.isServer() != b.isServer())
        return false;
    if (!a.isServer())
        return QFileInfo(a.file).canonicalFilePath() == QFileInfo(b.file).canonicalFilePath() &&
               QFileInfo::exists(a.file);
    return a.host == b.host && a.port == b.port && a.name == b.name && a.service == b.service;
}

bool exec(QSqlQuery &q, const QString &sql, QString *error)
{
    if (sql.isEmpty() || q.exec(sql))
        return true;
    *error = QStringLiteral("Polecenie bazy docelowej nie powiodło się (%1): %2")
                 .arg(sql, engineText(q.lastError()));
    return false;
}

// One table: every row of the source's columns into the target's columns of the same names.
bool copyTable(const QSqlDatabase &source, const QString &sourceTable, QSqlDatabase &target,
               const QString &targetTable, const DatabaseCopyProgress &progress, qint64 *copied,
               QString *error)
{
    const QSqlRecord from = source.record(sourceTable);
    const QSqlRecord to = target.record(targetTable);
    QStringList readColumns;
    QStringList writeColumns;
    for (int i = 0; i < from.count(); ++i) {
        const int j = to.indexOf(from.fieldName(i));
        if (j < 0 || !plainName(from.fieldName(i))) {
            *error = QStringLiteral("Kolumna %1 tabeli %2 nie ma odpowiednika w bazie docelowej.")
                         .arg(from.fieldName(i), sourceTable);
            return false;
        }
        readColumns << from.fieldName(i);
        writeColumns << to.fieldName(j);
    }
    qint64 total = 0;
    if (!countRows(source, sourceTable, &total, error))
        return false;
    QSqlQuery read(source);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT ") + readColumns.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM ") + sourceTable)) {
        *error = QStringLiteral("Odczytanie tabeli %1 nie powiodło się: %2")
                     .arg(sourceTable, engineText(read.lastError()));
        return false;
    }
    // Rows go in by statements of many rows (one round trip to a server for each), the rest one by one.
    const int columns = int(writeColumns.size());
    const int batchRows = std::clamp(kMaxBoundValues / std::max(1, columns), 1, kMaxBatchRows);
    const auto insertOf = [&](int rowCount) -> QString {
        QStringList marks;
        for (int i = 0; i < columns; ++i)
            marks << QStringLiteral("?");
        const QString row = u'(' + marks.join(QStringLiteral(", ")) + u')';
        QStringList rowsText;
        for (int i = 0; i < rowCount; ++i)
            rowsText << row;
        return QStringLiteral("INSERT INTO ") + targetTable + QStringLiteral(" (") +
               writeColumns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") +
               rowsText.join(QStringLiteral(", "));
    };
    QSqlQuery batch(target);
    QSqlQuery single(target);
    if (!batch.prepare(insertOf(batchRows)) || !single.prepare(insertOf(1))) {
        *error =
            QStringLiteral("Zapis tabeli %1 nie powiódł się: %2")
                .arg(targetTable, engineText((batch.lastError().isValid() ? batch : single).lastError()));
        return false;
    }
    QVariantList pending;
    qint64 rows = 0;
    const auto write = [&](QSqlQuery &q, qsizetype from, int count) {
        for (int i = 0; i < count * columns; ++i)
            q.bindValue(i, pending.at(from + i));
        if (q.exec())
            return true;
        *error = QStringLiteral("Zapis tabeli %1 nie powiódł się (wiersze do %2): %3")
                     .arg(targetTable)
                     .arg(rows)
                     .arg(engineText(q.lastError()));
        return false;
    };
    while (read.next()) {
        for (int i = 0; i < columns; ++i)
            pending << read.value(i);
        ++rows;
        if (pending.size() == qsizetype(batchRows) * columns) {
            if (!write(batch, 0, batchRows))
                return false;
            pending.clear();
        }
        if (progress && total > kProgressStep && (rows % kProgressStep == 0 || rows == total))
            progress(targetTable, rows, total);
    }
    for (qsizetype from = 0; from < pending.size(); from += columns)
        if (!write(single, from, 1))
            return false;
    if (read.lastError().isValid()) {
        *error = QStringLiteral("Odczytanie tabeli %1 nie powiodło się: %2")
                     .arg(sourceTable, engineText(read.lastError()));
        return false;
    }
    qint64 written = 0;
    if (!countRows(target, targetTable, &written, error))
        return false;
    if (written != total || rows != total) {
        *error = QStringLiteral("Liczba wierszy tabeli %1 w bazie docelowej (%2) różni się od liczby w bazie "
                                "źródłowej (%3); kopiowanie zostało wycofane.")
                     .arg(targetTable)
                     .arg(written)
                     .arg(total);
        return false;
    }
    *copied = rows;
    return true;
}

// Everything after the target is open and set up: one transaction on each side.
bool copyTables(QSqlDatabase source, QSqlDatabase target, const DatabaseCopyProgress &progress,
                QList<TableCopy> *copied, QString *error)
{
    // The source under its write lock: no program changes it half-way through the copy.
    TransactionGuard reading(source);
    if (!reading.ok()) {
        *error = reading.error();
        return false;
    }
    TransactionGuard writing(target);
    if (!writing.ok()) {
        *error = writing.error();
        return false;
    }
    QHash<QString, QString> sourceTables; // lower-case name -> the source's own spelling
    for (const QString &table : tablesOf(source))
        sourceTables.insert(table.toLower(), table);
    QStringList targetTables = tablesOf(target);
    for (const QString &table : targetTables)
        if (!plainName(table)) {
            *error = QStringLiteral("Nieprawidłowa nazwa tabeli bazy docelowej: %1").arg(table);
            return false;
        }
    for (const QString &table : sourceTables)
        if (!targetTables.contains(table, Qt::CaseInsensitive)) {
            *error = QStringLiteral("Tabela %1 nie ma odpowiednika w bazie docelowej.").arg(table);
            return false;
        }
    std::stable_partition(targetTables.begin(), targetTables.end(), [](const QString &table) {
        return table.compare(kMonthTotalsTable, Qt::CaseInsensitive) != 0;
    });
    QSqlQuery q(target);
    if (!exec(q, SqlDialect::batchMonthTotals(target), error))
        return false;
    // The reference rows InitializeDatabase wrote give way to the source's.
    for (const QString &table : std::as_const(targetTables))
        if (!exec(q, QStringLiteral("DELETE FROM ") + table, error))
            return false;
    for (const QString &table : std::as_const(targetTables)) {
        const QString sourceTable = sourceTables.value(table.toLower());
        if (sourceTable.isEmpty())
            continue; // a table the source is older than: left empty
        if (table.compare(kMonthTotalsTable, Qt::CaseInsensitive) == 0 &&
            !exec(q, QStringLiteral("DELETE FROM ") + table, error))
            return false;
        qint64 rows = 0;
        if (!copyTable(source, sourceTable, target, table, progress, &rows, error))
            return false;
        if (target.record(table).contains(QStringLiteral("ID")) &&
            !exec(q, SqlDialect::keysFollowRows(target, table, QStringLiteral("ID")), error))
            return false;
        // Named as the user knows it (the server folds names to lower case).
        copied->append({SqlDialect::isSqlite(target) ? table : sourceTable, rows});
    }
    if (!writing.commit()) {
        *error = writing.error();
        return false;
    }
    reading.commit();
    return true;
}

} // namespace

DatabaseCopyOutcome CopyDatabase(QSqlDatabase source, const DatabaseLocation &target,
                                 const DatabaseCopyProgress &progress)
{
    DatabaseCopyOutcome outcome;
    const QString where = target.displayName();
    DatabaseLocation current;
    if (ConfiguredDatabase(&current) && sameDatabase(current, target)) {
        outcome.error = QStringLiteral("Baza docelowa (%1) jest bieżącą bazą danych.").arg(where);
        return outcome;
    }
    bool created = false;
    if (!target.isServer()) {
        created = !QFileInfo::exists(target.file);
        if (created && !EnsureFolder(QFileInfo(target.file).absolutePath())) {
            outcome.error =
                QStringLiteral("Nie można utworzyć folderu %1").arg(QFileInfo(target.file).absolutePath());
            return outcome;
        }
        if (!CheckDatabaseFile(target.file, true, &outcome.error))
            return outcome;
    }
    const bool opened = target.isServer()
                            ? OpenServerDatabase(kTargetConnection, target, false, &outcome.error)
                            : OpenDatabase(kTargetConnection, target.file, false, &outcome.error);
    if (opened) {
        QSqlDatabase db = QSqlDatabase::database(kTargetConnection, false);
        outcome.ok = acceptableTarget(db, where, &outcome.error) &&
                     InitializeDatabase(kTargetConnection, &outcome.error) &&
                     copyTables(source, db, progress, &outcome.tables, &outcome.error);
    }
    CloseDatabase(kTargetConnection);
    if (!outcome.ok) {
        outcome.tables.clear();
        if (created)
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(target.file + suffix);
    } else if (!target.isServer()) {
        MakeDatabasePrivate(target.file);
    }
    return outcome;
}
