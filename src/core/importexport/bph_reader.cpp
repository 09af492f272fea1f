// Bank BPH: "|"-separated without quoting, a header line naming the columns.
#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "statement_reader.h"

namespace {

class BphReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        const QStringList &lines = p.inputLines();
        ColumnFile::requireText(p.inputLines());
        ColumnFile file({{QStringLiteral("Unikalny identyfikator"), 16},
                         {QStringLiteral("Data księgowania"), 32},
                         {QStringLiteral("Data efektywnej operacji"), 128},
                         {QStringLiteral("Rachunek nadawcy-odbiorcy"), 128},
                         {QStringLiteral("Nazwa nadawcy/odbiorcy"), 128},
                         {QStringLiteral("Tytułem"), 128},
                         {QStringLiteral("Opis operacji"), 128},
                         {QStringLiteral("Kwota"), 128},
                         {QStringLiteral("Typ"), 128},
                         {QStringLiteral("Notatka"), 128},
                         {QStringLiteral("Saldo"), 128}},
                        u'|', false);
        if (!lines.isEmpty())
            file.mapHeader(lines[0]);
        const int cDate = file.column(QStringLiteral("Data księgowania"));
        const int cTitle = file.column(QStringLiteral("Tytułem"));
        const int cContact = file.column(QStringLiteral("Nazwa nadawcy/odbiorcy"));
        const int cAmount = file.column(QStringLiteral("Kwota"));
        p.writeDebug(QStringLiteral("ProcessBPHStatement: Number of records in the source file %1")
                         .arg(ColumnFile::countRecords(lines, 1)));
        TransactionState &s = p.state();
        ForEachRecord(lines, 1, file, [&](int number, int index) {
            // A date in another form ends the import (StringToDate throws).
            s.dateText = file.trimmed(cDate);
            s.date = StringToDate(s.dateText, QStringLiteral("dd-mm-yyyy"));
            s.title = file.trimmed(cTitle);
            s.counterparty = file.trimmed(cContact);
            s.amountText = file.trimmed(cAmount);
            if (!p.ReadRowAmount(index + 1, QStringLiteral("Kwota"), s.amountText, s.amount))
                return;
            WriteColumnRowDebug(p, u"ProcessBPHDataSet: AppendPayment(", number, s.date, s.title,
                                s.counterparty, s.amount);
            p.AppendPayment(number, s.title, s.amount, s.counterparty, s.date);
        });
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateBphReader() { return std::make_unique<BphReader>(); }
