// iPKO XML: every "order-date" starts a transaction, "description" is its title and the end of
// "amount" appends it. Character data is collected until its element ends, so a text cut into
// pieces (entities, CDATA) stays whole.
#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "statement_reader.h"

#include <QXmlStreamReader>

namespace {

class IpkoXmlReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        TransactionState &s = p.state();
        p.writeDebug(QStringLiteral("ProcessPKOStatementXML: ->"));
        // The lines were decoded in the encoding the file declares; the parser gets text.
        const QString text = p.inputLines().join(u'\n');
        p.ClearPayment();
        QXmlStreamReader xml(text);
        xml.setNamespaceProcessing(false);
        QString data;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: {
                const QStringView name = xml.name();
                p.writeDebug(QStringLiteral("ProcessPKOStatementXML: xmlStartElement=") % name);
                data.clear();
                if (name == u"order-date") {
                    ++s.transactionCount;
                    s.xmlDate = true;
                } else if (name == u"description") {
                    s.xmlTitle = true;
                } else if (name == u"amount") {
                    s.xmlAmount = true;
                }
                break;
            }
            case QXmlStreamReader::Characters:
                if (!xml.isWhitespace())
                    p.writeDebug(QStringLiteral("ProcessPKOStatementXML: xmlCharData=") % xml.text());
                if (s.xmlDate || s.xmlTitle || s.xmlAmount)
                    data += xml.text();
                break;
            case QXmlStreamReader::EndElement: {
                const QStringView name = xml.name();
                takeData(s, name, data.trimmed());
                data.clear();
                p.writeDebug(QStringLiteral("ProcessPKOStatementXML: xmlEndElement=") % name);
                if (name == u"amount") {
                    p.writeDebug(QStringLiteral("ProcessPKODataSet: AppendPayment(")
                                 % QString::number(s.transactionCount) % QStringLiteral(", ") % DebugDate(s.date)
                                 % QStringLiteral(", ") % s.title % QStringLiteral(", ") % s.counterparty
                                 % QStringLiteral(", ") % DebugMoney(s.amount) % u')');
                    p.AppendPayment(s.transactionCount, s.title, s.amount, s.counterparty, s.date);
                    p.ClearPayment();
                }
                break;
            }
            default:
                break;
            }
        }
        if (xml.hasError())
            p.writeDebug(QStringLiteral("ProcessPKOStatementXML: Error on line: %1 position: %2 abs at: %3 error msg: %4")
                             .arg(xml.lineNumber())
                             .arg(xml.columnNumber())
                             .arg(xml.characterOffset())
                             .arg(xml.errorString()));
    }

private:
    // The collected text of a marked element (trimmed); the mark is used once.
    static void takeData(TransactionState &s, QStringView element, const QString &data)
    {
        if (data.isEmpty())
            return;
        if (s.xmlDate && element == u"order-date") {
            s.xmlDate = false;
            s.dateText = data;
            // A date in another form ends the import (StringToDate throws).
            s.date = StringToDate(data, QStringLiteral("yyyy-mm-dd"));
        } else if (s.xmlTitle && element == u"description") {
            s.xmlTitle = false;
            s.title = data;
        } else if (s.xmlAmount && element == u"amount") {
            s.xmlAmount = false;
            s.amountText = data;
            s.amount = ParseAmountMoney(data);
        }
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateIpkoXmlReader() { return std::make_unique<IpkoXmlReader>(); }
