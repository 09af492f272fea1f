// Commands of Synchro: posting a payments file and the synchronisation with a device folder.
#include "cli.h"

#include "apps/synchro/core/device_folder.h"
#include "apps/synchro/core/synchro_routines.h"

#include "common/folder_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"

namespace {

// Synchro's own connection and its profile rule (--profile, else "Administrator").
bool openSynchroDatabase(const cli::Context &ctx)
{
    QString error;
    if (!ConnectSynchroDatabase(&error)) {
        cli::fail(synchro::ApplicationTitle(), SynchroConnectionFailureText(error));
        return false;
    }
    App().profile = synchro::ProfileFromArguments({QString(), ctx.profile});
    return true;
}

cli::Record postingRecord(const synchro::PostingOutcome &out)
{
    return {{QStringLiteral("posted"), out.posted},
            {QStringLiteral("skipped"), out.skipped},
            {QStringLiteral("message"), synchro::FinalReportText(out.posted, out.skipped)}};
}

KASOMIR_CLI_COMMAND({QStringLiteral("synchro post"), QStringLiteral("synchro post FILE"),
                     QStringLiteral("wczytanie pliku płatności urządzenia przenośnego (Payments.csv)"),
                     [](cli::Context &ctx) {
                         if (ctx.args.size() != 1)
                             return cli::usage(QStringLiteral("synchro post FILE"));
                         if (!openSynchroDatabase(ctx))
                             return int(cli::Failure);
                         const synchro::PostingOutcome out = synchro::ReadChosenFile(ctx.arg(0), false);
                         CloseDatabase(App().connectionName);
                         if (!out.committed)
                             return int(cli::Failure);
                         cli::emitRecord(ctx, postingRecord(out));
                         return int(cli::Ok);
                     }});

KASOMIR_CLI_COMMAND({QStringLiteral("synchro run"), QStringLiteral("synchro run --device DIR"),
                     QStringLiteral("synchronizacja płatności z folderem urządzenia przenośnego"),
                     [](cli::Context &ctx) {
                         const QString folder = ctx.option(QStringLiteral("device"));
                         if (folder.isEmpty() || !ctx.args.isEmpty())
                             return cli::usage(QStringLiteral("synchro run --device DIR"));
                         if (!openSynchroDatabase(ctx))
                             return int(cli::Failure);
                         synchro::DeviceFolder device(folder);
                         synchro::SyncOptions options;
                         options.confirm = false;
                         options.showReport = false;
                         const synchro::SyncOutcome out = synchro::Synchronize(device, DataHomeFolder(), options);
                         CloseDatabase(App().connectionName);
                         if (!out.finished)
                             return int(cli::Failure);
                         cli::Record record = postingRecord(out.posting);
                         record.insert(record.begin() + 2, {QStringLiteral("copied"), out.copied.join(u',')});
                         record.insert(record.begin() + 3, {QStringLiteral("deleted"), out.deleted.join(u',')});
                         cli::emitRecord(ctx, record);
                         return int(cli::Ok);
                     }});

} // namespace
