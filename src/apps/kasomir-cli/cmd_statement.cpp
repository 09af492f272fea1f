// Statement files: the formats and the rows a statement gives (what the import dialog shows).
#include "cli.h"
#include "statement_rejections.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/importexport/import_mappings.h"
#include "core/importexport/import_processor.h"
#include "core/importexport/payments_table.h"
#include "core/importexport/statement_formats.h"
#include "datastore/app_context.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

void ReportRejections(const QStringList &messages, int count)
{
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::Utf8);
    for (const QString &m : messages)
        err << "Pominięty wiersz: " << m << '\n';
    if (count > messages.size())
        err << "Pominięty wiersz: i " << (count - messages.size()) << " kolejnych\n";
}

namespace {

const QString kReadSynopsis =
    QStringLiteral("statement read --format KEY FILE | --mapping NAME FILE [--json] [--debug]");
const QString kMappingAddSynopsis = QStringLiteral(
    "statement mapping add NAME --date N (--amount N | --debit N --credit N) [--title N[,N...]] [--contact "
    "N] "
    "[--delimiter C] [--quote C|--no-quote] [--codepage NAME] [--skip N] [--date-pattern P] [--decimal C]");

QString formatKeys()
{
    QStringList keys;
    for (const auto &f : StatementFormats())
        keys << f.key;
    return keys.join(QStringLiteral(", "));
}

int formats(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("statement formats"));
    for (const auto &f : StatementFormats())
        cli::emitRecord(ctx, {{QStringLiteral("Number"), f.number}, {QStringLiteral("Key"), f.key},
                              {QStringLiteral("Name"), f.name}});
    return cli::Ok;
}

int read(cli::Context &ctx)
{
    const QString mappingName = ctx.option(QStringLiteral("mapping"));
    QString key = ctx.option(QStringLiteral("format"));
    const bool debug = ctx.flag(QStringLiteral("debug"));
    if (!mappingName.isEmpty() &&
        (key.isEmpty() || key.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0))
        key = QStringLiteral("csv");
    else if (!mappingName.isEmpty())
        return cli::usage(kReadSynopsis);
    if (key.isEmpty() || ctx.args.size() != 1)
        return cli::usage(kReadSynopsis);
    const StatementFormat *format = FindStatementFormat(key);
    if (!format)
        return cli::usage(QStringLiteral("nieznany format \"") + key + QStringLiteral("\"; dostępne: ") +
                          formatKeys());
    if (format->mapped && mappingName.isEmpty())
        return cli::usage(kReadSynopsis + QStringLiteral(" (własny format CSV czyta się z --mapping NAZWA)"));
    std::optional<CsvMapping> mapping;
    if (format->mapped) {
        if (!cli::openProfileDatabase(ctx))
            return cli::Failure;
        QString message;
        mapping = ImportMappings::LoadImportMapping(App().db(), App().profile, mappingName, &message);
        if (!mapping)
            return cli::fail(QStringLiteral("Własny format CSV"), message);
    }
    const QString path = ctx.arg(0);
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        ShowMessageDialog(QStringLiteral("Importowanie wyciągów"),
                          QStringLiteral("Nie znaleziono wskazanego pliku do importowania.\r\n\r\nUpewnij się że masz "
                                         "prawa dostępu do wskazanego pliku oraz że wskazany dysk znajduje się w "
                                         "napędzie."),
                          mkMessage);
        return cli::Failure;
    }
    QStringList lines;
    if (!format->spreadsheet) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ShowInfoDialog(QStringLiteral("Problem otwierania pliku"),
                           QStringLiteral("Otworzenie wskazanego pliku jest niemożliwe. Upewnij się masz dostęp do "
                                          "pliku i że nie jest otworzony przez inną aplikację."),
                           path, file.errorString());
            return cli::Failure;
        }
        lines = mapping ? DecodeMappedLines(file.readAll(), *mapping)
                        : DecodeStatementLines(file.readAll(), *format);
    }
    PaymentsTable table;
    table.open();
    TImportProcessor processor(lines, format->number);
    if (mapping)
        processor.setCsvMapping(*mapping);
    processor.setPaymentDataSet(&table);
    processor.setFileName(path);
    if (format->spreadsheet)
        processor.setSpreadsheetPath(path);
    processor.setDebugEnabled(debug);
    const bool ok = ProcessStatementReporting(processor);
    for (const PaymentRow &r : table.rows())
        cli::emitRecord(ctx, {{QStringLiteral("ID"), r.ID},
                              {QStringLiteral("Date"), r.Date.isValid() ? DateToSQL(r.Date) : QString()},
                              {QStringLiteral("Name"), r.Name},
                              {QStringLiteral("Contact"), r.Contact},
                              {QStringLiteral("Category"), r.Category},
                              {QStringLiteral("Value"), r.Value.toDecimalText()},
                              {QStringLiteral("Comment"), r.Comment},
                              {QStringLiteral("Import"), r.Import},
                              {QStringLiteral("Template"), r.Template}});
    if (debug) {
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        for (const QString &line : processor.debugLines())
            err << line << '\n';
    } else {
        ReportRejections(processor.rejections(), processor.rejectedRows());
    }
    return ok ? cli::Ok : cli::Failure;
}

