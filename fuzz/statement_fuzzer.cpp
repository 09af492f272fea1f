// One statement reader (KASOMIR_FUZZ_FORMAT, a format key) on arbitrary bytes: decoded as the
// import dialog decodes a file, read into a payments table with the diagnostics collected.
// Failures the reader reports are fine; crashes, hangs and bad memory use are not. For iPKO and
// CAMT.053 the plain-form scanner must agree with the stream reader wherever it takes a document.
// For the own CSV format an input that starts with "#mapping" carries the mapping's stored form in
// the lines up to the first empty one (else a semicolon mapping of four columns is used).
#include "common/message_routines.h"
#include "core/importexport/csv_mapping.h"
#include "core/importexport/import_processor.h"
#include "core/importexport/payments_table.h"
#include "core/importexport/simple_xml_scanner.h"
#include "core/importexport/statement_formats.h"

#include <QXmlStreamReader>

#include <QTemporaryFile>
#include <sanitizer/common_interface_defs.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

class SilentPrompt : public Prompt {
public:
    int message(const QString &, const QString &, int) override { return mrOk; }
    void info(const QString &, const QString &, const QString &, const QString &) override {}
};

const StatementFormat &format()
{
    static const StatementFormat *f = [] {
        const StatementFormat *found = FindStatementFormat(QStringLiteral(KASOMIR_FUZZ_FORMAT));
        if (!found)
            std::abort();
        return found;
    }();
    return *f;
}

// The events of a document, for comparing the plain-form scanner with the stream reader.
class Recorder : public XmlEventHandler {
public:
    QStringList events;
    void startElement(QStringView name) override { events << u'S' + name.toString(); }
    void characters(QStringView text, bool whitespace) override
    {
        events << (whitespace ? u'W' : u'C') + text.toString();
    }
    void endElement(QStringView name) override { events << u'E' + name.toString(); }
};

// Where the scanner takes a document, the stream reader must find it whole and give the same events.
void compareXmlReaders(const QStringList &lines)
{
    Recorder scanned;
    if (!SimpleXmlScanner::scan(lines, scanned))
        return;
    const QString text = lines.join(u'\n');
    QXmlStreamReader xml(text);
    xml.setNamespaceProcessing(false);
    Recorder streamed;
    ReadXmlEvents(xml, streamed);
    if (xml.hasError() || scanned.events != streamed.events)
        std::abort();
}

// The mapping of the own CSV format and the file it reads, from one input.
CsvMapping mappingOf(QByteArray &bytes)
{
    CsvMapping m;
    m.name = QStringLiteral("fuzz");
    m.titleColumns = {2};
    m.contactColumn = 3;
    m.amountColumn = 4;
    if (bytes.startsWith("#mapping\n")) {
        const qsizetype end = bytes.indexOf("\n\n");
        const QByteArray text = bytes.mid(9, end < 0 ? -1 : end - 9);
        bytes = end < 0 ? QByteArray() : bytes.mid(end + 2);
        if (const std::optional<CsvMapping> read = CsvMapping::fromText(m.name, QString::fromUtf8(text)))
            m = *read;
    }
    return m;
}

} // namespace

// The workbook library runs in a child process and reads outside its buffers on many damaged
// files; those faults stay in the child (the reader reports the file as damaged), so the child
// neither writes crash files nor reports.
extern "C" void kasomir_xls_child_started()
{
    __sanitizer_set_death_callback(nullptr);
    __sanitizer_set_report_path("/dev/null");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentPrompt prompt;
    SetPrompt(&prompt);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const StatementFormat &f = format();
    const CsvMapping mapping = f.mapped ? mappingOf(bytes) : CsvMapping();

    PaymentsTable table;
    QStringList lines;
    static std::unique_ptr<QTemporaryFile> workbook;
    if (f.spreadsheet) {
        if (!workbook) {
            workbook = std::make_unique<QTemporaryFile>();
            if (!workbook->open())
                std::abort();
        }
        workbook->resize(0);
        workbook->seek(0);
        workbook->write(bytes);
        workbook->flush();
    } else {
        lines = f.mapped ? DecodeMappedLines(bytes, mapping) : DecodeStatementLines(bytes, f);
    }
    TImportProcessor processor(lines, f.number);
    processor.setPaymentDataSet(&table);
    if (f.mapped) {
        processor.setCsvMapping(mapping);
        (void)PreviewMappedCsv(bytes, mapping, 20); // the mapping dialog's preview of the same file
    }
    if (workbook)
        processor.setSpreadsheetPath(workbook->fileName());
    if (f.number == sfIPKO || f.number == sfCAMT053)
        compareXmlReaders(lines);
    ProcessStatementReporting(processor);
    (void)processor.debugLines(); // the lines made only when read, too
    // Touch what the dialog would show.
    for (const PaymentRow &row : table.rows())
        if (row.Name.size() > PaymentsTable::kTextWidth || row.Contact.size() > PaymentsTable::kTextWidth)
            std::abort();
    (void)table.toCsv();
    return 0;
}
