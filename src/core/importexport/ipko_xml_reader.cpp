// iPKO XML: every "order-date" starts a transaction, "description" is its title and the end of
// "amount" appends it. Character data is collected until its element ends, so a text cut into
// pieces (entities, CDATA) stays whole.
#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "payments_table.h"
#include "simple_xml_scanner.h"
#include "statement_formats.h"
#include "statement_reader.h"
#include "text_buffers.h"

#include <QXmlStreamReader>
#include <algorithm>

namespace {

bool is(QStringView name, QStringView element)
{
    return name.size() == element.size() && std::equal(name.begin(), name.end(), element.begin());
}

// StringToDate(text, "yyyy-mm-dd"), read directly when the year, month and day are all digits
// (what StringToDate then reads them as).
QDate isoDate(const QString &text)
{
    auto digits = [&](qsizetype from, qsizetype count, int &value) {
        if (text.size() < from + count)
            return false;
        value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    if (digits(0, 4, y) && digits(5, 2, m) && digits(8, 2, d) && y >= 1) {
        const QDate date(y, m, d);
        if (date.isValid())
            return date;
    }
    return StringToDate(text, QStringLiteral("yyyy-mm-dd"));
}

// What the reader does with the document's events.
class IpkoEvents : public XmlEventHandler {
public:
    explicit IpkoEvents(TImportProcessor &p) : m_p(p), m_s(p.state()) {}

    void startElement(QStringView name) override
    {
        m_p.writeDebug(u"ProcessPKOStatementXML: xmlStartElement=" % name);
        if (!m_data.isEmpty())
            EmptyText(m_data);
        if (is(name, u"order-date")) {
            ++m_s.transactionCount;
            m_s.xmlDate = true;
        } else if (is(name, u"description")) {
            m_s.xmlTitle = true;
        } else if (is(name, u"amount")) {
            m_s.xmlAmount = true;
        }
    }

    void characters(QStringView text, bool whitespace) override
    {
        if (!whitespace)
            m_p.writeDebug(u"ProcessPKOStatementXML: xmlCharData=" % text);
        if (m_s.xmlDate || m_s.xmlTitle || m_s.xmlAmount)
            m_data += text;
    }

    void endElement(QStringView name) override
    {
        if (!m_data.isEmpty()) {
            takeData(name, QStringView(m_data).trimmed());
            EmptyText(m_data);
        }
        m_p.writeDebug(u"ProcessPKOStatementXML: xmlEndElement=" % name);
        if (is(name, u"amount")) {
            TransactionState &s = m_s;
            if (s.dateText.isEmpty()) {
                // No order date before it: no date is made up either.
                m_p.RejectRow(QStringLiteral("operacja %1").arg(s.transactionCount),
                              QStringLiteral("order-date"), s.dateText);
                m_p.ClearPayment();
                return;
            }
            if (!ReadAmountMoney(s.amountText)) {
                // Not a number (or no text at all): no amount is made up for it.
                m_p.RejectRow(QStringLiteral("operacja %1").arg(s.transactionCount), QStringLiteral("amount"),
                              s.amountText);
                m_p.ClearPayment();
                return;
            }
            if (m_p.debugEnabled())
                m_p.writeDebug(u"ProcessPKODataSet: AppendPayment(" % DebugNumberText(s.transactionCount).view()
                               % u", " % DebugDateText(s.date).view() % u", " % s.title % u", " % s.counterparty
                               % u", " % DebugMoneyText(s.amount).view() % u')');
            m_p.AppendPayment(s.transactionCount, s.title, s.amount, s.counterparty, s.date);
            m_p.ClearPayment();
        }
    }

private:
    // The collected text of a marked element (trimmed); the mark is used once.
    void takeData(QStringView element, QStringView data)
    {
        TransactionState &s = m_s;
        if (data.isEmpty())
            return;
        if (s.xmlDate && is(element, u"order-date")) {
            s.xmlDate = false;
            AssignText(s.dateText, data);
            // A date in another form ends the import (StringToDate throws), and so does a day
            // that does not exist.
            s.date = isoDate(s.dateText);
            if (!s.date.isValid())
                throw ImportError(QStringLiteral("Data \"%1\" nie istnieje.").arg(s.dateText.left(64)));
        } else if (s.xmlTitle && is(element, u"description")) {
            s.xmlTitle = false;
            AssignText(s.title, data);
        } else if (s.xmlAmount && is(element, u"amount")) {
            s.xmlAmount = false;
            AssignText(s.amountText, data);
            s.amount = ReadAmountMoney(s.amountText).value_or(Money());
        }
    }

    TImportProcessor &m_p;
    TransactionState &m_s;
    QString m_data;
};

// What the reading of a plain document from a given start writes into the diagnostic list: the
// same steps again on a processor of their own (the lines are asked for rarely, and writing them
// as the document is read would cost more than the reading).
struct DiagnosticReplay {
    QStringList lines;
    TransactionState start;
    int rowsBefore;
    bool hasTable;
    QDate today;

    QStringList operator()() const
    {
        TImportProcessor q(lines, sfIPKO);
        q.setToday(today);
        q.state() = start;
        PaymentsTable table;
        for (int i = 0; i < rowsBefore; ++i)
            table.append(PaymentRow());
        if (hasTable)
            q.setPaymentDataSet(&table);
        IpkoEvents events(q);
        try {
            SimpleXmlScanner::scan(lines, events);
        } catch (const std::exception &) {
            // The reading ended here too.
        }
        return q.debugLines();
    }
};

class IpkoXmlReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        p.writeDebug(QStringLiteral("ProcessPKOStatementXML: ->"));
        ColumnFile::requireText(p.inputLines()); // a binary file gives no rows, but says so
        p.ClearPayment();
        if (!readPlain(p))
            readWithStreamReader(p);
    }

private:
    // The plain form read by the scanner; false (with nothing changed) when the document is not in it.
    static bool readPlain(TImportProcessor &p)
    {
        PaymentsTable *table = p.paymentDataSet();
        const bool wasOpen = table && table->isOpen();
        const int rowsBefore = table ? table->rowCount() : 0;
        const int rejectedBefore = p.rejectedRows();
        const bool debug = p.debugEnabled();
        const DiagnosticReplay replay{p.inputLines(), p.state(), rowsBefore, table != nullptr, p.today()};
        p.setDebugEnabled(false);
        bool plain = false;
        try {
            IpkoEvents events(p);
            plain = SimpleXmlScanner::scan(p.inputLines(), events);
        } catch (...) {
            p.setDebugEnabled(debug);
            if (debug)
                p.writeDebugLater(replay);
            throw;
        }
        p.setDebugEnabled(debug);
        if (plain) {
            if (debug)
                p.writeDebugLater(replay);
            return true;
        }
        if (table) {
            while (table->rowCount() > rowsBefore)
                table->removeRow(table->rowCount() - 1);
            if (!wasOpen)
                table->close();
        }
        p.state() = replay.start;
        p.DropRejectionsAfter(rejectedBefore);
        return false;
    }

    static void readWithStreamReader(TImportProcessor &p)
    {
        // The lines were decoded in the encoding the file declares; the parser gets text.
        const QString text = p.inputLines().join(u'\n');
        QXmlStreamReader xml(text);
        xml.setNamespaceProcessing(false);
        IpkoEvents events(p);
        ReadXmlEvents(xml, events);
        if (xml.hasError())
            p.writeDebug(QStringLiteral("ProcessPKOStatementXML: Error on line: %1 position: %2 abs at: %3 error msg: %4")
                             .arg(xml.lineNumber())
                             .arg(xml.columnNumber())
                             .arg(xml.characterOffset())
                             .arg(xml.errorString()));
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateIpkoXmlReader() { return std::make_unique<IpkoXmlReader>(); }
