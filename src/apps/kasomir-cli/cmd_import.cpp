// Statement import into an account, the profile's keywords and the classification of a text.
#include "cli.h"
#include "statement_rejections.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/accounts/account_routines.h"
#include "core/documents/category_routines.h"
#include "core/importexport/category_keyword.h"
#include "core/importexport/import_mappings.h"
#include "core/importexport/import_posting.h"
#include "core/importexport/import_reading.h"
#include "core/importexport/import_summary.h"
#include "core/importexport/keywords.h"
#include "core/importexport/payments_table.h"
#include "core/importexport/statement_formats.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"

#include <QTextStream>
#include <cstdio>
#include <optional>

namespace
{

const QString kImportSynopsis = QStringLiteral(
    "import --account NAME (--format KEY | --mapping NAME) FILE [--learn] [--dry-run] [--json]");

// Connected, the profile chosen, a profile without categories given the demonstration tree.
bool openProfile(const cli::Context &ctx)
{
    if (!cli::connectProfile(ctx))
        return false;
    CategoryRoutines::CopyDemonstrationCategories(App().profile);
    return true;
}

// The profile's bank account of that name; 0 when there is none.
int bankAccountId(const QString &name)
{
    const AccountRoutines::AccountList list =
        AccountRoutines::PopulateAccountList(AccountRoutines::pmTransfer, false, 0);
    for (const auto &item : list.items)
        if (item.name == name || item.name == AccountRoutines::StoredName(name))
            return item.id;
    return 0;
}

cli::Record paymentRecord(const PaymentRow &r)
{
    return {{QStringLiteral("ID"), r.ID},
            {QStringLiteral("Date"), r.Date.isValid() ? DateToSQL(r.Date) : QString()},
            {QStringLiteral("Name"), r.Name},
            {QStringLiteral("Contact"), r.Contact},
            {QStringLiteral("Category"), r.Category},
            {QStringLiteral("Value"), r.Value.toDecimalText()},
            {QStringLiteral("Import"), r.Import},
            {QStringLiteral("Template"), r.Template}};
}

// With --progress (for scripts and tests watching a long import) the posted rows are reported on
// stderr every thousand rows.
void progressLine(int done, int total)
{
    if (done % 1000 != 0 && done != total)
        return;
    QTextStream err(stderr);
    err << "posted " << done << '/' << total << '\n';
    err.flush();
}

int import(cli::Context &ctx)
{
    const QString accountName = ctx.option(QStringLiteral("account"));
    QString key = ctx.option(QStringLiteral("format"));
    const QString mappingName = ctx.option(QStringLiteral("mapping"));
    const bool learn = ctx.flag(QStringLiteral("learn"));
    const bool dryRun = ctx.flag(QStringLiteral("dry-run"));
    const bool progress = ctx.flag(QStringLiteral("progress"));
    if (!mappingName.isEmpty() && key.isEmpty())
        key = QStringLiteral("csv");
    if (accountName.isEmpty() || key.isEmpty() || ctx.args.size() != 1)
        return cli::usage(kImportSynopsis);
    const StatementFormat *format = FindStatementFormat(key);
    if (!format)
        return cli::usage(kImportSynopsis + QStringLiteral(" (nieznany format \"") + key +
                          QStringLiteral("\")"));
    if (format->mapped != !mappingName.isEmpty())
        return cli::usage(kImportSynopsis +
                          QStringLiteral(" (własny format CSV czyta się z --mapping NAZWA)"));
    if (!openProfile(ctx))
        return cli::Failure;
    std::optional<CsvMapping> mapping;
    if (format->mapped) {
        QString message;
        mapping = ImportMappings::LoadImportMapping(App().db(), App().profile, mappingName, &message);
        if (!mapping)
            return cli::fail(QStringLiteral("Własny format CSV"), message);
    }
    const int accountId = bankAccountId(accountName);
    if (accountId <= 0 && !dryRun)
        return cli::fail(QStringLiteral("Importowanie transakcji"),
                         QStringLiteral("Nie odnaleziono rachunku bankowego \"") + accountName + u'"');
    const QString path = ctx.arg(0);
    if (!ImportReading::CheckImportFile(path))
        return cli::Failure;
    PaymentsTable table;
    int rejectedRows = 0;
    {
        // The decoded lines go before the posting; only the rows are needed from here on.
        const ImportReading::StatementRead read = ImportReading::ReadStatementFile(
            format->dialogKey, path, table, false, mapping ? &*mapping : nullptr);
        ReportRejections(read.rejections, read.rejectedRows);
        if (!read.ok)
            return cli::Failure;
        rejectedRows = read.rejectedRows;
    }
    ImportPosting::ReadCategoryPresets(table);
    if (learn)
        for (int i = 0; i < table.rowCount(); ++i)
            table.row(i).Template = true;
    if (dryRun) {
        for (const PaymentRow &r : table.rows())
            cli::emitRecord(ctx, paymentRecord(r));
        return cli::Ok;
    }
    ImportPosting::PostingOptions options;
    options.showCount = !ctx.json;
    options.skippedBad = rejectedRows;
    if (progress)
        options.progress = progressLine;
    const ImportPosting::PostingResult result = ImportPosting::PostPayments(table, accountId, options);
    if (result.stoppedAtInvalidDate)
        return cli::fail(
            QStringLiteral("Importowanie transakcji"),
            QStringLiteral("Data płatności jest nieprawidłowa. Upewnij się że wszystkie importowane "
                           "płatności zawierają poprawne daty"));
    if (!result.completed)
        return cli::Failure;
    if (ctx.json)
        cli::emitRecord(ctx, {{QStringLiteral("posted"), result.posted},
                              {QStringLiteral("skipped"), result.skippedStored},
                              {QStringLiteral("skippedBad"), rejectedRows},
                              {QStringLiteral("message"), result.message}});
    return cli::Ok;
}

int keywordsList(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("keywords list [--json]"));
    if (!openProfile(ctx))
        return cli::Failure;
    bool ok = false;
    const auto list = CategoryKeyword::ProfileKeywords(&ok);
    for (const auto &k : list)
        cli::emitRecord(ctx,
                        {{QStringLiteral("keyword"), k.keyword}, {QStringLiteral("category"), k.category}});
    return ok ? int(cli::Ok) : int(cli::Failure);
}

