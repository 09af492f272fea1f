// Backup copy and restore of the database, the same as the archiving tool.
#include "cli.h"

#include "core/shell/archive_routines.h"
#include "core/shell/instance_lock.h"
#include "datastore/database_location.h"
#include "datastore/database_routines.h"

namespace
{

KASOMIR_CLI_COMMAND({QStringLiteral("archive"), QStringLiteral("archive --to DIR"),
                     QStringLiteral("kopia zapasowa bazy danych do folderu"), [](cli::Context &ctx) {
                         const QString folder = ctx.option(QStringLiteral("to"));
                         if (folder.isEmpty() || !ctx.args.isEmpty())
                             return cli::usage(QStringLiteral("archive --to DIR"));
                         DatabaseLocation location;
                         QString error;
                         if (!ConfiguredDatabase(&location, &error))
                             return cli::fail(QStringLiteral("Problem archiwizacji"), error);
                         const ArchiveOutcome outcome = ArchiveDatabase(location, folder);
                         if (!outcome.ok)
                             return cli::fail(QStringLiteral("Problem archiwizacji"), outcome.error);
                         RecordBackupDate(QDate::currentDate());
                         // On a server the record also names what was saved.
                         cli::Record record{{QStringLiteral("file"), outcome.file}};
                         if (location.isServer())
                             record.push_back({QStringLiteral("database"), outcome.database});
                         cli::emitRecord(ctx, record);
                         return int(cli::Ok);
                     }});

KASOMIR_CLI_COMMAND({QStringLiteral("restore"), QStringLiteral("restore FILE"),
                     QStringLiteral("odtworzenie bazy danych z kopii zapasowej"), [](cli::Context &ctx) {
                         if (ctx.args.size() != 1)
                             return cli::usage(QStringLiteral("restore FILE"));
                         if (!AcquireKasomirLock())
                             return cli::fail(QStringLiteral("Odtwarzanie danych"),
                                              QStringLiteral("Program Kasomir jest uruchomiony."));
                         DatabaseLocation location;
                         QString error;
                         if (!ConfiguredDatabase(&location, &error)) {
                             ReleaseKasomirLock();
                             return cli::fail(QStringLiteral("Problem odtwarzania"), error);
                         }
                         const ArchiveOutcome outcome = RestoreDatabase(ctx.arg(0), location);
                         ReleaseKasomirLock();
                         if (!outcome.ok)
                             return cli::fail(QStringLiteral("Problem odtwarzania"), outcome.error);
                         cli::Record record{{QStringLiteral("restored"), outcome.file}};
                         if (location.isServer())
                             record.insert(record.end(), {{QStringLiteral("database"), outcome.database},
                                                          {QStringLiteral("previous"), outcome.previous}});
                         cli::emitRecord(ctx, record);
                         return int(cli::Ok);
                     }});

} // namespace
