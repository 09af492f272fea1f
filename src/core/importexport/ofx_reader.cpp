// OFX (the SGML form of Money 98): tags anywhere in a line, a value up to its closing tag or, when
// the line has none, after the first ">".
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/string_routines.h"
#include "import_processor.h"
#include "statement_reader.h"

namespace {

enum Tag : unsigned {
    tBankTranList = 1u << 0,
    tStmtTrn = 1u << 1,
    tStmtTrnEnd = 1u << 2,
    tTrnType = 1u << 3,
    tDtPosted = 1u << 4,
    tTrnAmt = 1u << 5,
    tName = 1u << 6,
    tMemo = 1u << 7,
};

bool tagAt(QStringView line, qsizetype at, QLatin1StringView tag)
{
    return line.mid(at, tag.size()).compare(tag, Qt::CaseInsensitive) == 0;
}

// One pass over the line's "<" finds which of the tags it holds.
unsigned tagsOf(QStringView line)
{
    unsigned tags = 0;
    qsizetype at = line.indexOf(u'<');
    while (at >= 0 && at + 1 < line.size()) {
        switch (line[at + 1].toUpper().unicode()) {
        case 'B':
            if (tagAt(line, at, QLatin1StringView("<BANKTRANLIST>")))
                tags |= tBankTranList;
            break;
        case 'S':
            if (tagAt(line, at, QLatin1StringView("<STMTTRN>")))
                tags |= tStmtTrn;
            break;
        case '/':
            if (tagAt(line, at, QLatin1StringView("</STMTTRN>")))
                tags |= tStmtTrnEnd;
            break;
        case 'T':
            if (tagAt(line, at, QLatin1StringView("<TRNTYPE>")))
                tags |= tTrnType;
            else if (tagAt(line, at, QLatin1StringView("<TRNAMT>")))
                tags |= tTrnAmt;
            break;
        case 'D':
            if (tagAt(line, at, QLatin1StringView("<DTPOSTED>")))
                tags |= tDtPosted;
            break;
        case 'N':
            if (tagAt(line, at, QLatin1StringView("<NAME>")))
                tags |= tName;
            break;
        case 'M':
            if (tagAt(line, at, QLatin1StringView("<MEMO>")))
                tags |= tMemo;
            break;
        default:
            break;
        }
        at = line.indexOf(u'<', at + 1);
    }
    return tags;
}

QString tagValue(const QString &tag, const QString &line)
{
    QString v = TagValue(tag, line);
    if (v.isEmpty())
        v = TextAfter(line, QStringLiteral(">"));
    return v;
}

class OfxReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        TransactionState &s = p.state();
        unsigned seen = 0; // tags already taken in this transaction
        for (const QString &raw : p.inputLines()) {
            const QString line = raw.trimmed();
            const int n = ++s.lineCount;
            const unsigned tags = tagsOf(line);
            if (tags & tBankTranList) {
                s.inTransactionList = true;
                p.writeDebug(QStringLiteral("Transaction list open found at line:") % QString::number(n));
            }
            if (s.inTransactionList && line.compare(QLatin1String("</BANKTRANLIST>"), Qt::CaseInsensitive) == 0) {
                s.inTransactionList = false;
                p.writeDebug(QStringLiteral("Transaction list close found at line:") % QString::number(n));
            }
            if (tags & tStmtTrn) {
                s.inTransaction = true;
                seen = 0;
                p.writeDebug(QStringLiteral("Transaction open found at line:") % QString::number(n));
            }
            const unsigned fields = tags & (tTrnType | tDtPosted | tTrnAmt | tName | tMemo);
            if (fields && !s.inTransaction) {
                outside(p, tags, n);
            } else if (fields) {
                const unsigned fresh = fields & ~seen;
                seen |= fields;
                if (fresh & tTrnType) {
                    s.transactionType = tagValue(QStringLiteral("TRNTYPE"), line);
                    p.writeDebug(QStringLiteral("Transaction type found at line:") % QString::number(n)
                                 % QStringLiteral(": ") % s.transactionType);
                }
                if (fresh & tDtPosted) {
                    s.dateText = tagValue(QStringLiteral("DTPOSTED"), line);
                    s.date = CompactToDate(s.dateText.left(8));
                }
                if (fresh & tTrnAmt) {
                    s.amountText = tagValue(QStringLiteral("TRNAMT"), line);
                    s.amount = ParseAmountMoney(s.amountText);
                }
                if (fresh & tName)
                    s.counterparty = tagValue(QStringLiteral("NAME"), line);
                if (fresh & tMemo)
                    s.title = tagValue(QStringLiteral("MEMO"), line);
            }
            if ((tags & tStmtTrnEnd) && s.inTransaction) {
                p.writeDebug(QStringLiteral("Transaction close found at line:") % QString::number(n));
                p.AppendPayment(0, s.title, s.amount, s.counterparty, s.date);
                p.ClearPayment();
                s.inTransaction = false;
                seen = 0;
            }
        }
    }

private:
    static void outside(TImportProcessor &p, unsigned tags, int n)
    {
        const QString at = QString::number(n);
        if (tags & tTrnType)
            p.writeDebug(QStringLiteral("Transaction type marker found outside transaction block at line:") % at);
        if (tags & tDtPosted)
            p.writeDebug(QStringLiteral("Transaction posted marker found outside transaction block at line:") % at);
        if (tags & tTrnAmt)
            p.writeDebug(QStringLiteral("Transaction amount marker found outside transaction block at line:") % at);
        if (tags & tName)
            p.writeDebug(QStringLiteral("Transaction contact marker found outside transaction block at line:") % at);
        if (tags & tMemo)
            p.writeDebug(QStringLiteral("Transaction name marker found outside transaction block at line:") % at);
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateOfxReader() { return std::make_unique<OfxReader>(); }
