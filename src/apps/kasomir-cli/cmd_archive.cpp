// Backup copy and restore of the database, the same as the archiving tool.
#include "cli.h"

#include "core/shell/archive_routines.h"
#include "core/shell/instance_lock.h"
#include "datastore/database_routines.h"

namespace {

KASOMIR_CLI_COMMAND({QStringLiteral("archive"), QStringLiteral("archive --to DIR"),
                     QStringLiteral("kopia zapasowa bazy danych do folderu"), [](cli::Context &ctx) {
                         const QString folder = ctx.option(QStringLiteral("to"));
                         if (folder.isEmpty() || !ctx.args.isEmpty())
                             return cli::usage(QStringLiteral("archive --to DIR"));
                         const ArchiveOutcome outcome = ArchiveDatabase(DatabaseFile(), folder);
                         if (!outcome.ok)
                             return cli::fail(QStringLiteral("Problem archiwizacji"), outcome.error);
                         RecordBackupDate(QDate::currentDate());
                         cli::emitRecord(ctx, {{QStringLiteral("file"), outcome.file}});
                         return int(cli::Ok);
                     }});

KASOMIR_CLI_COMMAND({QStringLiteral("restore"), QStringLiteral("restore FILE"),
                     QStringLiteral("odtworzenie bazy danych z kopii zapasowej"), [](cli::Context &ctx) {
                         if (ctx.args.size() != 1)
                             return cli::usage(QStringLiteral("restore FILE"));
                         if (!AcquireKasomirLock())
                             return cli::fail(QStringLiteral("Odtwarzanie danych"),
                                              QStringLiteral("Program Kasomir jest uruchomiony."));
                         const ArchiveOutcome outcome = RestoreDatabase(ctx.arg(0), DatabaseFile());
                         ReleaseKasomirLock();
                         if (!outcome.ok)
                             return cli::fail(QStringLiteral("Problem odtwarzania"), outcome.error);
                         cli::emitRecord(ctx, {{QStringLiteral("restored"), outcome.file}});
                         return int(cli::Ok);
                     }});

} // namespace
