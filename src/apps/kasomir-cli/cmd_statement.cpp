// Statement files: the formats and the rows a statement gives (what the import dialog shows).
#include "cli.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/importexport/import_processor.h"
#include "core/importexport/payments_table.h"
#include "core/importexport/statement_formats.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString kReadSynopsis = QStringLiteral("statement read --format KEY FILE [--json] [--debug]");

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
    const QString key = ctx.option(QStringLiteral("format"));
    const bool debug = ctx.flag(QStringLiteral("debug"));
    if (key.isEmpty() || ctx.args.size() != 1)
        return cli::usage(kReadSynopsis);
    const StatementFormat *format = FindStatementFormat(key);
    if (!format)
        return cli::usage(QStringLiteral("nieznany format \"") + key + QStringLiteral("\"; dostępne: ") + formatKeys());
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
        lines = DecodeStatementLines(file.readAll(), *format);
    }
    PaymentsTable table;
    table.open();
    TImportProcessor processor(lines, format->number);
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
    }
    return ok ? cli::Ok : cli::Failure;
}

KASOMIR_CLI_COMMAND({QStringLiteral("statement formats"), QStringLiteral("statement formats"),
                     QStringLiteral("formaty wyciągów: numer, klucz, nazwa"), formats});
KASOMIR_CLI_COMMAND({QStringLiteral("statement read"), kReadSynopsis,
                     QStringLiteral("wiersze płatności odczytane z pliku wyciągu"), read});

} // namespace
