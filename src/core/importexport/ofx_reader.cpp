// OFX (the SGML form of 1.x and the XML form of 2.x): read element by element wherever the lines
// break, so a whole file on one line reads like one element a line. An element's value is its text
// up to the next tag, character entities decoded. Within one transaction the first value of each
// element counts; STMTTRN is found anywhere (also inside INVBANKTRAN of an investment statement).
#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "statement_reader.h"
#include "text_buffers.h"

namespace
{

enum Tag { tOther, tBankTranList, tStmtTrn, tTrnType, tDtPosted, tTrnAmt, tName, tMemo, tNone };

bool nameIs(QStringView name, QLatin1StringView wanted)
{
    if (name.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = name[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        if (c != char16_t(uchar(wanted[i].toLatin1())))
            return false;
    }
    return true;
}

Tag tagOf(QStringView name)
{
    if (name.isEmpty())
        return tOther;
    switch (name[0].unicode() | 0x20) {
    case 'b':
        return nameIs(name, QLatin1StringView("BANKTRANLIST")) ? tBankTranList : tOther;
    case 's':
        return nameIs(name, QLatin1StringView("STMTTRN")) ? tStmtTrn : tOther;
    case 't':
        return nameIs(name, QLatin1StringView("TRNTYPE"))  ? tTrnType
               : nameIs(name, QLatin1StringView("TRNAMT")) ? tTrnAmt
                                                           : tOther;
    case 'd':
        return nameIs(name, QLatin1StringView("DTPOSTED")) ? tDtPosted : tOther;
    case 'n':
        return nameIs(name, QLatin1StringView("NAME")) ? tName : tOther;
    case 'm':
        return nameIs(name, QLatin1StringView("MEMO")) ? tMemo : tOther;
    default:
        return tOther;
    }
}

// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and numeric references; anything else stays as written.
QString decodeEntities(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const qsizetype semi = c == u'&' ? text.indexOf(u';', i + 1) : -1;
        if (semi < 0 || semi - i > 12) {
            out += c;
            continue;
        }
        const QStringView name = text.mid(i + 1, semi - i - 1);
        char32_t code = 0;
        if (name == u"amp")
            code = u'&';
        else if (name == u"lt")
            code = u'<';
        else if (name == u"gt")
            code = u'>';
        else if (name == u"quot")
            code = u'"';
        else if (name == u"apos")
            code = u'\'';
        else if (name.startsWith(u'#')) {
            bool ok = false;
            const uint v = name.size() > 1 && (name[1] == u'x' || name[1] == u'X')
                               ? name.mid(2).toUInt(&ok, 16)
                               : name.mid(1).toUInt(&ok, 10);
            if (ok && v > 0 && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF))
                code = char32_t(v);
        }
        if (!code) {
            out += c;
            continue;
        }
        out += QString::fromUcs4(&code, 1);
        i = semi;
    }
    return out;
}

class OfxReader : public StatementReader
{
public:
    void read(TImportProcessor &p) override
    {
        TransactionState &s = p.state();
        m_p = &p;
        ColumnFile::requireText(p.inputLines()); // a binary file gives no rows, but says so
        for (const QString &raw : p.inputLines()) {
            const QStringView line = QStringView(raw).trimmed();
            const int n = ++s.lineCount;
            qsizetype at = 0;
            while (at < line.size()) {
                const qsizetype lt = line.indexOf(u'<', at);
                const QStringView text = line.mid(at, (lt < 0 ? line.size() : lt) - at);
                if (m_pending != tNone && !text.isEmpty()) {
                    if (!m_value.isEmpty() && at == 0)
                        m_value += u' '; // the value runs on over a line break
                    m_value += text;
                }
                if (lt < 0)
                    break;
                const qsizetype gt = line.indexOf(u'>', lt + 1);
                if (gt < 0)
                    break; // a tag cut by the line's end
                takePending();
                element(line.mid(lt + 1, gt - lt - 1), n);
                at = gt + 1;
            }
        }
        takePending();
    }

private:
    void element(QStringView name, int n)
    {
        TransactionState &s = m_p->state();
        if (name.startsWith(u'?') || name.startsWith(u'!'))
            return; // declaration, processing instruction, comment
        if (const qsizetype blank = name.indexOf(u' '); blank >= 0)
            name = name.left(blank); // attributes of the XML form
        if (name.startsWith(u'/')) {
            const Tag tag = tagOf(name.mid(1));
            if (tag == tStmtTrn && s.inTransaction) {
                m_p->writeDebug(u"Transaction close found at line:" % DebugNumberText(n).view());
                finishTransaction();
            } else if (tag == tBankTranList && s.inTransactionList) {
                s.inTransactionList = false;
                m_p->writeDebug(u"Transaction list close found at line:" % DebugNumberText(n).view());
            }
            return;
        }
        if (name.endsWith(u'/'))
            return; // an empty element of the XML form
        const Tag tag = tagOf(name);
        switch (tag) {
        case tBankTranList:
            s.inTransactionList = true;
            m_p->writeDebug(u"Transaction list open found at line:" % DebugNumberText(n).view());
            break;
        case tStmtTrn:
            if (s.inTransaction)
                finishTransaction(); // the previous one was never closed
            s.inTransaction = true;
            m_seen = 0;
            m_transactionLine = n;
            m_p->writeDebug(u"Transaction open found at line:" % DebugNumberText(n).view());
            break;
        case tOther:
            break;
        default:
            if (!s.inTransaction) {
                outside(tag, n);
            } else if (!(m_seen & (1u << tag))) {
                m_seen |= 1u << tag;
                m_pending = tag;
                m_pendingLine = n;
                m_value.resize(0);
            }
            break;
        }
    }

