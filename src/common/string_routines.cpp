#include "string_routines.h"

namespace
{

// The eighteen Polish letters, their code-page-852 codes and their base Latin letters.
struct PolishLetter {
    char16_t letter;
    char16_t cp852;
    char16_t base;
};

constexpr PolishLetter kPolishLetters[] = {
    {u'Ą', 164, u'A'}, {u'Ć', 143, u'C'}, {u'Ę', 168, u'E'}, {u'Ł', 157, u'L'}, {u'Ń', 227, u'N'},
    {u'Ó', 224, u'O'}, {u'Ś', 151, u'S'}, {u'Ź', 141, u'Z'}, {u'Ż', 189, u'Z'}, {u'ą', 165, u'a'},
    {u'ć', 134, u'c'}, {u'ę', 169, u'e'}, {u'ł', 136, u'l'}, {u'ń', 228, u'n'}, {u'ó', 162, u'o'},
    {u'ś', 152, u's'}, {u'ź', 171, u'z'}, {u'ż', 190, u'z'},
};

const PolishLetter *findPolish(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0xD3) // below Ó: none of the letters
        return nullptr;
    for (const auto &p : kPolishLetters)
        if (p.letter == u)
            return &p;
    return nullptr;
}

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QString CopyText(const QString &text, int position, int count)
{
    if (position < 1)
        position = 1;
    if (count <= 0 || position > text.size())
        return QString();
    return text.mid(position - 1, count);
}

QString QuotedText(const QString &text, QChar quote)
{
    QString result;
    result.reserve(text.size() + 2);
    result += quote;
    for (QChar c : text)
        if (c != quote)
            result += c;
    result += quote;
    return result;
}

bool IsBlank(const QString &text)
{
    for (QChar c : text)
        if (!isBlankOrControl(c))
            return false;
    return true;
}

QString CleanName(const QString &text)
{
    static const QString removed = QStringLiteral("'`~?/\\!#%&*");
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!removed.contains(c))
            result += c;
    return result;
}

QString HolderName(const QString &name)
{
    return CleanName(name).trimmed();
}

bool IsDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString DropLeft(const QString &text, int n)
{
    if (n <= 0)
        return text;
    return text.mid(n);
}

QString DropRight(const QString &text, int n)
{
    if (n <= 0)
        return text;
    return text.left(qMax(0, int(text.size()) - n));
}

QString TextAfter(const QString &text, const QString &separator)
{
    qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator);
    qsizetype len = separator.size();
    if (p < 0) {
        p = text.indexOf(u':');
        len = 1;
    }
    if (p < 0)
        return QString();
    return text.mid(p + len);
}

QString TextBefore(const QString &text, const QString &separator)
{
    const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (p < 0)
        return QString();
    return text.left(p);
}

QString TagValue(const QString &tag, const QString &text)
{
    QString open = tag;
    if (!open.startsWith(u'<'))
        open.prepend(u'<');
    if (!open.endsWith(u'>'))
        open.append(u'>');
    const QString close = QStringLiteral("</") + open.mid(1);
    const qsizetype p = text.indexOf(open, 0, Qt::CaseInsensitive);
    if (p < 0)
        return QString();
    const qsizetype start = p + open.size();
    const qsizetype q = text.indexOf(close, start, Qt::CaseInsensitive);
    if (q < 0)
        return QString();
    return text.mid(start, q - start);
}

QString StripTags(const QString &text)
{
    // A tag runs from "<" to the next ">" after it; an unclosed tag runs to the end. A ">" before
    // any "<" is plain text. One pass gives what removing the first tag again and again gives.
    QString result;
    result.reserve(text.size());
    bool inTag = false;
    for (QChar c : text) {
        if (inTag) {
            inTag = c != u'>';
        } else if (c == u'<') {
            inTag = true;
        } else {
            result += c;
        }
    }
    return result;
}

QString UnescapeHtml(const QString &text)
{
    static const struct {
        QLatin1String entity;
        QChar plain;
    } kEntities[] = {{QLatin1String("&lt;"), u'<'},
                     {QLatin1String("&gt;"), u'>'},
                     {QLatin1String("&quot;"), u'"'},
                     {QLatin1String("&#39;"), u'\''},
                     {QLatin1String("&amp;"), u'&'}};
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text.at(i) == u'&') {
            for (const auto &e : kEntities) {
                if (QStringView(text).mid(i).startsWith(e.entity)) {
                    result += e.plain;
                    i += e.entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            result += text.at(i++);
    }
    return result;
}

QString LinkTarget(const QString &html)
{
    const qsizetype p = html.indexOf(QStringLiteral("<A"), 0, Qt::CaseInsensitive);
    if (p < 0)
        return QString();
    // <A HREF="target">: the target starts nine characters after the "<" and ends before the
    // quote that stands before the next ">".
    const qsizetype start = p + 9;
    const qsizetype q = html.indexOf(u'>', p);
    if (q < 0)
        return QString();
    const qsizetype len = q - 1 - start;
    if (len <= 0)
        return QString();
    return html.mid(start, len);
}

QString RemoveSpaces(const QString &text)
{
    QString result = text;
    result.remove(u' ');
    return result;
}

QString SpaceAfterHyphens(const QString &text)
{
    QString result = text;
    result.replace(u'-', QStringLiteral("- "));
    return result;
}

QStringList SplitText(const QString &text, QChar ch)
{
    QStringList list = text.split(ch, Qt::KeepEmptyParts);
    // The piece after the last separator is added only when it is not empty.
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

void SplitText(const QString &text, QChar ch, QStringList &list)
{
    list = SplitText(text, ch);
}

namespace
{

// 0-based start of the n-th word, or -1; end receives the index after its last character.
qsizetype wordBounds(int n, const QString &text, const QString &delimiters, qsizetype &end)
{
    if (n < 1)
        return -1;
    const qsizetype size = text.size();
    qsizetype i = 0;
    int count = 0;
    while (i < size) {
        while (i < size && delimiters.contains(text[i]))
            ++i;
        if (i >= size)
            break;
        const qsizetype start = i;
        while (i < size && !delimiters.contains(text[i]))
            ++i;
        if (++count == n) {
            end = i;
            return start;
        }
    }
    return -1;
}

} // namespace

QString ExtractWord(int n, const QString &text, const QString &delimiters)
{
    qsizetype end = 0;
    const qsizetype start = wordBounds(n, text, delimiters, end);
    if (start < 0)
        return QString();
    return text.mid(start, end - start);
}

int WordPosition(int n, const QString &text, const QString &delimiters)
{
    qsizetype end = 0;
    const qsizetype start = wordBounds(n, text, delimiters, end);
    return start < 0 ? 0 : int(start) + 1;
}

QString BoolToText(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

QString BoolToYesNo(bool flag)
{
    return flag ? QStringLiteral("tak") : QStringLiteral("nie");
}

QString PolishToCP852(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (const PolishLetter *p = findPolish(c))
            c = QChar(p->cp852);
    return result;
}

QString RemovePolishMarks(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (const PolishLetter *p = findPolish(c))
            c = QChar(p->base);
    return result;
}

QString IncludeBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}
