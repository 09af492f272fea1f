#pragma once
// Moving a household's data between the engines: every table of an open database copied into
// another one (a new SQLite file or an empty PostgreSQL database), as kasomir-cli "database copy"
// does it. The target gets its schema from InitializeDatabase; its reference rows give way to the
// source's rows, keys included, all in one transaction of the target with a row count checked per
// table, so the target ends either as a full copy or as it was before the copy began.

#include "database_location.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

struct TableCopy {
    QString table;
    qint64 rows = 0;
};

struct DatabaseCopyOutcome {
    bool ok = false;
    QString error;           // a Polish sentence (the engine's text after it) on failure
    QList<TableCopy> tables; // what was copied, in the order of the copy
};

// Called while a large table is copied: rows done of total.
using DatabaseCopyProgress = std::function<void(const QString &table, qint64 done, qint64 total)>;

// Copies every table of `source` (an open, initialized connection of the programs) into the
// database at `target`, which must hold no tables or be a new database of the programs (nothing
// in it but what InitializeDatabase writes); anything else is refused and left untouched. The
// source is read under its write lock, so no program changes it while the copy runs. A new target
// file that ends without a copy is removed again.
DatabaseCopyOutcome CopyDatabase(QSqlDatabase source, const DatabaseLocation &target,
                                 const DatabaseCopyProgress &progress = {});
