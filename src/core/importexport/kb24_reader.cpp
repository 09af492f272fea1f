// Kredyt Bank 24: comma-separated without quoting or header; income and expense in two columns.
#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "statement_reader.h"

namespace {

class Kb24Reader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        p.writeDebug(QStringLiteral("ProcessKredytBankStatement: ->"));
        const QStringList &lines = p.inputLines();
        ColumnFile::requireText(p.inputLines());
        ColumnFile file({{QStringLiteral("data operacji"), 10},
                         {QStringLiteral("data księgowania"), 10},
                         {QStringLiteral("opis operacji"), 64},
                         {QStringLiteral("identyfikator / nazwa odbiorcy"), 64},
                         {QStringLiteral("tytuł płatności"), 64},
                         {QStringLiteral("wpływy"), 16},
                         {QStringLiteral("wydatki"), 16},
                         {QStringLiteral("saldo po operacji"), 16}},
                        u',', false);
        const int cDate = file.column(QStringLiteral("Data księgowania"));
        const int cTitle = file.column(QStringLiteral("Tytuł płatności"));
        const int cContact = file.column(QStringLiteral("Identyfikator / Nazwa odbiorcy"));
        const int cIncome = file.column(QStringLiteral("Wpływy"));
        const int cExpense = file.column(QStringLiteral("Wydatki"));
        p.writeDebug(QStringLiteral("ProcessKredytBankStatement: Number of records in the source file %1")
                         .arg(ColumnFile::countRecords(lines, 0)));
        ForEachRecord(lines, 0, file, [&](int number, int index) {
            const QDate date = SQLToDate(file.peek(cDate));
            const QString title = file.trimmed(cTitle);
            const QString contact = file.trimmed(cContact);
            // The income, or when it is blank or 0 the expense; a value that is not a number is no 0.
            Money amount;
            const QString income = file.peek(cIncome);
            if (!income.isEmpty() && !p.ReadRowAmount(index + 1, QStringLiteral("wpływy"), income, amount))
                return;
            amount = amount.abs();
            if (amount.isZero()) {
                if (!p.ReadRowAmount(index + 1, QStringLiteral("wydatki"), file.peek(cExpense), amount))
                    return;
                amount = -amount.abs();
            }
            WriteColumnRowDebug(p, u"ProcessKredytBankStatement: AppendPayment(", number, date, title,
                                contact, amount);
            p.AppendPayment(number, title, amount, contact, date);
            p.ClearPayment();
        });
        p.writeDebug(QStringLiteral("ProcessKredytBankStatement: <-"));
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateKb24Reader() { return std::make_unique<Kb24Reader>(); }