int keywordsAdd(cli::Context &ctx)
{
    if (ctx.args.size() != 2)
        return cli::usage(QStringLiteral("keywords add WORD CATEGORY"));
    if (!openProfile(ctx))
        return cli::Failure;
    TKeywords keywords(App().profile, App().connectionName);
    if (!keywords.SaveKeyword(ctx.arg(0), ctx.arg(1)))
        return cli::fail(QStringLiteral("Nieprawidłowe słowo kluczowe"),
                         QStringLiteral("Zapisanie słowa kluczowego \"") + ctx.arg(0) +
                             QStringLiteral("\" w kategorii \"") + ctx.arg(1) +
                             QStringLiteral("\" jest niemożliwe. Sprawdź czy kategoria istnieje."));
    cli::emitRecord(ctx, {{QStringLiteral("keyword"), ctx.arg(0).trimmed()},
                          {QStringLiteral("category"), ctx.arg(1).trimmed()}});
    return cli::Ok;
}

int keywordsImport(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usage(QStringLiteral("keywords import FILE"));
    if (!openProfile(ctx))
        return cli::Failure;
    const int before = int(CategoryKeyword::ProfileKeywords().size());
    if (!CategoryKeyword::ImportKeywords(ctx.arg(0)))
        return cli::fail(QStringLiteral("Problem otwierania pliku"),
                         QStringLiteral("Wczytanie pliku słów kluczowych \"") + ctx.arg(0) +
                             QStringLiteral("\" jest niemożliwe."));
    const int after = int(CategoryKeyword::ProfileKeywords().size());
    cli::emitRecord(ctx, {{QStringLiteral("file"), ctx.arg(0)},
                          {QStringLiteral("added"), after - before},
                          {QStringLiteral("keywords"), after}});
    return cli::Ok;
}

int classify(cli::Context &ctx)
{
    const bool exact = ctx.flag(QStringLiteral("exact"));
    if (ctx.args.size() != 1)
        return cli::usage(QStringLiteral("classify \"TEXT\" [--exact] [--json]"));
    if (!openProfile(ctx))
        return cli::Failure;
    TKeywords keywords(App().profile, App().connectionName);
    const QString category = keywords.GetCategoryByKeyword(ctx.arg(0), !exact);
    if (ctx.json) {
        QList<TKeywords::Vote> votes;
        keywords.Votes(ctx.arg(0), !exact, votes);
        QVariantList list;
        for (const auto &v : votes)
            list << QVariantMap{{QStringLiteral("category"), keywords.CategoryName(v.categoryId)},
                                {QStringLiteral("votes"), v.votes}};
        cli::emitRecord(ctx, {{QStringLiteral("text"), ctx.arg(0)},
                              {QStringLiteral("category"), category},
                              {QStringLiteral("votes"), list}});
    } else {
        cli::print(category);
    }
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("import"), kImportSynopsis,
                     QStringLiteral("import wyciągu do rachunku bankowego z propozycją kategorii"), import});
KASOMIR_CLI_COMMAND({QStringLiteral("keywords list"), QStringLiteral("keywords list [--json]"),
                     QStringLiteral("słowa kluczowe profilu i ich kategorie"), keywordsList});
KASOMIR_CLI_COMMAND({QStringLiteral("keywords add"), QStringLiteral("keywords add WORD CATEGORY"),
                     QStringLiteral("słowo kluczowe kategorii (istniejące przenoszone)"), keywordsAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("keywords import"), QStringLiteral("keywords import FILE"),
                     QStringLiteral("wczytanie pliku słów kluczowych (SŁOWO=KATEGORIA, Windows-1250)"),
                     keywordsImport});
KASOMIR_CLI_COMMAND({QStringLiteral("classify"), QStringLiteral("classify \"TEXT\" [--exact] [--json]"),
                     QStringLiteral("kategoria proponowana dla tekstu płatności"), classify});

} // namespace
