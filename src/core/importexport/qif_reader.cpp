// QIF: one field a line, the code in the first character; "^" closes a record.
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "statement_reader.h"

namespace {

class QifReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        TransactionState &s = p.state();
        for (const QString &raw : p.inputLines()) {
            const QString line = raw.trimmed();
            const int n = ++s.lineCount;
            if (!s.inTransactionList && line.contains(QLatin1String("!Type:Oth L"), Qt::CaseInsensitive)) {
                s.inTransactionList = true;
                p.ClearPayment();
                p.writeDebug(QStringLiteral("Transaction list open found at line:") % QString::number(n));
            }
            if (line.isEmpty())
                continue;
            const QChar code = line[0].toUpper();
            const QString value = line.mid(1);
            switch (code.unicode()) {
            case 'D':
                s.dateText = value;
                s.date = DMYToDate(value);
                if (!s.date.isValid()) {
                    // Kept for the user to correct in the grid.
                    s.date = p.today();
                    p.writeDebug(QStringLiteral("ProcessQIFMoneyStatement: There was a problem with parsing the "
                                                "date at line: ")
                                 % QString::number(n) % QStringLiteral(". Expectied format was: dd/mm/yyyy"));
                }
                break;
            case 'T':
                s.amountText = value;
                s.amount = ParseAmountMoney(value);
                break;
            case 'P':
                s.title = value;
                s.counterparty = value;
                break;
            case '^':
                if (s.inTransactionList
                    && (!s.dateText.isEmpty() || !s.amountText.isEmpty() || !s.title.isEmpty())) {
                    p.writeDebug(QStringLiteral("Transaction close found at line:") % QString::number(n));
                    p.AppendPayment(0, s.title, s.amount, s.counterparty, s.date);
                    p.ClearPayment();
                }
                break;
            default:
                break;
            }
        }
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateQifReader() { return std::make_unique<QifReader>(); }
