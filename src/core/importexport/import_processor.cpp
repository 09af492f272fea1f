#include "import_processor.h"

#include "column_file.h"
#include "common/date_routines.h"
#include "common/message_routines.h"
#include "payments_table.h"
#include "statement_formats.h"

TImportProcessor::TImportProcessor(const QStringList &lines, int format)
    : m_lines(lines), m_format(format), m_today(QDate::currentDate())
{
    ClearPayment();
}

void TImportProcessor::ProcessStatement()
{
    writeDebug(QStringLiteral("TImportProcessor.ProcessStatement begin"));
    const StatementFormat *format = StatementFormatByNumber(m_format);
    if (!format) {
        writeDebug(QStringLiteral("TImportProcessor.ProcessStatement: could not find the correct importer"));
        return;
    }
    m_importerName = format->name;
    m_state = TransactionState();
    ClearPayment();
    const std::unique_ptr<StatementReader> reader = format->createReader();
    reader->read(*this);
    writeDebug(QStringLiteral("TImportProcessor.ProcessStatement finish"));
}

void TImportProcessor::AppendPayment(int id, const QString &title, Money amount, const QString &counterparty,
                                     const QDate &date)
{
    if (!m_table)
        throw ImportError(QStringLiteral("TImportProcessor.AppendPayment PaymentDataSet must be assigned"));
    if (!m_table->isOpen())
        m_table->open();
    if (id < 1)
        id = m_table->rowCount();
    if (m_debugEnabled)
        writeDebug(QStringLiteral("TImportProcessor.AppendPayment(ID=") % QString::number(id)
               % QStringLiteral(", Date=") % DebugDate(date) % QStringLiteral(", Name=") % title
               % QStringLiteral(", Contact=") % counterparty % QStringLiteral(", Value=")
               % DebugMoney(amount) % u')');
    PaymentRow row;
    row.ID = id;
    row.Date = date;
    row.Name = title;
    row.Contact = counterparty;
    row.Value = amount;
    row.Import = true;
    row.Template = false;
    m_table->append(std::move(row));
}

void TImportProcessor::ClearPayment()
{
    TransactionState &s = m_state;
    s.dateText.clear();
    s.date = m_today;
    s.amountText.clear();
    s.amount = Money();
    s.title.clear();
    s.counterparty.clear();
    s.transactionType.clear();
    s.xmlDate = s.xmlTitle = s.xmlAmount = s.xmlContact = false;
}

QStringList TImportProcessor::CropImportFile(const QStringList &lines, int n)
{
    QStringList out;
    if (n < 0)
        n = 0;
    if (n < lines.size())
        out.reserve(lines.size() - n);
    for (qsizetype i = n; i < lines.size(); ++i)
        out.append(lines[i].trimmed());
    return out;
}

QStringList TImportProcessor::CropImportFile(const QStringList &lines, const QString &startMarker,
                                             const QString &endMarker)
{
    QStringList out;
    qsizetype i = 0;
    while (i < lines.size() && !lines[i].contains(startMarker, Qt::CaseInsensitive))
        ++i;
    for (++i; i < lines.size(); ++i) {
        if (lines[i].contains(endMarker, Qt::CaseInsensitive))
            break;
        QString line = lines[i].trimmed();
        if (!line.isEmpty())
            out.append(std::move(line));
    }
    return out;
}

QStringList TImportProcessor::ReplaceImportFile(const QStringList &lines, const QString &oldText,
                                                const QString &newText)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString &l : lines) {
        QString line = l.trimmed();
        if (!oldText.isEmpty())
            line.replace(oldText, newText, Qt::CaseInsensitive);
        out.append(std::move(line));
    }
    return out;
}

bool ProcessStatementReporting(TImportProcessor &processor)
{
    const StatementFormat *format = StatementFormatByNumber(processor.format());
    const QString message = format ? format->failureMessage : QString();
    try {
        processor.ProcessStatement();
        return true;
    } catch (const ImportError &e) {
        ShowInfoDialog(QStringLiteral("Importowanie płatności"), message, e.message());
    } catch (const std::exception &e) {
        ShowInfoDialog(QStringLiteral("Importowanie płatności"), message, QString::fromUtf8(e.what()));
    }
    return false;
}
