// ISO 20022 bank-to-customer statement (camt.053, versions .001.02 to .001.08). Elements are taken
// by their local names whatever namespace or prefix the bank writes. One payment per entry (Ntry),
// or one per transaction (TxDtls) when an entry batches several; the amount's sign comes from the
// credit/debit indicator. A reversal (RvslInd) is booked in the direction its indicator gives: the
// indicator of a reversed debit already says CRDT, so the sign is not turned again.
#include "column_file.h"
#include "common/currency_routines.h"
#include "import_processor.h"
#include "simple_xml_scanner.h"
#include "statement_reader.h"

#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <variant>
#include <vector>

namespace
{

enum Kind : unsigned char {
    kOther,
    kStmt,
    kNtry,
    kAmt,
    kCdtDbtInd,
    kRvslInd,
    kSts,
    kCd,
    kBookgDt,
    kValDt,
    kDt,
    kDtTm,
    kAddtlNtryInf,
    kTxDtls,
    kAddtlTxInf,
    kAmtDtls,
    kTxAmt,
    kInstdAmt,
    kRmtInf,
    kUstrd,
    kCdtrRefInf,
    kRef,
    kRltdPties,
    kDbtr,
    kCdtr,
    kPty,
    kNm,
    kBkToCstmrStmt,
};

bool eq(QStringView a, const char16_t *b)
{
    return a == QStringView(b);
}

Kind kindOf(QStringView name)
{
    if (const qsizetype colon = name.lastIndexOf(u':'); colon >= 0)
        name = name.mid(colon + 1);
    if (name.isEmpty())
        return kOther;
    switch (name[0].unicode()) {
    case u'A':
        return eq(name, u"Amt")            ? kAmt
               : eq(name, u"AddtlNtryInf") ? kAddtlNtryInf
               : eq(name, u"AddtlTxInf")   ? kAddtlTxInf
               : eq(name, u"AmtDtls")      ? kAmtDtls
                                           : kOther;
    case u'B':
        return eq(name, u"BookgDt") ? kBookgDt : eq(name, u"BkToCstmrStmt") ? kBkToCstmrStmt : kOther;
    case u'C':
        return eq(name, u"CdtDbtInd")    ? kCdtDbtInd
               : eq(name, u"Cd")         ? kCd
               : eq(name, u"Cdtr")       ? kCdtr
               : eq(name, u"CdtrRefInf") ? kCdtrRefInf
                                         : kOther;
    case u'D':
        return eq(name, u"Dt") ? kDt : eq(name, u"DtTm") ? kDtTm : eq(name, u"Dbtr") ? kDbtr : kOther;
    case u'I':
        return eq(name, u"InstdAmt") ? kInstdAmt : kOther;
    case u'N':
        return eq(name, u"Ntry") ? kNtry : eq(name, u"Nm") ? kNm : kOther;
    case u'P':
        return eq(name, u"Pty") ? kPty : kOther;
    case u'R':
        return eq(name, u"RvslInd")     ? kRvslInd
               : eq(name, u"RmtInf")    ? kRmtInf
               : eq(name, u"Ref")       ? kRef
               : eq(name, u"RltdPties") ? kRltdPties
                                        : kOther;
    case u'S':
        return eq(name, u"Stmt") ? kStmt : eq(name, u"Sts") ? kSts : kOther;
    case u'T':
        return eq(name, u"TxDtls") ? kTxDtls : eq(name, u"TxAmt") ? kTxAmt : kOther;
    case u'U':
        return eq(name, u"Ustrd") ? kUstrd : kOther;
    case u'V':
        return eq(name, u"ValDt") ? kValDt : kOther;
    default:
        return kOther;
    }
}

// Elements whose text is taken.
bool isLeaf(Kind k)
{
    switch (k) {
    case kAmt:
    case kCdtDbtInd:
    case kRvslInd:
    case kSts:
    case kCd:
    case kDt:
    case kDtTm:
    case kAddtlNtryInf:
    case kAddtlTxInf:
    case kUstrd:
    case kRef:
    case kNm:
        return true;
    default:
        return false;
    }
}

struct Transaction {
    QString amount;      // TxDtls/Amt (.001.03 on)
    QString txAmount;    // TxDtls/AmtDtls/TxAmt/Amt
    QString instdAmount; // TxDtls/AmtDtls/InstdAmt/Amt
    QString indicator;
    QString unstructured;
    QString reference;
    QString additional;
    QString debtor;
    QString creditor;
};

struct Entry {
    QString amount;
    QString indicator;
    bool reversal = false;
    QString status;
    QString bookingDate;
    QString valueDate;
    QString additional;
    std::vector<Transaction> transactions;
};

struct Payment {
    int id;
    QString title;
    Money amount;
    QString contact;
    QDate date;
};
struct Rejection {
    QString where;
    QString field;
    QString text;
};
using Outcome = std::variant<Payment, Rejection>;

// yyyy-mm-dd at the start of a date or a date and time.
QDate isoDate(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return QDate();
    int v[3] = {0, 0, 0};
    const qsizetype at[3][2] = {{0, 4}, {5, 2}, {8, 2}};
    for (int part = 0; part < 3; ++part)
        for (qsizetype i = at[part][0]; i < at[part][0] + at[part][1]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return QDate();
            v[part] = v[part] * 10 + (c - u'0');
        }
    if (text.size() > 10 && text[10] != u'T' && text[10] != u'+' && text[10] != u'-' && text[10] != u'Z')
        return QDate();
    return v[0] >= 1 ? QDate(v[0], v[1], v[2]) : QDate();
}

class CamtEvents : public XmlEventHandler
{
public:
    std::vector<Outcome> outcomes;
    bool statementSeen = false;
    int entries = 0;

