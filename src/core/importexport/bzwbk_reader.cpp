// Bank Zachodni WBK: comma-separated, values optionally quoted, two lines before the data; the
// amount is an expense in "Kwota1" or an income in "Kwota2".
#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "statement_reader.h"

namespace {

class BzwbkReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        const QStringList lines = TImportProcessor::CropImportFile(p.inputLines(), 2);
        ColumnFile::requireText(p.inputLines());
        ColumnFile file({{QStringLiteral("Numer wyciagu"), 10},
                         {QStringLiteral("Data ksiegowania"), 10},
                         {QStringLiteral("Data operacji"), 10},
                         {QStringLiteral("Opis operacji"), 255},
                         {QStringLiteral("Kontrahent"), 128},
                         {QStringLiteral("Nazwa rachunku"), 128},
                         {QStringLiteral("Dummy1"), 128},
                         {QStringLiteral("Dummy2"), 128},
                         {QStringLiteral("Typ operacji"), 128},
                         {QStringLiteral("Kwota1"), 128},
                         {QStringLiteral("Kwota2"), 128},
                         {QStringLiteral("Saldo"), 128},
                         {QStringLiteral("Notatka1"), 128},
                         {QStringLiteral("Notatka2"), 128}},
                        u',', true);
        const int cDate = file.column(QStringLiteral("Data ksiegowania"));
        const int cTitle = file.column(QStringLiteral("Opis operacji"));
        const int cContact = file.column(QStringLiteral("Kontrahent"));
        const int cExpense = file.column(QStringLiteral("Kwota1"));
        const int cIncome = file.column(QStringLiteral("Kwota2"));
        p.writeDebug(QStringLiteral("ProcessWBKStatement: Number of records in the source file %1")
                         .arg(ColumnFile::countRecords(lines, 0)));
        ForEachRecord(lines, 0, file, [&](int number, int index) {
            const int line = index + 3; // two lines before the data
            const QDate date = DMYToDate(file.peek(cDate));
            const QString title = file.trimmed(cTitle);
            const QString contact = file.trimmed(cContact);
            const QString expense = file.peek(cExpense);
            Money amount;
            if (expense.isEmpty()
                    ? !p.ReadRowAmount(line, QStringLiteral("Kwota2"), file.peek(cIncome), amount)
                    : !p.ReadRowAmount(line, QStringLiteral("Kwota1"), expense, amount))
                return;
            amount = expense.isEmpty() ? amount.abs() : -amount.abs();
            WriteColumnRowDebug(p, u"ProcessWBKStatement: AppendPayment(", number, date, title, contact,
                                amount);
            p.AppendPayment(number, title, amount, contact, date);
            p.ClearPayment();
        });
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateBzwbkReader() { return std::make_unique<BzwbkReader>(); }
