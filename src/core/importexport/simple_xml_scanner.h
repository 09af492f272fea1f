#pragma once
// The events of an XML document as the iPKO reader takes them: element starts and ends (by the
// element's name without a prefix) and character data, collected until the next markup (entities
// resolved), with a flag telling that it is all blanks.
//
// SimpleXmlScanner reads the plain form the bank writes (a declaration, elements with attributes,
// text with the predefined entities and character references) straight from the statement's lines,
// far faster than the stream reader. For everything else (comments, CDATA, a document type, names
// with a prefix, a tag over several lines, any error) it stops and says so; the events given so
// far are then to be discarded and the document read with ReadXmlEvents. Where it accepts a
// document, it gives exactly the events the stream reader gives. ScanPlainXml
// (simple_xml_scanner_impl.h) is the same for a handler of a final class, without virtual calls.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class QXmlStreamReader;

class XmlEventHandler {
public:
    virtual ~XmlEventHandler() = default;
    virtual void startElement(QStringView name) = 0;
    virtual void characters(QStringView text, bool whitespace) = 0;
    virtual void endElement(QStringView name) = 0;
};

class SimpleXmlScanner {
public:
    // The document is the lines joined by line feeds. False when it is not in the plain form.
    static bool scan(const QStringList &lines, XmlEventHandler &handler);
};

// The stream reader's events until the end of the document or its first error.
void ReadXmlEvents(QXmlStreamReader &xml, XmlEventHandler &handler);