    void startElement(QStringView name) override
    {
        const Kind k = kindOf(name);
        m_data.resize(0);
        const bool nested = m_inEntry;
        m_stack.append(k);
        if (k == kBkToCstmrStmt)
            statementSeen = true;
        else if (k == kNtry && !nested) {
            m_entry = Entry();
            m_inEntry = true;
            ++entries;
        } else if (k == kTxDtls && m_inEntry)
            m_entry.transactions.emplace_back();
    }

    void characters(QStringView text, bool) override
    {
        if (!m_stack.isEmpty() && isLeaf(m_stack.last()) && m_inEntry)
            m_data += text;
    }

    void endElement(QStringView) override
    {
        if (m_stack.isEmpty())
            return;
        const Kind k = m_stack.last();
        if (m_inEntry && isLeaf(k))
            take(k, QStringView(m_data).trimmed());
        m_data.resize(0);
        m_stack.removeLast();
        if (k == kNtry && m_inEntry && !inEntry()) {
            m_inEntry = false;
            finishEntry();
        }
    }

private:
    bool inEntry() const
    {
        for (Kind k : m_stack)
            if (k == kNtry)
                return true;
        return false;
    }
    // The kind n levels above the ended element (1: its parent).
    Kind up(qsizetype n) const { return m_stack.size() > n ? m_stack[m_stack.size() - 1 - n] : kOther; }
    bool within(Kind k) const
    {
        for (Kind s : m_stack)
            if (s == k)
                return true;
        return false;
    }
    Transaction *transaction()
    {
        return within(kTxDtls) && !m_entry.transactions.empty() ? &m_entry.transactions.back() : nullptr;
    }

    void take(Kind k, QStringView text)
    {
        Transaction *tx = transaction();
        const Kind parent = up(1);
        switch (k) {
        case kAmt:
            if (parent == kNtry)
                m_entry.amount = text.toString();
            else if (tx && parent == kTxDtls)
                tx->amount = text.toString();
            else if (tx && parent == kTxAmt)
                tx->txAmount = text.toString();
            else if (tx && parent == kInstdAmt)
                tx->instdAmount = text.toString();
            break;
        case kCdtDbtInd:
            if (parent == kNtry)
                m_entry.indicator = text.toString();
            else if (tx && parent == kTxDtls)
                tx->indicator = text.toString();
            break;
        case kRvslInd:
            if (parent == kNtry)
                m_entry.reversal = text == u"true" || text == u"1";
            break;
        case kSts:
            if (parent == kNtry && !text.isEmpty())
                m_entry.status = text.toString(); // .001.02: the code itself
            break;
        case kCd:
            if (parent == kSts && up(2) == kNtry)
                m_entry.status = text.toString();
            break;
        case kDt:
        case kDtTm:
            if (up(2) == kNtry && parent == kBookgDt && m_entry.bookingDate.isEmpty())
                m_entry.bookingDate = text.toString();
            else if (up(2) == kNtry && parent == kValDt && m_entry.valueDate.isEmpty())
                m_entry.valueDate = text.toString();
            break;
        case kAddtlNtryInf:
            if (parent == kNtry)
                join(m_entry.additional, text);
            break;
        case kAddtlTxInf:
            if (tx && parent == kTxDtls)
                join(tx->additional, text);
            break;
        case kUstrd:
            if (tx && parent == kRmtInf)
                join(tx->unstructured, text);
            break;
        case kRef:
            if (tx && parent == kCdtrRefInf && tx->reference.isEmpty())
                tx->reference = text.toString();
            break;
        case kNm:
            if (tx && within(kRltdPties)) {
                const Kind party = parent == kPty ? up(2) : parent;
                QString &name = party == kDbtr ? tx->debtor : party == kCdtr ? tx->creditor : m_ignored;
                if (name.isEmpty())
                    name = text.toString();
            }
            break;
        default:
            break;
        }
    }

