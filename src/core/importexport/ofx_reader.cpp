// OFX (the SGML form of Money 98): tags anywhere in a line, a value up to its closing tag or, when
// the line has none, after the first ">".
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "statement_reader.h"
#include "text_buffers.h"

namespace {

enum TagIndex { iBankTranList, iStmtTrn, iStmtTrnEnd, iTrnType, iDtPosted, iTrnAmt, iName, iMemo, kTagCount };

struct LineTags {
    unsigned found = 0;
    qsizetype at[kTagCount] = {}; // first occurrence of each found tag
};

// The text at the position equals the (ASCII) name without regard to case.
bool nameAt(QStringView line, qsizetype at, QLatin1StringView name)
{
    const QStringView part = line.mid(at, name.size());
    if (part.size() != name.size())
        return false;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char16_t c = part[i].unicode();
        if (c >= 128) // a letter that folds to an ASCII one
            return part.compare(name, Qt::CaseInsensitive) == 0;
        const char16_t n = char16_t(uchar(name[i].toLatin1()));
        const bool letter = unsigned((c | 0x20) - u'a') <= 25u;
        if ((c | 0x20) != (n | 0x20) || (!letter && c != n))
            return false;
    }
    return true;
}

bool tagAt(QStringView line, qsizetype at, QLatin1StringView tag) { return nameAt(line, at, tag); }

void note(LineTags &t, TagIndex i, qsizetype at)
{
    if (!(t.found & (1u << i))) {
        t.found |= 1u << i;
        t.at[i] = at;
    }
}

// One pass over the line's "<" finds which of the tags it holds and where.
LineTags tagsOf(QStringView line)
{
    LineTags t;
    qsizetype at = line.indexOf(u'<');
    while (at >= 0 && at + 1 < line.size()) {
        const char16_t c = line[at + 1].unicode();
        switch (c < 128 ? (c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) : QChar::toUpper(char32_t(c))) {
        case 'B':
            if (tagAt(line, at, QLatin1StringView("<BANKTRANLIST>")))
                note(t, iBankTranList, at);
            break;
        case 'S':
            if (tagAt(line, at, QLatin1StringView("<STMTTRN>")))
                note(t, iStmtTrn, at);
            break;
        case '/':
            if (tagAt(line, at, QLatin1StringView("</STMTTRN>")))
                note(t, iStmtTrnEnd, at);
            break;
        case 'T':
            if (tagAt(line, at, QLatin1StringView("<TRNTYPE>")))
                note(t, iTrnType, at);
            else if (tagAt(line, at, QLatin1StringView("<TRNAMT>")))
                note(t, iTrnAmt, at);
            break;
        case 'D':
            if (tagAt(line, at, QLatin1StringView("<DTPOSTED>")))
                note(t, iDtPosted, at);
            break;
        case 'N':
            if (tagAt(line, at, QLatin1StringView("<NAME>")))
                note(t, iName, at);
            break;
        case 'M':
            if (tagAt(line, at, QLatin1StringView("<MEMO>")))
                note(t, iMemo, at);
            break;
        default:
            break;
        }
        at = line.indexOf(u'<', at + 1);
    }
    return t;
}

// The element's text up to its closing tag (found without regard to case); without a closing
// tag on the line, the text after the line's first ">". An element closed at once is empty.
QStringView tagValue(QStringView line, qsizetype at, QLatin1StringView name)
{
    const qsizetype from = at + name.size() + 2; // "<" name ">"
    for (qsizetype close = line.indexOf(u'<', from); close >= 0; close = line.indexOf(u'<', close + 1)) {
        if (close + 1 < line.size() && line[close + 1] == u'/'
            && nameAt(line, close + 2, name)
            && close + 2 + name.size() < line.size() && line[close + 2 + name.size()] == u'>')
            return line.mid(from, close - from);
    }
    const qsizetype gt = line.indexOf(u'>');
    return gt >= 0 ? line.mid(gt + 1) : QStringView();
}

constexpr unsigned bit(TagIndex i) { return 1u << i; }

class OfxReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        TransactionState &s = p.state();
        unsigned seen = 0; // tags already taken in this transaction
        for (const QString &raw : p.inputLines()) {
            const QStringView line = QStringView(raw).trimmed();
            const int n = ++s.lineCount;
            const LineTags t = tagsOf(line);
            const unsigned tags = t.found;
            if (tags & bit(iBankTranList)) {
                s.inTransactionList = true;
                p.writeDebug(QStringLiteral("Transaction list open found at line:") % QString::number(n));
            }
            if (s.inTransactionList && line.size() == 15
                && line.compare(QLatin1StringView("</BANKTRANLIST>"), Qt::CaseInsensitive) == 0) {
                s.inTransactionList = false;
                p.writeDebug(QStringLiteral("Transaction list close found at line:") % QString::number(n));
            }
            if (tags & bit(iStmtTrn)) {
                s.inTransaction = true;
                seen = 0;
                p.writeDebug(QStringLiteral("Transaction open found at line:") % QString::number(n));
            }
            const unsigned fields = tags & (bit(iTrnType) | bit(iDtPosted) | bit(iTrnAmt) | bit(iName) | bit(iMemo));
            if (fields && !s.inTransaction) {
                outside(p, tags, n);
            } else if (fields) {
                const unsigned fresh = fields & ~seen;
                seen |= fields;
                if (fresh & bit(iTrnType)) {
                    AssignText(s.transactionType, tagValue(line, t.at[iTrnType], QLatin1StringView("TRNTYPE")));
                    p.writeDebug(QStringLiteral("Transaction type found at line:") % QString::number(n)
                                 % QStringLiteral(": ") % s.transactionType);
                }
                if (fresh & bit(iDtPosted)) {
                    AssignText(s.dateText, tagValue(line, t.at[iDtPosted], QLatin1StringView("DTPOSTED")));
                    s.date = CompactToDate(QString::fromRawData(s.dateText.constData(), std::min<qsizetype>(s.dateText.size(), 8)));
                }
                if (fresh & bit(iTrnAmt)) {
                    AssignText(s.amountText, tagValue(line, t.at[iTrnAmt], QLatin1StringView("TRNAMT")));
                    s.amount = ParseAmountMoney(s.amountText);
                }
                if (fresh & bit(iName))
                    AssignText(s.counterparty, tagValue(line, t.at[iName], QLatin1StringView("NAME")));
                if (fresh & bit(iMemo))
                    AssignText(s.title, tagValue(line, t.at[iMemo], QLatin1StringView("MEMO")));
            }
            if ((tags & bit(iStmtTrnEnd)) && s.inTransaction) {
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
        if (tags & bit(iTrnType))
            p.writeDebug(QStringLiteral("Transaction type marker found outside transaction block at line:") % at);
        if (tags & bit(iDtPosted))
            p.writeDebug(QStringLiteral("Transaction posted marker found outside transaction block at line:") % at);
        if (tags & bit(iTrnAmt))
            p.writeDebug(QStringLiteral("Transaction amount marker found outside transaction block at line:") % at);
        if (tags & bit(iName))
            p.writeDebug(QStringLiteral("Transaction contact marker found outside transaction block at line:") % at);
        if (tags & bit(iMemo))
            p.writeDebug(QStringLiteral("Transaction name marker found outside transaction block at line:") % at);
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateOfxReader() { return std::make_unique<OfxReader>(); }
