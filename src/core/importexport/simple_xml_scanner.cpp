#include "simple_xml_scanner_impl.h"

#include <QXmlStreamReader>

namespace SimpleXmlDetail
{

const QString kLineFeeds(16, u'\n');
const QString kLineFeedsThenBlanks = kLineFeeds + QString(64, u' ');

} // namespace SimpleXmlDetail

bool SimpleXmlScanner::scan(const QStringList &lines, XmlEventHandler &handler)
{
    return ScanPlainXml(lines, handler);
}

void ReadXmlEvents(QXmlStreamReader &xml, XmlEventHandler &handler)
{
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            handler.startElement(xml.name());
            break;
        case QXmlStreamReader::Characters:
            handler.characters(xml.text(), xml.isWhitespace());
            break;
        case QXmlStreamReader::EndElement:
            handler.endElement(xml.name());
            break;
        default:
            break;
        }
    }
}