    // The value of the element whose text ended.
    void takePending()
    {
        if (m_pending == tNone)
            return;
        TransactionState &s = m_p->state();
        const Tag tag = m_pending;
        m_pending = tNone;
        QStringView value = QStringView(m_value).trimmed();
        if (value.contains(u'&')) {
            m_decoded = decodeEntities(value);
            value = m_decoded;
        }
        switch (tag) {
        case tTrnType:
            AssignText(s.transactionType, value);
            m_p->writeDebug(u"Transaction type found at line:" % DebugNumberText(m_pendingLine).view() %
                            u": " % value);
            break;
        case tDtPosted:
            AssignText(s.dateText, value);
            s.date = CompactToDate(
                QString::fromRawData(s.dateText.constData(), std::min<qsizetype>(s.dateText.size(), 8)));
            break;
        case tTrnAmt:
            AssignText(s.amountText, value);
            break;
        case tName:
            AssignText(s.counterparty, value);
            break;
        case tMemo:
            AssignText(s.title, value);
            break;
        default:
            break;
        }
    }

    // A transaction with a real date and amount is appended; otherwise the line of its STMTTRN is
    // reported and it is left out.
    void finishTransaction()
    {
        takePending();
        TransactionState &s = m_p->state();
        s.inTransaction = false;
        m_seen = 0;
        if (s.dateText.isEmpty() || !s.date.isValid()) {
            m_p->RejectLine(m_transactionLine, QStringLiteral("DTPOSTED"), s.dateText);
        } else if (const std::optional<Money> amount = ReadAmountMoney(s.amountText)) {
            m_p->AppendPayment(0, s.title, *amount, s.counterparty, s.date);
        } else {
            m_p->RejectLine(m_transactionLine, QStringLiteral("TRNAMT"), s.amountText);
        }
        m_p->ClearPayment();
    }

    void outside(Tag tag, int n)
    {
        const QString at = QString::number(n);
        switch (tag) {
        case tTrnType:
            m_p->writeDebug(
                QStringLiteral("Transaction type marker found outside transaction block at line:") % at);
            break;
        case tDtPosted:
            m_p->writeDebug(
                QStringLiteral("Transaction posted marker found outside transaction block at line:") % at);
            break;
        case tTrnAmt:
            m_p->writeDebug(
                QStringLiteral("Transaction amount marker found outside transaction block at line:") % at);
            break;
        case tName:
            m_p->writeDebug(
                QStringLiteral("Transaction contact marker found outside transaction block at line:") % at);
            break;
        case tMemo:
            m_p->writeDebug(
                QStringLiteral("Transaction name marker found outside transaction block at line:") % at);
            break;
        default:
            break;
        }
    }

    TImportProcessor *m_p = nullptr;
    Tag m_pending = tNone;
    int m_pendingLine = 0;
    int m_transactionLine = 0;
    unsigned m_seen = 0;
    QString m_value;
    QString m_decoded;
};

} // namespace

std::unique_ptr<StatementReader> CreateOfxReader()
{
    return std::make_unique<OfxReader>();
}
