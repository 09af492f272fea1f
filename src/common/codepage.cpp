#include "codepage.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// A single-byte code page as a table of 256 characters and its reverse, built once from the
// converter so that encoding is exact: every character the page lacks becomes "?".
struct SingleByteTable {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    explicit SingleByteTable(const char *name)
    {
        QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
        for (int b = 0; b < 256; ++b) {
            char16_t u = b < 128 ? char16_t(b) : u'\uFFFD';
            if (decoder.isValid() && b >= 128) {
                const char byte = char(b);
                const QString s = decoder.decode(QByteArrayView(&byte, 1));
                if (s.size() == 1)
                    u = s[0].unicode();
            }
            toUnicode[b] = u;
            if (u != u'\uFFFD' && !fromUnicode.contains(u))
                fromUnicode.insert(u, char(b));
        }
    }
};

const SingleByteTable &tableFor(CodePage page)
{
    static const SingleByteTable windows1250("windows-1250");
    static const SingleByteTable ibm852("IBM 852");
    static const SingleByteTable iso88592("ISO-8859-2");
    switch (page) {
    case CodePage::IBM852:
        return ibm852;
    case CodePage::ISO8859_2:
        return iso88592;
    default:
        return windows1250;
    }
}

} // namespace

QString DecodeText(const QByteArray &bytes, CodePage page)
{
    if (page == CodePage::Utf8)
        return QString::fromUtf8(bytes);
    const SingleByteTable &t = tableFor(page);
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.constData());
    qsizetype i = 0;
    // Every page maps the bytes below 128 to themselves: a run of them is widened 16 at a time.
    for (; i + 16 <= n; i += 16) {
        quint64 low = 0;
        quint64 high = 0;
        std::memcpy(&low, src + i, 8);
        std::memcpy(&high, src + i + 8, 8);
        if (((low | high) & 0x8080808080808080ULL) == 0) {
#if defined(__SSE2__)
            const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), _mm_unpacklo_epi8(bytes16, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i + 8), _mm_unpackhi_epi8(bytes16, zero));
#else
            for (int j = 0; j < 16; ++j)
                dst[i + j] = char16_t(src[i + j]);
#endif
        } else {
            for (int j = 0; j < 16; ++j)
                dst[i + j] = t.toUnicode[src[i + j]];
        }
    }
    for (; i < n; ++i)
        dst[i] = t.toUnicode[src[i]];
    return out;
}

QByteArray EncodeText(const QString &text, CodePage page)
{
    if (page == CodePage::Utf8)
        return text.toUtf8();
    const SingleByteTable &t = tableFor(page);
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 128) {
            out += char(u);
            continue;
        }
        // A pair of surrogates is one character the page lacks.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const auto it = t.fromUnicode.constFind(u);
        out += it == t.fromUnicode.constEnd() ? '?' : it.value();
    }
    return out;
}
