// The user's own CSV format: the processor's mapping says where date, amount, title and contact
// stand. A record whose date or amount cannot be read is reported and left out.
#include "column_file.h"
#include "csv_mapping.h"
#include "import_processor.h"
#include "statement_reader.h"

namespace
{

class MappedCsvReader : public StatementReader
{
public:
    void read(TImportProcessor &p) override
    {
        const CsvMapping &m = p.csvMapping();
        if (const QString problem = m.problem(); !problem.isEmpty())
            throw ImportError(problem);
        const QStringList &lines = p.inputLines();
        ColumnFile::requireText(lines);
        p.writeDebug(u"ProcessMappedCsv: format \"" % m.name % u'"');
        MappedCsvRecords records(lines, m.headerRows, m.delimiter, m.quote);
        int number = 0;
        while (records.next()) {
            ++number;
            const MappedRecord r = ReadMappedRecord(records, m);
            if (!r.badField.isEmpty()) {
                p.RejectLine(records.line(), r.badField, r.badText);
                continue;
            }
            WriteColumnRowDebug(p, u"ProcessMappedCsv: AppendPayment(", number, r.date, r.title, r.contact,
                                r.amount);
            p.AppendPayment(number, r.title, r.amount, r.contact, r.date);
        }
        p.writeDebug(QStringLiteral("ProcessMappedCsv: Number of records in the source file %1").arg(number));
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateMappedCsvReader()
{
    return std::make_unique<MappedCsvReader>();
}
