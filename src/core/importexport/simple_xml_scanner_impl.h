#pragma once
// The scanner of simple_xml_scanner.h for a handler of a known class: a reader whose handler is a
// final class includes this and calls ScanPlainXml, so that the events are direct calls (inlined
// where the compiler sees fit) instead of virtual ones, which count in a document of millions of
// elements.

#include "simple_xml_scanner.h"

#include <QVarLengthArray>
#include <QtAlgorithms>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace SimpleXmlDetail
{

inline bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// ASCII characters of names: 1 may start a name, 2 may follow.
struct NameTable {
    unsigned char kind[128] = {};
    constexpr NameTable()
    {
        for (int c = 0; c < 128; ++c) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
            kind[c] = letter ? 3 : other ? 2 : 0;
        }
    }
};
inline constexpr NameTable kNames;

inline bool isNameStart(char16_t c) { return c < 128 && (kNames.kind[c] & 1); }
inline bool isNameChar(char16_t c) { return c < 128 && (kNames.kind[c] & 2); }
// A character of text or of an attribute value: the tab and everything from the blank on, but no
// surrogate (a pair is left to the stream reader) and not the two non-characters U+FFFE, U+FFFF.
inline bool isPlainChar(char16_t c) { return c >= 0x20 ? (c < 0xD800 || (c > 0xDFFF && c < 0xFFFE)) : c == u'\t'; }
inline bool isXmlChar(char32_t v)
{
    return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD)
           || (v >= 0x10000 && v <= 0x10FFFF);
}

// Skips the characters from i on that need no attention in character data (none of "<", "&",
// "]", a control character or a surrogate), clearing blank when one is not a blank; returns where
// it stopped.
inline qsizetype plainRun(QStringView l, qsizetype i, bool &blank)
{
    const char16_t *c = l.utf16();
    const qsizetype n = l.size();
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi16(short(u'<'));
    const __m128i amp = _mm_set1_epi16(short(u'&'));
    const __m128i bracket = _mm_set1_epi16(short(u']'));
    const __m128i space = _mm_set1_epi16(short(u' '));
    const __m128i below = _mm_set1_epi16(0x20); // signed: surrogates and above are below it too
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + i));
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, lt), _mm_cmpeq_epi16(v, amp)),
                                             _mm_or_si128(_mm_cmpeq_epi16(v, bracket), _mm_cmplt_epi16(v, below)));
        const unsigned mask = unsigned(_mm_movemask_epi8(special));
        const unsigned spaces = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, space)));
        if (mask) {
            const unsigned before = (1u << qCountTrailingZeroBits(mask)) - 1; // the bytes before the first
            if ((spaces & before) != before)
                blank = false;
            return i + qCountTrailingZeroBits(mask) / 2;
        }
        if (spaces != 0xFFFF)
            blank = false;
    }
#endif
    for (; i < n; ++i) {
        const char16_t ch = c[i];
        if (ch == u'<' || ch == u'&' || ch == u']' || ch < 0x20 || (ch >= 0xD800 && ch <= 0xDFFF) || ch >= 0xFFFE)
            return i;
        if (ch != u' ')
            blank = false;
    }
    return n;
}

// The end of the ASCII name starting at i (i itself when there is none).
inline qsizetype nameEnd(QStringView l, qsizetype i)
{
    const char16_t *c = l.utf16();
    const qsizetype n = l.size();
    if (i >= n || !isNameStart(c[i]))
        return i;
    for (++i; i < n && isNameChar(c[i]); ++i) {
    }
    return i;
}

inline qsizetype skipBlanks(QStringView l, qsizetype i)
{
    while (i < l.size() && isBlank(l[i].unicode()))
        ++i;
    return i;
}

// A pseudo-attribute of the declaration at i (after at least one blank): name = "value" with the
// value checked by valid. Returns the position after it, -1 when it is not there or not valid.
template <typename Valid>
qsizetype pseudoAttribute(QStringView l, qsizetype i, QLatin1StringView name, Valid valid)
{
    const qsizetype start = skipBlanks(l, i);
    if (start == i || !l.mid(start).startsWith(name))
        return -1;
    i = skipBlanks(l, start + name.size());
    if (i >= l.size() || l[i] != u'=')
        return -1;
    i = skipBlanks(l, i + 1);
    if (i >= l.size() || (l[i] != u'"' && l[i] != u'\''))
        return -1;
    const qsizetype close = l.indexOf(l[i], i + 1);
    if (close < 0 || !valid(l.mid(i + 1, close - i - 1)))
        return -1;
    return close + 1;
}

// Data made of line feeds alone (between elements in lines of their own) is a part of this.
extern const QString kLineFeeds;
// The same line feeds followed by blanks: data of line feeds and an indentation is a part of this.
extern const QString kLineFeedsThenBlanks;

