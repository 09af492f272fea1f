#include "import_reading.h"

#include "csv_mapping.h"
#include "import_processor.h"
#include "payments_table.h"
#include "statement_formats.h"

#include "common/log_routines.h"
#include "common/message_routines.h"

#include "datastore/app_context.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace ImportReading {

namespace {
const QString kTitle = QStringLiteral("Importowanie wyciągów");
}

const QList<ImportFormatItem> &ImportFormatList()
{
    static const QList<ImportFormatItem> list = {
        {QStringLiteral("Microsoft Excel (XLS)"), QStringLiteral("XLS")},
        {QStringLiteral("Bank Inteligo (CSV)"), QStringLiteral("Inteligo1")},
        {QStringLiteral("mBank (CSV)"), QStringLiteral("mBank2")},
        {QStringLiteral("MultiBank (CSV)"), QStringLiteral("multibank1")},
        {QStringLiteral("Bank BPH (CSV)"), QStringLiteral("BPH1")},
        {QStringLiteral("iPKO (XML)"), QStringLiteral("PKO1")},
        {QStringLiteral("Bank Pekao S.A. (CSV)"), QStringLiteral("PEKAO1")},
        {QStringLiteral("Bank Zachodni WBK (CSV)"), QStringLiteral("BZWBK")},
        {QStringLiteral("Kredyt Bank 24"), QStringLiteral("KB24")},
        {QStringLiteral("Format OFX"), QStringLiteral("OFX")},
        {QStringLiteral("Format QIF"), QStringLiteral("QIF")},
        {QStringLiteral("Format MT940"), QStringLiteral("MT940")},
        {QStringLiteral("ISO 20022 CAMT.053 (XML)"), QStringLiteral("CAMT053")},
        {QStringLiteral("Własny format CSV"), QStringLiteral("CSV")},
    };
    return list;
}

int ImportFormatIndex(const QString &value)
{
    if (value.trimmed().isEmpty())
        return -1;
    const QList<ImportFormatItem> &list = ImportFormatList();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].value.compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ImportFileFilter()
{
    return QStringLiteral("Wszystkie pliki (*.*)|*.*|Oddzielone przecinkiem (.csv)|*.csv|Pliki Tekstowe (.txt)|*.txt|"
                          "Pliki XML (.xml)|*.xml|Open Financial Exchange (.ofx)|*.ofx|Quicken Import Format "
                          "(.qif)|*.qif");
}

QStringList ImportFileNameFilters()
{
    const QStringList parts = ImportFileFilter().split(u'|');
    QStringList filters;
    // The pattern shows once, in the parentheses Qt reads it from: a description that names its
    // extension ("Pliki XML (.xml)") gets the pattern in place of that name.
    static const QRegularExpression trailing(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailing);
        filters << description + QStringLiteral(" (") + parts[i + 1] + u')';
    }
    return filters;
}

bool CheckImportFormat(const QString &value)
{
    if (!value.trimmed().isEmpty()) {
        WriteLog(QStringLiteral("TfrmImport.btnOpenClick - using import format: \"%1\"").arg(value));
        return true;
    }
    ShowMessageDialog(kTitle,
                      QStringLiteral("Nie wybrano żadnego formatu do importowania.\r\n\r\nWybierz format w którym "
                                     "zapisany jest wyciąg który chcesz importować."),
                      mkMessage);
    return false;
}

bool CheckImportFile(const QString &path)
{
    if (path.trimmed().isEmpty()) {
        ShowMessageDialog(kTitle,
                          QStringLiteral("Nie wybrano żadnego pliku do importowania.\r\n\r\nKliknij przycisk "
                                         "\"Przeglądaj\" obok pola \"nazwa pliku\" aby wybrać plik do zaimportowania."),
                          mkMessage);
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        ShowMessageDialog(kTitle,
                          QStringLiteral("Nie znaleziono wskazanego pliku do importowania.\r\n\r\nUpewnij się że masz "
                                         "prawa dostępu do wskazanego pliku oraz że wskazany dysk znajduje się w "
                                         "napędzie."),
                          mkMessage);
        return false;
    }
    return true;
}

namespace {
QStringList names(const QString &sql, const QString &failure)
{
    QStringList list;
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(App().profile);
    if (!q.exec()) {
        ShowMessageDialog(QString(), failure + q.lastError().text(), mkMessage);
        return list;
    }
    while (q.next())
        list.append(q.value(0).toString());
    return list;
}
} // namespace

QStringList ImportCategoryNames()
{
    return names(QStringLiteral("SELECT CNM, ID, CWN FROM Categories WHERE (CWN=?) ORDER BY CNM ASC"),
                 QStringLiteral("TfrmImport.RefreshCategories query failed: "));
}

QStringList ImportContactNames()
{
    return names(QStringLiteral("SELECT CSN, CWN FROM Contacts WHERE (CWN = ?) ORDER BY CSN"),
                 QStringLiteral("TfrmImport.RefreshContacts query failed: "));
}

StatementRead ReadStatementFile(const QString &formatValue, const QString &path, PaymentsTable &table,
                                bool debug, const CsvMapping *mapping)
{
    StatementRead result;
    const StatementFormat *format = FindStatementFormat(formatValue);
    QFile file(path);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly) || (bytes = file.readAll(), file.error() != QFileDevice::NoError)) {
        ShowInfoDialog(QStringLiteral("Problem otwierania pliku"),
                       QStringLiteral("Otworzenie wskazanego pliku jest niemożliwe. Upewnij się masz dostęp do "
                                      "pliku i że nie jest otworzony przez inną aplikację."),
                       path, file.errorString());
        return result;
    }
    result.opened = true;
    table.clear();
    table.open();
    if (!format) {
        WriteLog(QStringLiteral("TImportProcessor.ProcessStatement: could not find the correct importer"));
        result.ok = true;
        return result;
    }
    if (format->mapped && mapping)
        result.inputLines = DecodeMappedLines(bytes, *mapping);
    else if (!format->spreadsheet)
        result.inputLines = DecodeStatementLines(bytes, *format);
    bytes.clear();
    TImportProcessor processor(result.inputLines, format->number);
    // Without a mapping (no name) the reader refuses with its reason.
    if (format->mapped && mapping)
        processor.setCsvMapping(*mapping);
    processor.setPaymentDataSet(&table);
    processor.setFileName(path);
    if (format->spreadsheet)
        processor.setSpreadsheetPath(path);
    processor.setDebugEnabled(debug);
    WriteLog(QStringLiteral("TfrmImport.btnOpenClick: Creating importer: %1").arg(format->dialogKey));
    result.ok = ProcessStatementReporting(processor);
    result.debugLines = processor.debugLines();
    result.rejectedRows = processor.rejectedRows();
    result.rejections = processor.rejections();
    if (IsLogOpen()) {
        QStringList lines;
        lines.reserve(result.debugLines.size() + 1);
        lines << QStringLiteral("TImportProcessor: DebugObject contents:");
        lines << result.debugLines;
        WriteLogLines(lines);
    }
    return result;
}

} // namespace ImportReading
