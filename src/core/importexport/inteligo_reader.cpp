// Inteligo: comma-separated and quoted, a header line; the title is made of four columns.
#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "statement_reader.h"

namespace {

class InteligoReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        const QStringList &lines = p.inputLines();
        ColumnFile::requireText(p.inputLines());
        ColumnFile file({{QStringLiteral("Id"), 0, true},
                         {QStringLiteral("Data księgowania"), 10},
                         {QStringLiteral("Data zlecona"), 10},
                         {QStringLiteral("Typ transakcji"), 32},
                         {QStringLiteral("Kwota"), 16},
                         {QStringLiteral("Waluta"), 16},
                         {QStringLiteral("Saldo po transakcji"), 16},
                         {QStringLiteral("Rachunek nadawcy/odbiorcy"), 64},
                         {QStringLiteral("Nazwa nadawcy/odbiorcy"), 64},
                         {QStringLiteral("Tytuł(1)"), 64},
                         {QStringLiteral("Tytuł(2)"), 64},
                         {QStringLiteral("Tytuł(3)"), 64},
                         {QStringLiteral("Tytuł(4)"), 64}},
                        u',', true);
        if (!lines.isEmpty())
            file.mapHeader(lines[0]);
        const int cDate = file.column(QStringLiteral("Data księgowania"));
        const int cType = file.column(QStringLiteral("Typ transakcji"));
        const int cAmount = file.column(QStringLiteral("Kwota"));
        const int cContact = file.column(QStringLiteral("Nazwa nadawcy/odbiorcy"));
        const int cTitle1 = file.column(QStringLiteral("Tytuł(1)"));
        p.writeDebug(QStringLiteral("ProcessInteligoDataSet: Number of records in the source file %1")
                         .arg(ColumnFile::countRecords(lines, 1)));
        ForEachRecord(lines, 1, file, [&](int number, int index) {
            const QDate date = SQLToDate(file.peek(cDate));
            QString title = (file.value(cTitle1).trimmed() % u' ' % file.value(cTitle1 + 1).trimmed() % u' '
                             % file.value(cTitle1 + 2).trimmed() % u' ' % file.value(cTitle1 + 3).trimmed());
            title = title.trimmed();
            if (title.isEmpty())
                title = file.trimmed(cType);
            const QString contact = file.trimmed(cContact);
            Money amount;
            if (!p.ReadRowAmount(index + 1, QStringLiteral("Kwota"), file.peek(cAmount), amount))
                return;
            WriteColumnRowDebug(p, u"ProcessInteligoDataSet: AppendPayment(", number, date, title, contact,
                                amount);
            p.AppendPayment(number, title, amount, contact, date);
            p.ClearPayment();
        });
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateInteligoReader() { return std::make_unique<InteligoReader>(); }
