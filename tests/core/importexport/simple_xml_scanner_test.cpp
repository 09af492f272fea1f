// The plain-form XML scanner against the stream reader: wherever the scanner takes a document it
// must give the stream reader's events exactly; everything else it must leave to the stream reader.
#include "common/codepage.h"
#include "core/importexport/simple_xml_scanner.h"
#include "core/importexport/statement_formats.h"

#include "statement_test_support.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

class Recorder : public XmlEventHandler {
public:
    QStringList events;
    void startElement(QStringView name) override { events << u"S " % name; }
    void characters(QStringView text, bool whitespace) override
    {
        events << (whitespace ? u"W " : u"C ") % text;
    }
    void endElement(QStringView name) override { events << u"E " % name; }
};

struct Outcome {
    bool plain = false;
    QStringList scanned;
    QStringList streamed;
    bool streamError = false;
};

Outcome both(const QString &document)
{
    Outcome o;
    const QStringList lines = SplitStatementLines(document);
    Recorder scanner;
    o.plain = SimpleXmlScanner::scan(lines, scanner);
    o.scanned = scanner.events;
    const QString joined = lines.join(u'\n');
    QXmlStreamReader xml(joined);
    xml.setNamespaceProcessing(false);
    Recorder stream;
    ReadXmlEvents(xml, stream);
    o.streamed = stream.events;
    o.streamError = xml.hasError();
    return o;
}

// A document the scanner takes gives the stream reader's events, and the stream reader finds no
// error in it.
void expectSameWhenPlain(const QString &document)
{
    const Outcome o = both(document);
    if (!o.plain)
        return;
    EXPECT_FALSE(o.streamError) << document.toStdString();
    EXPECT_EQ(o.scanned, o.streamed) << document.toStdString();
}

const char *const kPlain[] = {
    "<a/>",
    "<a></a>",
    "<a>t</a>",
    "\n \t<a>t</a>\n\n",
    "<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\n<a x='1' y=\"2\">t</a>\n",
    "<?xml version='1.0'?><a/>",
    "<?xml version = \"1.0\"  encoding='UTF-8' standalone=\"yes\" ?>\r\n<a/>",
    "<a >t</a >",
    "<a\tx = \"1\"\t>t</a>",
    "<a x=\"'\" y='\"'>t</a>",
    "<a>x &amp; y &#65;&#x42;&#x4a; z &lt;&gt;&quot;&apos;</a>",
    "<a>&amp;</a>",
    "<a>&#x1F600; &#382;</a>",
    "<a>  Zakup &amp; usługa: Żabka  </a>",
    "<a>wiersz\npierwszy\r\n  drugi\rtrzeci</a>",
    "<a>\n\n\n<b/>\n \n<c>x</c>\n</a>",
    "<a>\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n<b/></a>",
    "<a>&amp;\n\n<b/>\n\nx&#65;\n</a>",
    "<a>]]</a>",
    "<a>] ]> ]]</a>",
    "<a>\t</a>",
    "<a>  </a>",
    "<a_b-c.d x_1=\"\"><e1/></a_b-c.d>",
    "<r><o><order-date>2008-03-05</order-date><description>Opłata</description>"
    "<amount curr=\"PLN\">-12.50</amount></o></r>",
    "<a>a very long text of more than sixteen characters, with blanks and ąęłńóśźż</a>",
    "<a>                                        </a>",
    "<a>                                   x    </a>",
};

const char *const kNotPlain[] = {
    "",
    "   ",
    "plain text",
    "<a>ab<![CDATA[cd]]>ef</a>",
    "<a>ab<!-- c -->cd</a>",
    "<!DOCTYPE a><a/>",
    "<?pi x?><a/>",
    "<a><?pi x?></a>",
    "<a:b>t</a:b>",
    "<a x:y='1'/>",
    "<é>t</é>",
    "<a\nx='1'>t</a>",
    "<a>t</a\n>",
    "<a x='1\n2'/>",
    "<a>\x01</a>",
    "<a>]]></a>",
    "<a x='1' x='2'/>",
    "<a x='1'y='2'/>",
    "<a x=1/>",
    "<a x='<'/>",
    "<a x='&amp;'/>",
    "<a x=\"&gt;\"/>",
    "<a>t</a><b/>",
    "<a>t</a>junk",
    "<a>&nbsp;</a>",
    "<a>&#0;</a>",
    "<a>&#xD800;</a>",
    "<a>&#X41;</a>",
    "<a>&#;</a>",
    "<a>&#32;</a>",
    "<a>x&#9;</a>",
    "<a>&amp</a>",
    "<a>t",
    "<a>t</a",
    "<a>t</b>",
    "<a><b></a></b>",
    "<?xml version=\"1.1\"?><a/>",
    "<?xml encoding='UTF-8'?><a/>",
    "<?xml version='1.0' standalone='maybe'?><a/>",
    "<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>",
    " <?xml version='1.0'?><a/>",
    "<?xml version='1.0'?><?xml version='1.0'?><a/>",
    "<a/><!-- after -->",
};

} // namespace

TEST(SimpleXmlScanner, PlainDocumentsGiveTheStreamReadersEvents)
{
    for (const char *document : kPlain) {
        const Outcome o = both(u(document));
        EXPECT_TRUE(o.plain) << document;
        EXPECT_FALSE(o.streamError) << document;
        EXPECT_EQ(o.scanned, o.streamed) << document;
    }
}

TEST(SimpleXmlScanner, EverythingElseIsLeftToTheStreamReader)
{
    for (const char *document : kNotPlain)
        EXPECT_FALSE(both(u(document)).plain) << document;
    EXPECT_FALSE(both(QChar(0xFEFF) + u("<a/>")).plain); // a byte-order mark left in the text
}

TEST(SimpleXmlScanner, TheStatementFixtureAndEveryByteOfTheCodePages)
{
    const StatementFormat &ipko = *FindStatementFormat(u("ipko"));
    const QStringList fixture = DecodeStatementLines(ReadFixture(u("ipko.xml")), ipko);
    // The fixture holds CDATA: not plain; without it, plain.
    Recorder r;
    EXPECT_FALSE(SimpleXmlScanner::scan(fixture, r));
    QString plain = fixture.join(u'\n');
    plain.replace(u("<![CDATA[Wpłata ]]>"), u("Wpłata "));
    expectSameWhenPlain(plain);
    EXPECT_TRUE(both(plain).plain);
    // Every byte of the pages, in text and in an attribute value.
    for (CodePage page : {CodePage::ISO8859_2, CodePage::Windows1250}) {
        for (int b = 1; b < 256; ++b) {
            const QString c = DecodeText(QByteArray(1, char(b)), page);
            expectSameWhenPlain(u("<a x='") + c + u("'>") + c + u("</a>"));
            expectSameWhenPlain(u("<a>x") + c + u("y</a>"));
        }
    }
}

TEST(SimpleXmlScanner, DamagedPlainDocumentsAgreeWhereTaken)
{
    // Every cut and every single-character change of a plain statement.
    const QString document = u("<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\n<h>\n<o>\n"
                               "<order-date>2008-03-05</order-date>\n<description> A &amp; B </description>\n"
                               "<amount curr=\"PLN\">-12.50</amount>\n</o>\n</h>\n");
    const QString replacements = u("<>&;/=\"' \n\tx]#");
    for (qsizetype i = 0; i <= document.size(); ++i) {
        expectSameWhenPlain(document.left(i));
        for (QChar c : replacements) {
            QString changed = document;
            if (i < changed.size())
                changed[i] = c;
            else
                changed += c;
            expectSameWhenPlain(changed);
        }
    }
}
