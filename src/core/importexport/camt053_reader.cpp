// ISO 20022 bank-to-customer statement (camt.053, versions .001.02 to .001.08). Elements are taken
// by their local names whatever namespace or prefix the bank writes. One payment per entry (Ntry),
// or one per transaction (TxDtls) when an entry batches several; the amount's sign comes from the
// credit/debit indicator. A reversal (RvslInd) is booked in the direction its indicator gives: the
// indicator of a reversed debit already says CRDT, so the sign is not turned again.
#include "column_file.h"
#include "common/currency_routines.h"
#include "import_processor.h"
#include "payments_table.h"
#include "simple_xml_scanner_impl.h"
#include "statement_reader.h"
#include "text_buffers.h"

#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <algorithm>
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

template <std::size_t N> bool eq(QStringView a, const char16_t (&b)[N])
{
    if (a.size() != qsizetype(N - 1))
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (a[qsizetype(i)].unicode() != b[i])
            return false;
    return true;
}

Kind kindOfLocal(QStringView name)
{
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

Kind kindOf(QStringView name)
{
    // A name with a prefix is none of the known ones (they hold no colon): looked up without it.
    const Kind k = kindOfLocal(name);
    if (k != kOther)
        return k;
    for (qsizetype i = name.size() - 1; i >= 0; --i)
        if (name[i] == u':')
            return kindOfLocal(name.sliced(i + 1));
    return kOther;
}

// The text without the blanks around it; most texts have none.
QStringView trimmedText(QStringView text)
{
    if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace()))
        return text;
    return text.trimmed();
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
    std::vector<Transaction> transactions; // the first count are this entry's
    std::size_t count = 0;
};

void clear(Transaction &t)
{
    for (QString *f : {&t.amount, &t.txAmount, &t.instdAmount, &t.indicator, &t.unstructured, &t.reference,
                       &t.additional, &t.debtor, &t.creditor})
        EmptyText(*f);
}

void clear(Entry &e)
{
    for (QString *f : {&e.amount, &e.indicator, &e.status, &e.bookingDate, &e.valueDate, &e.additional})
        EmptyText(*f);
    e.reversal = false;
    e.count = 0;
}

// The amount as banks write it ("1234.56"), read without an allocation; other forms through the
// common reading (nothing when it is no amount).
std::optional<Money> readAmount(const QString &text)
{
    qint64 units = 0;
    qint64 fraction = 0;
    int digits = 0, decimals = -1;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            if (decimals >= 0) {
                if (++decimals > 4)
                    return ReadAmountMoney(text);
                fraction = fraction * 10 + (u - u'0');
            } else {
                if (++digits > 14)
                    return ReadAmountMoney(text);
                units = units * 10 + (u - u'0');
            }
        } else if (u == u'.' && decimals < 0) {
            decimals = 0;
        } else {
            return ReadAmountMoney(text);
        }
    }
    if (digits == 0)
        return ReadAmountMoney(text);
    for (int d = std::max(decimals, 0); d < 4; ++d)
        fraction *= 10;
    return Money::fromRaw(units * Money::kScale + fraction);
}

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

class CamtEvents final : public XmlEventHandler
{
public:
    // stableText: a text's view stays valid until the next start or end of an element (the
    // scanner's does, the stream reader's does not), so a leaf's text is taken without a copy.
    CamtEvents(TImportProcessor &p, bool stableText) : m_p(p), m_stableText(stableText) {}
    bool statementSeen = false;
    int entries = 0;

    void startElement(QStringView name) override
    {
        const Kind k = kindOf(name);
        if (!m_data.isEmpty())
            m_data.resize(0);
        m_hasView = false;
        const bool nested = m_inEntry;
        m_stack.append(k);
        count(k, 1);
        if (k == kBkToCstmrStmt)
            statementSeen = true;
        else if (k == kNtry && !nested) {
            clear(m_entry);
            m_inEntry = true;
            ++entries;
        } else if (k == kTxDtls && m_inEntry) {
            // The transactions' buffers are kept from entry to entry.
            if (m_entry.count == m_entry.transactions.size())
                m_entry.transactions.emplace_back();
            clear(m_entry.transactions[m_entry.count++]);
        }
    }

    void characters(QStringView text, bool) override
    {
        if (m_stack.isEmpty() || !m_inEntry || !isLeaf(m_stack.last()))
            return;
        if (m_stableText && !m_hasView && m_data.isEmpty()) {
            m_view = text;
            m_hasView = true;
            return;
        }
        // Copied otherwise: the stream reader's view ends with the next event.
        if (m_hasView) {
            m_data += m_view;
            m_hasView = false;
        }
        m_data += text;
    }