// The key=value lines of a mapping from the options given (the same form the table stores).
int mappingAdd(cli::Context &ctx)
{
    const struct {
        const char *option;
        const char *key;
    } options[] = {{"delimiter", "delimiter"}, {"quote", "quote"},     {"codepage", "codepage"},
                   {"skip", "skip"},           {"date", "date"},       {"date-pattern", "datepattern"},
                   {"amount", "amount"},       {"debit", "debit"},     {"credit", "credit"},
                   {"title", "title"},         {"contact", "contact"}, {"decimal", "decimal"}};
    QStringList text;
    for (const auto &o : options) {
        const QString value = ctx.option(QString::fromLatin1(o.option), QStringLiteral("\x01"));
        if (value != QStringLiteral("\x01"))
            text << QString::fromLatin1(o.key) + u'=' + value;
    }
    if (ctx.flag(QStringLiteral("no-quote")))
        text << QStringLiteral("quote=");
    if (ctx.args.size() != 1)
        return cli::usage(kMappingAddSynopsis);
    QString message;
    const std::optional<CsvMapping> mapping =
        CsvMapping::fromText(ctx.arg(0).trimmed(), text.join(u'\n'), &message);
    if (!mapping)
        return cli::usage(kMappingAddSynopsis + QStringLiteral(" (") + message + u')');
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const ImportMappings::Result saved =
        ImportMappings::SaveImportMapping(App().db(), App().profile, *mapping);
    if (!saved.ok)
        return cli::fail(QStringLiteral("Własny format CSV"), saved.message);
    cli::emitRecord(ctx, {{QStringLiteral("Name"), mapping->name}});
    return cli::Ok;
}

int mappingList(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("statement mapping list [--json]"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    bool ok = false;
    QString message;
    const QStringList names = ImportMappings::ImportMappingNames(App().db(), App().profile, &ok, &message);
    if (!ok)
        return cli::fail(QStringLiteral("Własny format CSV"), message);
    for (const QString &name : names) {
        const std::optional<CsvMapping> m =
            ImportMappings::LoadImportMapping(App().db(), App().profile, name, &message);
        cli::Record record{{QStringLiteral("Name"), name}};
        for (const QString &line :
             m ? m->toText().split(u'\n') : QStringList{QStringLiteral("error=") + message}) {
            const qsizetype eq = line.indexOf(u'=');
            record.emplace_back(line.left(eq), line.mid(eq + 1));
        }
        cli::emitRecord(ctx, record);
    }
    return cli::Ok;
}

int mappingDelete(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usage(QStringLiteral("statement mapping delete NAME"));
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const ImportMappings::Result r =
        ImportMappings::DeleteImportMapping(App().db(), App().profile, ctx.arg(0));
    if (!r.ok)
        return cli::fail(QStringLiteral("Własny format CSV"), r.message);
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("statement formats"), QStringLiteral("statement formats"),
                     QStringLiteral("formaty wyciągów: numer, klucz, nazwa"), formats});
KASOMIR_CLI_COMMAND({QStringLiteral("statement read"), kReadSynopsis,
                     QStringLiteral("wiersze płatności odczytane z pliku wyciągu"), read});
KASOMIR_CLI_COMMAND({QStringLiteral("statement mapping add"), kMappingAddSynopsis,
                     QStringLiteral("zapis własnego formatu CSV profilu"), mappingAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("statement mapping list"),
                     QStringLiteral("statement mapping list [--json]"),
                     QStringLiteral("własne formaty CSV profilu"), mappingList});
KASOMIR_CLI_COMMAND({QStringLiteral("statement mapping delete"),
                     QStringLiteral("statement mapping delete NAME"),
                     QStringLiteral("usunięcie własnego formatu CSV"), mappingDelete});

} // namespace
