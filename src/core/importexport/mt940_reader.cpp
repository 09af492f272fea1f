// MT940: ":61:" lines open a transaction (date, debit/credit mark, amount), ":86:" and the lines
// after it make the title, ":62" closes the statement.
#include "mt940_reader.h"

#include "common/currency_routines.h"
#include "column_file.h"
#include "common/date_routines.h"
#include "import_processor.h"
#include "statement_reader.h"
#include "text_buffers.h"

#include <utility>

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A ":" or "~" followed by a number 20..40 at i.
bool codeAt(QStringView t, qsizetype i)
{
    if (i + 2 >= t.size() || (t[i] != u':' && t[i] != u'~') || !isDigit(t[i + 1]) || !isDigit(t[i + 2]))
        return false;
    const int v = (t[i + 1].unicode() - '0') * 10 + (t[i + 2].unicode() - '0');
    return v >= 20 && v <= 40;
}

bool holdsCode(QStringView t)
{
    for (qsizetype i = t.indexOf(u':'); i >= 0; i = t.indexOf(u':', i + 1))
        if (codeAt(t, i))
            return true;
    for (qsizetype i = t.indexOf(u'~'); i >= 0; i = t.indexOf(u'~', i + 1))
        if (codeAt(t, i))
            return true;
    return false;
}

bool needsCleaning(QStringView t)
{
    return t.contains(u'~') || t.contains(u'\r') || holdsCode(t);
}

} // namespace

QString CleanMt940TitleByCodes(const QString &title)
{
    QString t = title;
    t.remove(QStringLiteral("\r\n"));
    t.remove(u'\r');
    for (int code = 20; code <= 40; ++code) {
        t.remove(u':' + QString::number(code));
        t.remove(u'~' + QString::number(code));
    }
    t.remove(u'~');
    return t;
}

namespace {

// One pass removes the codes left to right, into out (whose buffer is reused). Only when a removal
// joins characters into a new code (which the code-by-code form may still remove) does the result
// differ; then false is returned and the code-by-code form is to be used.
bool cleanInOnePass(QStringView t, QString &out)
{
    const qsizetype n = t.size();
    out.resize(n);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    qsizetype k = 0;
    for (qsizetype i = 0; i < n;) {
        const char16_t c = t[i].unicode();
        if (c == u'\r') {
            i += i + 1 < n && t[i + 1] == u'\n' ? 2 : 1;
            continue;
        }
        if ((c == u':' || c == u'~') && codeAt(t, i)) {
            i += 3;
            continue;
        }
        o[k++] = c;
        ++i;
    }
    const QStringView cleaned(o, k);
    if (holdsCode(cleaned) || cleaned.contains(u'\r'))
        return false;
    qsizetype w = 0;
    for (qsizetype r = 0; r < k; ++r)
        if (o[r] != u'~')
            o[w++] = o[r];
    out.resize(w);
    return true;
}

} // namespace

QString CleanMt940Title(const QString &title)
{
    if (!needsCleaning(title))
        return title;
    QString out;
    if (cleanInOnePass(title, out))
        return out;
    return CleanMt940TitleByCodes(title);
}

namespace {

class Mt940Reader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        TransactionState &s = p.state();
        bool inStatement = false;
        ColumnFile::requireText(p.inputLines()); // a binary file gives no rows, but says so
        QString cleaned;                         // the buffer the title is cleaned into, swapped with it
        int transactionLineNumber = 0;
        // The transaction open when its statement ends in another way than by ":62" (an MT942
        // file, a cut file, the end of a message) is kept all the same.
        auto finish = [&](int n, const char16_t *what) {
            if (s.inTransaction) {
                p.writeDebug(what % DebugNumberText(n).view());
                appendTransaction(p, transactionLineNumber);
                s.inTransaction = false;
            }
        };
        for (const QString &raw : p.inputLines()) {
            QStringView line = QStringView(raw).trimmed();
            const int n = ++s.lineCount;
            p.writeDebug(u'(' % line % u')');
            if (endsTransaction(line))
                finish(n, u"Statement end found at line:");
            if (line.startsWith(QLatin1StringView(":28C:"))) {
                inStatement = true;
                p.writeDebug(QStringLiteral("Statement opening tag has been found"));
            }
            if (line.startsWith(QLatin1StringView(":61:"))) {
                if (s.inTransaction) {
                    p.writeDebug(u"Transaction opening found at line:" % DebugNumberText(n).view());
                    appendTransaction(p, transactionLineNumber);
                }
                s.inTransaction = true;
                transactionLineNumber = n;
                line = line.mid(4);
                transactionLine(s, line);
            } else if (s.inTransaction && line.startsWith(QLatin1StringView(":86:"))) {
                line = line.mid(4);
                EmptyText(s.title);
            } else if (s.inTransaction && line.startsWith(QLatin1StringView(":62"))) {
                p.writeDebug(u"Statement closing found at line:" % DebugNumberText(n).view());
                appendTransaction(p, transactionLineNumber);
                s.inTransaction = false;
                inStatement = false;
                continue;
            }
            if (s.inTransaction) {
                s.title += line;
                s.title += u' ';
                if (needsCleaning(s.title)) {
                    if (cleanInOnePass(s.title, cleaned))
                        std::swap(s.title, cleaned);
                    else
                        s.title = CleanMt940TitleByCodes(s.title);
                }
            }
        }
        finish(s.lineCount, u"End of file found at line:");
        (void)inStatement;
        p.writeDebug(QStringLiteral("Processed: %1 lines").arg(s.lineCount));
    }

