// Bank Pekao: tab-separated without quoting, the first line skipped, columns by position.
#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "payments_table.h"
#include "statement_reader.h"

namespace {

class PekaoReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        p.writeDebug(QStringLiteral("ProcessPekaoStatement: ->"));
        if (!p.paymentDataSet())
            throw ImportError(QStringLiteral("Wystąpił problem z plikiem który jest importowany. Nie znaleziono "
                                             "żadnych danych do zaimportowania. Sprawdź instrukcje importowania "
                                             "plików: TImportProcessor.AppendPayment PaymentDataSet must be assigned"));
        const QStringList &lines = p.inputLines();
        ColumnFile file({{QStringLiteral("DataKsiegowania"), 10},
                         {QStringLiteral("DataWaluty"), 10},
                         {QStringLiteral("SzczegolyOdbiorcyNadawcy"), 64},
                         {QStringLiteral("RachunekOdbiorcyNadawcy"), 64},
                         {QStringLiteral("Tytulem"), 128},
                         {QStringLiteral("KwotaOperacji"), 16},
                         {QStringLiteral("Waluta"), 8},
                         {QStringLiteral("NumerReferencyjny"), 32},
                         {QStringLiteral("TypOperacji"), 32}},
                        u'\t', false);
        const int cDate = file.column(QStringLiteral("DataKsiegowania"));
        const int cContact = file.column(QStringLiteral("SzczegolyOdbiorcyNadawcy"));
        const int cTitle = file.column(QStringLiteral("Tytulem"));
        const int cAmount = file.column(QStringLiteral("KwotaOperacji"));
        p.writeDebug(QStringLiteral("ProcessPekaoDataSet: Number of records in the source file: (%1)")
                         .arg(ColumnFile::countRecords(lines, 1)));
        const QString prefix = QStringLiteral("ProcessPekaoDataSet");
        const QString dateFormat = QStringLiteral("yyyymmdd");
        try {
            ColumnFile::requireText(lines);
            ForEachRecord(lines, 1, file, [&](int number, int index) {
                AppendCheckedPayment(p, prefix, number, index + 1, file.trimmed(cDate), dateFormat,
                                     file.trimmed(cTitle), file.trimmed(cContact), file.trimmed(cAmount));
            });
        } catch (const ImportError &e) {
            throw ImportError(QStringLiteral("Wystąpił problem z plikiem który jest importowany. Najprawdopodobniej "
                                             "próbujesz wczytać nieprawidłowy plik do programu. Sprawdź instrukcje "
                                             "importowania plików: ")
                              + e.message());
        }
    }
};

} // namespace

std::unique_ptr<StatementReader> CreatePekaoReader() { return std::make_unique<PekaoReader>(); }