inline bool onlySpaces(QStringView text)
{
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

template <typename Handler> class Scanner
{
public:
    Scanner(const QStringList &lines, Handler &handler) : m_lines(lines), m_handler(handler) {}

    bool run()
    {
        if (m_lines.isEmpty())
            return false;
        if (m_lines[0].startsWith(QLatin1StringView("<?")) && !declaration())
            return false;
        // Only blanks before the root element.
        if (!skipSpace() || line()[m_pos] != u'<' || !startTag())
            return false;
        while (!m_open.empty()) {
            if (!characterData())
                return false;
            const QStringView l = line();
            if (m_pos + 1 < l.size() && l[m_pos + 1] == u'/') {
                if (!endTag())
                    return false;
            } else if (!startTag()) {
                return false;
            }
        }
        // Only blanks after it.
        return !skipSpace();
    }

private:
    QStringView line() const { return m_lines[m_line]; }

    // Skips blanks and line breaks; false at the end of the document.
    bool skipSpace()
    {
        while (m_line < m_lines.size()) {
            const QStringView l = line();
            m_pos = skipBlanks(l, m_pos);
            if (m_pos < l.size())
                return true;
            ++m_line;
            m_pos = 0;
        }
        return false;
    }

    // <?xml version="1.0" encoding="..." standalone="..."?> in the first line, the last two optional.
    bool declaration()
    {
        const QStringView l = m_lines[0];
        if (!l.startsWith(QLatin1StringView("<?xml")))
            return false;
        qsizetype i = pseudoAttribute(l, 5, QLatin1StringView("version"),
                                      [](QStringView v) { return v == QLatin1StringView("1.0"); });
        if (i < 0)
            return false;
        const qsizetype encoding = pseudoAttribute(l, i, QLatin1StringView("encoding"), [](QStringView v) {
            if (v.isEmpty() || !((v[0] >= u'a' && v[0] <= u'z') || (v[0] >= u'A' && v[0] <= u'Z')))
                return false;
            for (QChar c : v)
                if (!isNameChar(c.unicode()) || c == u':')
                    return false;
            return true;
        });
        if (encoding >= 0)
            i = encoding;
        const qsizetype standalone = pseudoAttribute(l, i, QLatin1StringView("standalone"), [](QStringView v) {
            return v == QLatin1StringView("yes") || v == QLatin1StringView("no");
        });
        if (standalone >= 0)
            i = standalone;
        i = skipBlanks(l, i);
        if (!l.mid(i).startsWith(QLatin1StringView("?>")))
            return false;
        m_pos = i + 2;
        return true;
    }

    // A start tag (or an empty element) at m_pos, whole in its line.
    bool startTag()
    {
        const QStringView l = line();
        qsizetype i = m_pos + 1;
        const qsizetype end = nameEnd(l, i);
        if (end == i)
            return false;
        const QStringView element = l.sliced(i, end - i);
        if (end < l.size() && l[end] == u'>') { // no attributes, the usual case
            m_pos = end + 1;
            m_handler.startElement(element);
            m_open.push_back(element);
            return true;
        }
        i = end;
        QVarLengthArray<QStringView, 4> attributes;
        while (true) {
            const qsizetype before = i;
            i = skipBlanks(l, i);
            if (i >= l.size())
                return false;
            if (l[i] == u'>') {
                m_pos = i + 1;
                m_handler.startElement(element);
                m_open.push_back(element);
                return true;
            }
            if (l[i] == u'/') {
                if (i + 1 >= l.size() || l[i + 1] != u'>')
                    return false;
                m_pos = i + 2;
                m_handler.startElement(element);
                m_handler.endElement(element);
                return true;
            }
            if (i == before)
                return false; // an attribute needs a blank before it
            const qsizetype attributeEnd = nameEnd(l, i);
            if (attributeEnd == i)
                return false;
            const QStringView attribute = l.mid(i, attributeEnd - i);
            for (QStringView a : attributes)
                if (a == attribute)
                    return false;
            attributes.append(attribute);
            i = skipBlanks(l, attributeEnd);
            if (i >= l.size() || l[i] != u'=')
                return false;
            i = skipBlanks(l, i + 1);
            if (i >= l.size() || (l[i] != u'"' && l[i] != u'\''))
                return false;
            const QChar quote = l[i];
            for (++i; i < l.size() && l[i] != quote; ++i) {
                const char16_t c = l[i].unicode();
                if (c == u'<' || c == u'&' || !isPlainChar(c))
                    return false;
            }
            if (i >= l.size())
                return false;
            ++i;
        }
    }

    // An end tag at m_pos closing the innermost element.
    bool endTag()
    {
        const QStringView l = line();
        const QStringView open = m_open.back();
        const qsizetype i = m_pos + 2;
        const qsizetype end = i + open.size();
        // The innermost element's name, and not the start of a longer one.
        if (end > l.size() || (end < l.size() && isNameChar(l[end].unicode())))
            return false;
        const char16_t *name = l.utf16() + i;
        for (qsizetype k = 0; k < open.size(); ++k)
            if (name[k] != open[k].unicode())
                return false;
        const QStringView element = l.sliced(i, open.size());
        const qsizetype close = skipBlanks(l, end);
        if (close >= l.size() || l[close] != u'>')
            return false;
        m_pos = close + 1;
        m_open.pop_back();
        m_handler.endElement(element);
        return true;
    }

    // The character data from m_pos to the next markup (through line ends, references resolved);
    // stops at the "<" of that markup.
    bool characterData()
    {
        bool blank = true;
        bool copied = false; // the data is in m_text (else a part of the line)
        qsizetype breaks = 0; // line feeds of data that is nothing else (yet)
        qsizetype from = m_pos;
        auto copy = [&](QStringView part) {
            if (!copied) {
                m_text.resize(0);
                m_text.append(QStringView(kLineFeeds).left(breaks));
                copied = true;
            }
            m_text += part;
        };
        while (m_line < m_lines.size()) {
            const QStringView l = line();
            const qsizetype n = l.size();
            qsizetype i = m_pos;
            while (i < n) {
                i = plainRun(l, i, blank);
                if (i >= n)
                    break;
                const char16_t c = l[i].unicode();
                if (c == u'<')
                    break;
                if (c == u'&') {
                    copy(l.sliced(from, i - from));
                    i = reference(l, i);
                    if (i < 0)
                        return false;
                    from = i;
                    blank = false;
                    continue;
                }
                if (c == u']' && l.mid(i, 3) == QLatin1StringView("]]>"))
                    return false;
                if (!isPlainChar(c))
                    return false;
                if (!isBlank(c))
                    blank = false;
                ++i;
            }
            if (i < n) {
                QStringView text = l.sliced(from, i - from);
                if (breaks && text.isEmpty() && !copied) {
                    text = QStringView(kLineFeeds).first(breaks);
                } else if (breaks && !copied && from == 0
                           && text.size() <= kLineFeedsThenBlanks.size() - kLineFeeds.size() && onlySpaces(text)) {
                    text = QStringView(kLineFeedsThenBlanks)
                               .sliced(kLineFeeds.size() - breaks, breaks + text.size());
                } else if (breaks || copied) {
                    copy(text);
                    text = m_text;
                }
                m_pos = i;
                if (!text.isEmpty())
                    m_handler.characters(text, blank);
                return true;
            }
            // On in the next line, after the line feed between them.
            if (from < n || copied || breaks == kLineFeeds.size()) {
                copy(l.sliced(from));
                m_text += u'\n';
            } else {
                ++breaks;
            }
            ++m_line;
            m_pos = 0;
            from = 0;
        }
        return false; // the document ends inside an element
    }

    // Appends the character the reference at i stands for; returns the position after it, -1 for
    // a reference the plain form does not hold.
    qsizetype reference(QStringView l, qsizetype i)
    {
        const qsizetype semicolon = l.mid(i, 12).indexOf(u';');
        if (semicolon < 0)
            return -1;
        const QStringView name = l.mid(i + 1, semicolon - 1);
        char32_t v = 0;
        if (name == QLatin1StringView("amp"))
            v = U'&';
        else if (name == QLatin1StringView("lt"))
            v = U'<';
        else if (name == QLatin1StringView("gt"))
            v = U'>';
        else if (name == QLatin1StringView("quot"))
            v = U'"';
        else if (name == QLatin1StringView("apos"))
            v = U'\'';
        else if (name.size() >= 2 && name[0] == u'#') {
            const bool hex = name[1] == u'x';
            const QStringView digits = name.mid(hex ? 2 : 1);
            if (digits.isEmpty())
                return -1;
            for (QChar c : digits) {
                const char16_t d = c.unicode();
                int value = -1;
                if (d >= u'0' && d <= u'9')
                    value = d - u'0';
                else if (hex && d >= u'a' && d <= u'f')
                    value = d - u'a' + 10;
                else if (hex && d >= u'A' && d <= u'F')
                    value = d - u'A' + 10;
                if (value < 0)
                    return -1;
                v = v * (hex ? 16 : 10) + char32_t(value);
            }
            if (!isXmlChar(v))
                return -1;
        } else {
            return -1;
        }
        // Whether a blank made by a reference counts as blank is left to the stream reader.
        if (v == U' ' || v == U'\t' || v == U'\n' || v == U'\r')
            return -1;
        if (v > 0xFFFF) {
            m_text += QChar(QChar::highSurrogate(v));
            m_text += QChar(QChar::lowSurrogate(v));
        } else {
            m_text += QChar(char16_t(v));
        }
        return i + semicolon + 1;
    }

    const QStringList &m_lines;
    Handler &m_handler;
    qsizetype m_line = 0;
    qsizetype m_pos = 0;
    std::vector<QStringView> m_open; // names of the open elements, innermost last
    QString m_text;
};

} // namespace SimpleXmlDetail

// SimpleXmlScanner::scan for a handler of the class Handler.
template <typename Handler> bool ScanPlainXml(const QStringList &lines, Handler &handler)
{
    SimpleXmlDetail::Scanner<Handler> scanner(lines, handler);
    return scanner.run();
}
