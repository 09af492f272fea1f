#include "statement_test_support.h"

#include "core/importexport/import_processor.h"
#include "core/importexport/statement_formats.h"
#include "support/scripted_prompt.h"

#include <QFile>
#include <QTemporaryFile>

void PrintTo(const PaymentRow &r, std::ostream *os)
{
    *os << "{ID=" << r.ID << ", Date=" << r.Date.toString(Qt::ISODate).toStdString() << ", Name=\""
        << r.Name.left(80).toStdString() << (r.Name.size() > 80 ? "…" : "") << "\" (" << r.Name.size()
        << "), Contact=\"" << r.Contact.left(80).toStdString() << "\", Category=\"" << r.Category.toStdString()
        << "\", Value=" << r.Value.toDecimalText().toStdString() << ", Comment=\"" << r.Comment.toStdString()
        << "\", Import=" << r.Import << ", Template=" << r.Template << '}';
}

QByteArray ReadFixture(const QString &name)
{
    QFile f(QStringLiteral(KASOMIR_FIXTURES_DIR "/statements/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

CsvMapping TestCsvMapping()
{
    CsvMapping m;
    m.name = QStringLiteral("Test");
    m.delimiter = u';';
    m.quote = u'"';
    m.codePage = CodePage::Windows1250;
    m.headerRows = 1;
    m.dateColumn = 1;
    m.datePattern = QStringLiteral("yyyy-MM-dd");
    m.titleColumns = {2};
    m.contactColumn = 3;
    m.amountColumn = 4;
    m.decimalMark = u',';
    return m;
}

namespace
{

CsvMapping &testMapping()
{
    static CsvMapping m = TestCsvMapping();
    return m;
}

StatementResult run(const StatementFormat &format, const QStringList &lines, const QString &path)
{
    ScriptedPrompt prompt;
    PaymentsTable table;
    TImportProcessor processor(lines, format.number);
    processor.setToday(kToday);
    processor.setPaymentDataSet(&table);
    processor.setSpreadsheetPath(path);
    processor.setCsvMapping(testMapping());
    StatementResult r;
    r.ok = ProcessStatementReporting(processor);
    r.rejected = processor.rejectedRows();
    r.rejections = processor.rejections();
    r.rows = table.rows();
    r.debug = processor.debugLines();
    r.infoCount = prompt.infoCount();
    if (r.infoCount) {
        r.infoTitle = prompt.lastTitle();
        r.infoText = prompt.lastText();
        r.infoDetail = prompt.lastDetail();
    }
    return r;
}

} // namespace

void SetTestCsvMapping(const CsvMapping &mapping)
{
    testMapping() = mapping;
}

StatementResult ReadStatement(const QString &key, const QByteArray &bytes)
{
    const StatementFormat *format = FindStatementFormat(key);
    if (!format)
        return {};
    if (format->spreadsheet) {
        QTemporaryFile file;
        if (!file.open())
            return {};
        file.write(bytes);
        file.flush();
        return run(*format, {}, file.fileName());
    }
    return run(*format,
               format->mapped ? DecodeMappedLines(bytes, testMapping())
                              : DecodeStatementLines(bytes, *format),
               QString());
}

StatementResult ReadStatementLines(const QString &key, const QStringList &lines)
{
    const StatementFormat *format = FindStatementFormat(key);
    if (!format)
        return {};
    return run(*format, lines, QString());
}

QByteArray EncodeFor(const QString &key, const QString &text)
{
    const StatementFormat *format = FindStatementFormat(key);
    if (format && format->mapped)
        return EncodeText(text, testMapping().codePage);
    return EncodeText(text, format ? format->codePage : CodePage::Windows1250);
}

PaymentRow Row(int id, const QDate &date, const QString &name, const QString &contact, const char *value)
{
    PaymentRow r;
    r.ID = id;
    r.Date = date;
    r.Name = name;
    r.Contact = contact;
    r.Value = Money::fromDecimalText(QString::fromLatin1(value)).value_or(Money());
    return r;
}
