// QIF: one field a line, the code in the first character; "^" closes a record. The transaction
// lists of bank, card, cash and asset or liability accounts are read; other lists (investments,
// categories, classes) and the account blocks between "!Account" and "^" are skipped.
#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "statement_reader.h"

namespace
{

// The list a "!Type:" line opens holds transactions this reader takes.
bool readableList(const QString &line)
{
    const QString type = line.mid(6).trimmed();
    for (const char *name : {"Bank", "CCard", "Cash", "Oth A", "Oth L"})
        if (type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

class QifReader : public StatementReader
{
public:
    void read(TImportProcessor &p) override
    {
        TransactionState &s = p.state();
        bool anyList = false;
        ColumnFile::requireText(p.inputLines()); // a binary file gives no rows, but says so
        bool inAccount = false;                  // inside an "!Account" block
        int recordLine = 0;                      // first line of the record being gathered
        QString badField, badText;
        for (const QString &raw : p.inputLines()) {
            const QString line = raw.trimmed();
            const int n = ++s.lineCount;
            if (line.startsWith(u'!')) {
                if (line.startsWith(QLatin1String("!Type:"), Qt::CaseInsensitive)) {
                    inAccount = false;
                    s.inTransactionList = readableList(line);
                    p.ClearPayment();
                    badField.clear();
                    recordLine = 0;
                    if (s.inTransactionList) {
                        anyList = true;
                        p.writeDebug(QStringLiteral("Transaction list open found at line:") %
                                     QString::number(n));
                    } else {
                        p.writeDebug(QStringLiteral("List skipped at line:") % QString::number(n) % u": " %
                                     line);
                    }
                } else if (line.startsWith(QLatin1String("!Account"), Qt::CaseInsensitive)) {
                    inAccount = true;
                    s.inTransactionList = false;
                }
                continue;
            }
            if (line.isEmpty())
                continue;
            if (inAccount) {
                if (line.startsWith(u'^'))
                    inAccount = false;
                continue;
            }
            if (!s.inTransactionList)
                continue;
            if (!recordLine)
                recordLine = n;
            const QChar code = line[0].toUpper();
            const QString value = line.mid(1);
            switch (code.unicode()) {
            case 'D':
                s.dateText = value;
                s.date = DMYToDate(value);
                if (!s.date.isValid() && badField.isEmpty()) {
                    p.writeDebug(
                        QStringLiteral("ProcessQIFMoneyStatement: There was a problem with parsing the "
                                       "date at line: ") %
                        QString::number(n) % QStringLiteral(". Expectied format was: dd/mm/yyyy"));
                    badField = QStringLiteral("D (data)");
                    badText = value;
                }
                break;
            case 'T':
                s.amountText = value;
                if (const std::optional<Money> amount = ReadAmountMoney(value)) {
                    s.amount = *amount;
                } else if (badField.isEmpty()) {
                    badField = QStringLiteral("T (kwota)");
                    badText = value;
                }
                break;
            case 'P':
                s.title = value;
                s.counterparty = value;
                break;
            case '^':
                if (!s.dateText.isEmpty() || !s.amountText.isEmpty() || !s.title.isEmpty()) {
                    p.writeDebug(QStringLiteral("Transaction close found at line:") % QString::number(n));
                    // A record needs its date and amount: none is made up.
                    if (badField.isEmpty() && s.dateText.isEmpty())
                        badField = QStringLiteral("D (data)");
                    if (badField.isEmpty() && s.amountText.isEmpty())
                        badField = QStringLiteral("T (kwota)");
                    if (badField.isEmpty())
                        p.AppendPayment(0, s.title, s.amount, s.counterparty, s.date);
                    else
                        p.RejectLine(recordLine, badField, badText);
                }
                p.ClearPayment();
                badField.clear();
                badText.clear();
                recordLine = 0;
                break;
            default:
                break;
            }
        }
        if (!anyList)
            throw ImportError(
                QStringLiteral("Plik nie zawiera listy transakcji, którą program potrafi odczytać "
                               "(!Type:Bank, !Type:CCard, !Type:Cash, !Type:Oth A, !Type:Oth L)."));
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateQifReader()
{
    return std::make_unique<QifReader>();
}