    void endElement(QStringView) override
    {
        if (m_stack.isEmpty())
            return;
        const Kind k = m_stack.last();
        if (m_inEntry && isLeaf(k))
            take(k, trimmedText(m_hasView ? m_view : QStringView(m_data)));
        if (!m_data.isEmpty())
            m_data.resize(0);
        m_hasView = false;
        m_stack.removeLast();
        count(k, -1);
        if (k == kNtry && m_inEntry && m_ntryDepth == 0) {
            m_inEntry = false;
            finishEntry();
        }
    }

private:
    // How many of the open elements are entries, transactions and related parties.
    void count(Kind k, int by)
    {
        if (k == kNtry)
            m_ntryDepth += by;
        else if (k == kTxDtls)
            m_txDepth += by;
        else if (k == kRltdPties)
            m_partiesDepth += by;
    }
    // The kind n levels above the ended element (1: its parent).
    Kind up(qsizetype n) const { return m_stack.size() > n ? m_stack[m_stack.size() - 1 - n] : kOther; }
    Transaction *transaction()
    {
        return m_txDepth > 0 && m_entry.count > 0 ? &m_entry.transactions[m_entry.count - 1] : nullptr;
    }

    void take(Kind k, QStringView text)
    {
        Transaction *tx = transaction();
        const Kind parent = up(1);
        switch (k) {
        case kAmt:
            if (parent == kNtry)
                AssignText(m_entry.amount, text);
            else if (tx && parent == kTxDtls)
                AssignText(tx->amount, text);
            else if (tx && parent == kTxAmt)
                AssignText(tx->txAmount, text);
            else if (tx && parent == kInstdAmt)
                AssignText(tx->instdAmount, text);
            break;
        case kCdtDbtInd:
            if (parent == kNtry)
                AssignText(m_entry.indicator, text);
            else if (tx && parent == kTxDtls)
                AssignText(tx->indicator, text);
            break;
        case kRvslInd:
            if (parent == kNtry)
                m_entry.reversal = text == u"true" || text == u"1";
            break;
        case kSts:
            if (parent == kNtry && !text.isEmpty())
                AssignText(m_entry.status, text); // .001.02: the code itself
            break;
        case kCd:
            if (parent == kSts && up(2) == kNtry)
                AssignText(m_entry.status, text);
            break;
        case kDt:
        case kDtTm:
            if (up(2) == kNtry && parent == kBookgDt && m_entry.bookingDate.isEmpty())
                AssignText(m_entry.bookingDate, text);
            else if (up(2) == kNtry && parent == kValDt && m_entry.valueDate.isEmpty())
                AssignText(m_entry.valueDate, text);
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
                AssignText(tx->reference, text);
            break;
        case kNm:
            if (tx && m_partiesDepth > 0) {
                const Kind party = parent == kPty ? up(2) : parent;
                QString &name = party == kDbtr ? tx->debtor : party == kCdtr ? tx->creditor : m_ignored;
                if (name.isEmpty())
                    AssignText(name, text);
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
        if (e.status.compare(QLatin1String("INFO"), Qt::CaseInsensitive) == 0)
            return; // information only, nothing was booked
        const QString &dateText = e.bookingDate.isEmpty() ? e.valueDate : e.bookingDate;
        const QDate date = isoDate(dateText);
        const bool batched = e.count > 1;
        const std::size_t count = batched ? e.count : 1;
        static const Transaction none;
        for (std::size_t i = 0; i < count; ++i) {
            const Transaction &tx = e.count == 0 ? none : e.transactions[i];
            const int id = ++m_payments;
            auto reject = [&](const char *field, const QString &text) {
                const QString where = batched
                                          ? QStringLiteral("wpis %1, transakcja %2").arg(entries).arg(i + 1)
                                          : QStringLiteral("wpis %1").arg(entries);
                m_p.RejectRow(where, QString::fromLatin1(field), text);
            };
            if (!date.isValid()) {
                reject("BookgDt", dateText);
                continue;
            }
            const QString &amountText = !batched                 ? e.amount
                                        : !tx.amount.isEmpty()   ? tx.amount
                                        : !tx.txAmount.isEmpty() ? tx.txAmount
                                                                 : tx.instdAmount;
            const std::optional<Money> amount = readAmount(amountText);
            if (!amount || amount->isNegative()) {
                reject("Amt", amountText);
                continue;
            }
            const QString &indicator = batched && !tx.indicator.isEmpty() ? tx.indicator : e.indicator;
            const bool debit = indicator == QLatin1String("DBIT");
            if (!debit && indicator != QLatin1String("CRDT")) {
                reject("CdtDbtInd", indicator);
                continue;
            }
            const QString &title = !tx.unstructured.isEmpty() ? tx.unstructured
                                   : !tx.reference.isEmpty()  ? tx.reference
                                   : !tx.additional.isEmpty() ? tx.additional
                                                              : e.additional;
            // The other side: who paid an income, whom an expense paid.
            const QString &first = debit ? tx.creditor : tx.debtor;
            const QString &second = debit ? tx.debtor : tx.creditor;
            const QString &contact = first.isEmpty() ? second : first;
            const Money value = debit ? -*amount : *amount;
            // Copies: the entry's buffers are used again by the next entry.
            const QString rowTitle = m_rowTexts.copy(title);
            const QString rowContact = m_rowTexts.copy(contact);
            WriteColumnRowDebug(m_p, u"ProcessCamt053Statement: AppendPayment(", id, date, rowTitle,
                                rowContact, value);
            m_p.AppendPayment(id, rowTitle, value, rowContact, date);
        }
    }

    TImportProcessor &m_p;
    QVarLengthArray<Kind, 32> m_stack;
    QString m_data;
    QString m_ignored;
    TextStore m_rowTexts;
    Entry m_entry;
    bool m_inEntry = false;
    int m_payments = 0;
    const bool m_stableText;
    bool m_hasView = false;
    QStringView m_view; // the leaf's text when m_hasView (m_data is then empty)
    int m_ntryDepth = 0;
    int m_txDepth = 0;
    int m_partiesDepth = 0;
};

class Camt053Reader : public StatementReader
{
public:
    void read(TImportProcessor &p) override
    {
        p.writeDebug(QStringLiteral("ProcessCamt053Statement: ->"));
        PaymentsTable *table = p.paymentDataSet();
        const int rowsBefore = table ? table->rowCount() : 0;
        const int rejectedBefore = p.rejectedRows();
        auto dropRows = [&] {
            if (table)
                while (table->rowCount() > rowsBefore)
                    table->removeRow(table->rowCount() - 1);
            p.DropRejectionsAfter(rejectedBefore);
        };
        // The plain form through the scanner, its diagnostic lines written when it is known to be
        // plain (a reading that starts again would write them twice).
        const bool debug = p.debugEnabled();
        p.setDebugEnabled(false);
        CamtEvents plain(p, true);
        const bool isPlain = ScanPlainXml(p.inputLines(), plain);
        p.setDebugEnabled(debug);
        if (!isPlain) {
            // Not the plain form (prefixes, comments, an error): again with the stream reader, which
            // gives the same events. A document the scanner takes holds no zero character (it
            // looks at every one), so the check for a binary file is needed only here.
            dropRows();
            ColumnFile::requireText(p.inputLines()); // a binary file gives no rows, but says so
            CamtEvents events(p, false);
            const QString text = p.inputLines().join(u'\n');
            QXmlStreamReader xml(text);
            xml.setNamespaceProcessing(false);
            ReadXmlEvents(xml, events);
            if (xml.hasError()) {
                dropRows();
                throw ImportError(QStringLiteral("Plik XML jest uszkodzony: %1 (wiersz %2, kolumna %3).")
                                      .arg(xml.errorString())
                                      .arg(xml.lineNumber())
                                      .arg(xml.columnNumber()));
            }
            finish(p, events);
            return;
        }
        if (debug && table) {
            for (int i = rowsBefore; i < table->rowCount(); ++i) {
                const PaymentRow &r = table->row(i);
                WriteColumnRowDebug(p, u"ProcessCamt053Statement: AppendPayment(", r.ID, r.Date, r.Name,
                                    r.Contact, r.Value);
            }
            for (qsizetype i = rejectedBefore; i < p.rejections().size(); ++i)
                p.writeDebug(p.rejections()[i]);
        }
        finish(p, plain);
    }

private:
    static void finish(TImportProcessor &p, const CamtEvents &events)
    {
        if (!events.statementSeen)
            throw ImportError(QStringLiteral("Plik nie zawiera wyciągu ISO 20022 CAMT.053 (brak elementu "
                                             "BkToCstmrStmt)."));
        p.writeDebug(QStringLiteral("ProcessCamt053Statement: %1 entries").arg(events.entries));
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateCamt053Reader()
{
    return std::make_unique<Camt053Reader>();
}
