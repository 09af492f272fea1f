#include "import_processor.h"

#include "column_file.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/message_routines.h"
#include "payments_table.h"
#include "text_buffers.h"
#include "statement_formats.h"

#include <algorithm>

TImportProcessor::TImportProcessor(const QStringList &lines, int format)
    : m_lines(lines), m_format(format), m_today(QDate::currentDate())
{
    ClearPayment();
}

namespace {

// Characters of a diagnostic block: large enough that blocks are few, small enough that a block
// never holds much unused room.
constexpr qsizetype kDebugBlock = 256 * 1024;
// The length entry of lines made later.
constexpr quint32 kDebugLater = 0xFFFFFFFFu;

} // namespace

QChar *TImportProcessor::debugSpace(qsizetype n)
{
    // A block another string shares (slices handed out by debugLines) is left as it is.
    if (!m_debugBlocks.empty()) {
        QString &block = m_debugBlocks.back();
        if (block.isDetached() && block.data_ptr().freeSpaceAtEnd() > n)
            return block.data() + block.size();
    }
    QString block;
    block.reserve(std::max(kDebugBlock, n + 1));
    m_debugBlocks.push_back(std::move(block));
    m_debugBlockFirst.push_back(qsizetype(m_debugLengths.size()));
    return m_debugBlocks.back().data();
}

void TImportProcessor::debugWritten(qsizetype length)
{
    QString &block = m_debugBlocks.back();
    const qsizetype end = block.size() + length;
    block.data()[end] = QChar();
    block.resize(end + 1);
    m_debugLengths.push_back(quint32(length));
}

void TImportProcessor::writeDebug(QStringView text)
{
    if (!m_debugEnabled)
        return;
    QChar *at = debugSpace(text.size());
    std::copy(text.begin(), text.end(), at);
    debugWritten(text.size());
}

void TImportProcessor::writeDebug(QLatin1StringView text)
{
    if (!m_debugEnabled)
        return;
    QChar *at = debugSpace(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        at[i] = text[i];
    debugWritten(text.size());
}

void TImportProcessor::writeDebugLater(std::function<QStringList()> lines)
{
    if (!m_debugEnabled)
        return;
    m_debugLater.push_back(std::move(lines));
    m_debugLengths.push_back(kDebugLater);
}

const QStringList &TImportProcessor::debugLines() const
{
    for (; m_listed < m_debugLengths.size(); ++m_listed) {
        const quint32 length = m_debugLengths[m_listed];
        if (length == kDebugLater) {
            m_debugLines.append(m_debugLater[m_listedLater++]());
            continue;
        }
        while (m_listedBlock + 1 < m_debugBlocks.size() && m_debugBlockFirst[m_listedBlock + 1] <= qsizetype(m_listed)) {
            ++m_listedBlock;
            m_listedOffset = 0;
        }
        m_debugLines.append(SharedSlice(m_debugBlocks[m_listedBlock], m_listedOffset, length));
        m_listedOffset += length + 1;
    }
    return m_debugLines;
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
    m_rejected = 0;
    m_rejections.clear();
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
        writeDebug(u"TImportProcessor.AppendPayment(ID=" % DebugNumberText(id).view() % u", Date="
                   % DebugDateText(date).view() % u", Name=" % title % u", Contact=" % counterparty % u", Value="
                   % DebugMoneyText(amount).view() % u')');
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

QString RejectionText(const QString &where, const QString &field, QStringView text)
{
    const QString shown = text.size() > 64 ? text.left(64).toString() + QStringLiteral("…") : text.toString();
    return QStringLiteral("Pominięto %1: pole \"%2\" zawiera \"%3\", co nie jest prawidłową wartością.")
        .arg(where, field, shown);
}

void TImportProcessor::RejectRow(const QString &where, const QString &field, QStringView text)
{
    ++m_rejected;
    const bool keep = m_rejections.size() < kMaxRejectionTexts;
    if (!keep && !m_debugEnabled)
        return;
    const QString message = RejectionText(where, field, text);
    writeDebug(message);
    if (keep)
        m_rejections.append(message);
}

void TImportProcessor::DropRejectionsAfter(int count)
{
    m_rejected = std::min(m_rejected, count);
    while (m_rejections.size() > m_rejected)
        m_rejections.removeLast();
}

void TImportProcessor::RejectLine(int line, const QString &field, QStringView text)
{
    RejectRow(QStringLiteral("wiersz %1").arg(line), field, text);
}

bool TImportProcessor::ReadRowAmount(int line, const QString &field, const QString &text, Money &amount)
{
    if (const std::optional<Money> value = ReadAmountMoney(text)) {
        amount = *value;
        return true;
    }
    RejectLine(line, field, text);
    return false;
}

void TImportProcessor::ClearPayment()
{
    TransactionState &s = m_state;
    EmptyText(s.dateText);
    s.date = m_today;
    EmptyText(s.amountText);
    s.amount = Money();
    EmptyText(s.title);
    EmptyText(s.counterparty);
    EmptyText(s.transactionType);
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

namespace
{

// A marker searched in every line without regard to case. One that begins with an ASCII character
// without case (the "#" of the banks' markers) cannot be in a line without that character, which
// is found much faster than by the case-blind search.
class Marker
{
public:
    explicit Marker(const QString &text)
        : m_text(text),
          m_first(text.isEmpty() || text[0].unicode() >= 0x80 || text[0].isLetter() ? QChar() : text[0])
    {
    }
    bool in(const QString &line) const
    {
        if (!m_first.isNull() && !line.contains(m_first))
            return false;
        return line.contains(m_text, Qt::CaseInsensitive);
    }

private:
    const QString &m_text;
    QChar m_first;
};

} // namespace

QStringList TImportProcessor::CropImportFile(const QStringList &lines, const QString &startMarker,
                                             const QString &endMarker, QList<int> *lineNumbers)
{
    QStringList out;
    const Marker start(startMarker), end(endMarker);
    qsizetype i = 0;
    while (i < lines.size() && !start.in(lines[i]))
        ++i;
    out.reserve(lines.size() - i);
    if (lineNumbers)
        lineNumbers->reserve(lines.size() - i);
    for (++i; i < lines.size(); ++i) {
        if (end.in(lines[i]))
            break;
        QString line = lines[i].trimmed();
        if (!line.isEmpty()) {
            out.append(std::move(line));
            if (lineNumbers)
                lineNumbers->append(int(i + 1));
        }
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