    static void join(QString &target, QStringView text)
    {
        if (text.isEmpty())
            return;
        if (!target.isEmpty())
            target += u' ';
        target += text;
    }

    void finishEntry()
    {
        const Entry &e = m_entry;
        const QString where = QStringLiteral("wpis %1").arg(entries);
        if (e.status.compare(QLatin1String("INFO"), Qt::CaseInsensitive) == 0)
            return; // information only, nothing was booked
        const QString &dateText = e.bookingDate.isEmpty() ? e.valueDate : e.bookingDate;
        const QDate date = isoDate(dateText);
        const bool batched = e.transactions.size() > 1;
        const std::size_t count = batched ? e.transactions.size() : 1;
        static const Transaction none;
        for (std::size_t i = 0; i < count; ++i) {
            const Transaction &tx = e.transactions.empty() ? none : e.transactions[i];
            const QString place = batched ? where + QStringLiteral(", transakcja %1").arg(i + 1) : where;
            const int id = ++m_payments;
            if (!date.isValid()) {
                outcomes.emplace_back(Rejection{place, QStringLiteral("BookgDt"), dateText});
                continue;
            }
            QString amountText = e.amount;
            if (batched)
                amountText = !tx.amount.isEmpty()     ? tx.amount
                             : !tx.txAmount.isEmpty() ? tx.txAmount
                                                      : tx.instdAmount;
            const std::optional<Money> amount = ReadAmountMoney(amountText);
            if (!amount || amount->isNegative()) {
                outcomes.emplace_back(Rejection{place, QStringLiteral("Amt"), amountText});
                continue;
            }
            const QString &indicator = batched && !tx.indicator.isEmpty() ? tx.indicator : e.indicator;
            const bool debit = indicator == QLatin1String("DBIT");
            if (!debit && indicator != QLatin1String("CRDT")) {
                outcomes.emplace_back(Rejection{place, QStringLiteral("CdtDbtInd"), indicator});
                continue;
            }
            QString title = !tx.unstructured.isEmpty() ? tx.unstructured
                            : !tx.reference.isEmpty()  ? tx.reference
                            : !tx.additional.isEmpty() ? tx.additional
                                                       : e.additional;
            // The other side: who paid an income, whom an expense paid.
            const QString &first = debit ? tx.creditor : tx.debtor;
            const QString &second = debit ? tx.debtor : tx.creditor;
            outcomes.emplace_back(Payment{id, std::move(title), debit ? -*amount : *amount,
                                          first.isEmpty() ? second : first, date});
        }
    }

    QVarLengthArray<Kind, 32> m_stack;
    QString m_data;
    QString m_ignored;
    Entry m_entry;
    bool m_inEntry = false;
    int m_payments = 0;
};

class Camt053Reader : public StatementReader
{
public:
    void read(TImportProcessor &p) override
    {
        p.writeDebug(QStringLiteral("ProcessCamt053Statement: ->"));
        ColumnFile::requireText(p.inputLines()); // a binary file gives no rows, but says so
        CamtEvents events;
        if (!SimpleXmlScanner::scan(p.inputLines(), events)) {
            // Not the plain form (prefixes, comments, an error): the stream reader gives the same events.
            events = CamtEvents();
            const QString text = p.inputLines().join(u'\n');
            QXmlStreamReader xml(text);
            xml.setNamespaceProcessing(false);
            ReadXmlEvents(xml, events);
            if (xml.hasError())
                throw ImportError(QStringLiteral("Plik XML jest uszkodzony: %1 (wiersz %2, kolumna %3).")
                                      .arg(xml.errorString())
                                      .arg(xml.lineNumber())
                                      .arg(xml.columnNumber()));
        }
        if (!events.statementSeen)
            throw ImportError(QStringLiteral("Plik nie zawiera wyciągu ISO 20022 CAMT.053 (brak elementu "
                                             "BkToCstmrStmt)."));
        for (Outcome &o : events.outcomes) {
            if (Rejection *r = std::get_if<Rejection>(&o)) {
                p.RejectRow(r->where, r->field, r->text);
                continue;
            }
            Payment &pay = std::get<Payment>(o);
            WriteColumnRowDebug(p, u"ProcessCamt053Statement: AppendPayment(", pay.id, pay.date, pay.title,
                                pay.contact, pay.amount);
            p.AppendPayment(pay.id, pay.title, pay.amount, pay.contact, pay.date);
        }
        p.writeDebug(QStringLiteral("ProcessCamt053Statement: %1 entries").arg(events.entries));
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateCamt053Reader()
{
    return std::make_unique<Camt053Reader>();
}