private:
    // A new message (":20:", ":28C:"), the end of a message ("-") and the fields that follow the
    // transactions of a statement (balances, MT942 sums) end the open transaction's title.
    static bool endsTransaction(QStringView line)
    {
        if (line == u"-")
            return true;
        if (line.size() < 4 || line[0] != u':')
            return false;
        for (const char *tag :
             {":20:", ":25:", ":28C:", ":60F:", ":60M:", ":64:", ":65:", ":90C:", ":90D:", ":13D:", ":34F:"})
            if (line.startsWith(QLatin1StringView(tag)))
                return true;
        return false;
    }

    // The transaction assembled so far, appended when its date and amount are real; otherwise the
    // line of its ":61:" is reported and the transaction left out.
    static void appendTransaction(TImportProcessor &p, int line)
    {
        TransactionState &s = p.state();
        if (!s.date.isValid())
            p.RejectLine(line, QStringLiteral("data"), s.dateText);
        else if (!ReadAmountMoney(s.amountText))
            p.RejectLine(line, QStringLiteral("kwota"), s.amountText);
        else
            p.AppendPayment(0, s.title, s.amount, s.counterparty, s.date);
        p.ClearPayment();
    }

    static char16_t upper(QChar c)
    {
        const char16_t u = c.unicode();
        return u < 128 ? (u >= u'a' && u <= u'z' ? char16_t(u - 32) : u) : char16_t(QChar::toUpper(char32_t(u)));
    }

    // The rest of a ":61:" line: YYMMDD, an optional entry date, the mark, a funds code, the amount.
    static void transactionLine(TransactionState &s, QStringView line)
    {
        s.dateText.resize(0);
        s.dateText += u"20";
        s.dateText += line.left(6);
        s.date = CompactToDate(s.dateText);
        qsizetype mark = -1;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char16_t c = upper(line[i]);
            if (c == u'C' || c == u'D') {
                mark = i;
                break;
            }
        }
        if (mark < 0)
            throw ImportError(QStringLiteral("Could not find payment type in:") + line);
        const bool debit = upper(line[mark]) == u'D';
        // "RC" reverses a credit (an expense) and "RD" a debit (an income).
        const bool reversal = mark > 0 && upper(line[mark - 1]) == u'R';
        const bool negative = debit != reversal;
        qsizetype i = mark + 1;
        // The funds code is a letter; a separator there belongs to the amount (",50" is 0.50, not 50).
        if (i < line.size() && line[i].isLetter())
            ++i;
        const qsizetype start = i;
        while (i < line.size() && (isDigit(line[i]) || line[i] == u'.' || line[i] == u','))
            ++i;
        AssignText(s.amountText, line.mid(start, i - start));
        // The transaction type ("N", "F" or "S" and three characters) follows the amount; anything
        // else ("1e308", "12$") means the amount is not what the line holds.
        if (i < line.size() && !QStringView(u"NFSnfs").contains(line[i]))
            AssignText(s.amountText, line.mid(start));
        const Money amount = ReadAmountMoney(s.amountText).value_or(Money());
        s.amount = negative ? -amount : amount;
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateMt940Reader() { return std::make_unique<Mt940Reader>(); }
