// doc export-transfer: a stored document appended as a transfer order to the bank interchange file,
// with the checks and messages of the document dialog's "Zapisz do pliku".
#include "cli.h"

#include "core/importexport/export_routines.h"
#include "datastore/app_context.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace ExportRoutines;

namespace
{

const QString kUsage = QStringLiteral("doc export-transfer ID FILE");

int exportTransfer(cli::Context &ctx)
{
    bool numeric = false;
    const int id = ctx.arg(0).toInt(&numeric);
    if (ctx.args.size() != 2 || !numeric || id <= 0 || ctx.arg(1).isEmpty())
        return cli::usage(kUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT d.DNM, d.DDT, d.DVL, d.DPT, a.ANS, c.CSN FROM Documents d "
                             "LEFT JOIN Accounts a ON a.ID = d.DAI LEFT JOIN Contacts c ON c.ID = d.DCN "
                             "WHERE (d.DWN = ?) AND (d.ID = ?)"));
    q.addBindValue(App().profile);
    q.addBindValue(id);
    if (!q.exec())
        return cli::fail(kSaveProblem, q.lastError().text());
    if (!q.next())
        return cli::fail(QStringLiteral("Nieprawidłowa płatność"),
                         QStringLiteral("Nie odnaleziono płatności %1.").arg(id));
    TransferSource source;
    source.title = q.value(0).toString();
    source.date = q.value(1).toString();
    source.amount = Money::fromRaw(q.value(2).toLongLong());
    source.method = q.value(3).toString();
    source.account = q.value(4).toString();
    source.contact = q.value(5).toString();
    const GatherResult gathered = GatherTransfer(App().db(), App().profile, source);
    if (!gathered.ok)
        return cli::fail(gathered.title, gathered.message);
    const ExportResult result = ExportTransfer(ctx.arg(1), gathered.order);
    if (!result.ok)
        return cli::fail(kSaveProblem, ExportFailureText(result.error));
    cli::print(result.line);
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("doc export-transfer"), kUsage,
                     QStringLiteral("dopisanie płatności przelewem do pliku przelewów banku (kodowanie 852)"),
                     exportTransfer});

} // namespace
