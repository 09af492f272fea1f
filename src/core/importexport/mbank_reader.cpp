// mBank: the lines between "#data operacji" and "#saldo końcowe", semicolon-separated and quoted.
#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "payments_table.h"
#include "statement_reader.h"

namespace {

class MbankReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        QList<int> lineNumbers;
        const QStringList lines = TImportProcessor::CropImportFile(
            p.inputLines(), QStringLiteral("#data operacji"), QStringLiteral("#saldo końcowe"), &lineNumbers);
        ColumnFile::requireText(p.inputLines());
        ColumnFile file({{QStringLiteral("Data operacji"), 10},
                         {QStringLiteral("Data księgowania"), 10},
                         {QStringLiteral("Opis operacji"), 64},
                         {QStringLiteral("Kwota"), 16}},
                        u';', true);
        const int cDate = file.column(QStringLiteral("Data księgowania"));
        const int cTitle = file.column(QStringLiteral("Opis operacji"));
        const int cAmount = file.column(QStringLiteral("Kwota"));
        const int records = ColumnFile::countRecords(lines, 0);
        p.writeDebug(
            QStringLiteral("ProcessMBankDataSet: Number of records in the source file %1").arg(records));
        if (PaymentsTable *table = p.paymentDataSet())
            table->reserve(table->rowCount() + records);
        ForEachRecord(lines, 0, file, [&](int number, int index) {
            const QDate date = SQLToDate(file.peek(cDate));
            const QString title = file.trimmed(cTitle);
            Money amount;
            if (!p.ReadRowAmount(lineNumbers.value(index), QStringLiteral("Kwota"), file.peek(cAmount),
                                 amount))
                return;
            WriteColumnRowDebug(p, u"ProcessMBankDataSet: AppendPayment(", number, date, title, QStringView(),
                                amount);
            p.AppendPayment(number, title, amount, QString(), date);
            p.ClearPayment();
        });
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateMbankReader() { return std::make_unique<MbankReader>(); }
