#include "text_buffers.h"

#include <algorithm>

#include <QtAlgorithms>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

QString SharedSlice(const QString &buffer, qsizetype from, qsizetype length)
{
    const QChar *begin = buffer.constData() + from;
    auto &source = const_cast<QString &>(buffer).data_ptr();
    if (length == 0 || !source.isMutable())
        return QString(begin, length);
    Q_ASSERT(from >= 0 && from + length <= buffer.size() && begin[length] == QChar());
    source.d_ptr()->ref();
    return QString(QString::DataPointer(source.d_ptr(), const_cast<char16_t *>(reinterpret_cast<const char16_t *>(begin)), length));
}

namespace {

// The first CR or LF at or after i; n when there is none.
qsizetype nextBreak(const char16_t *c, qsizetype i, qsizetype n)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi16(short(u'\n'));
    const __m128i cr = _mm_set1_epi16(short(u'\r'));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr)));
        if (mask)
            return i + qCountTrailingZeroBits(uint(mask)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (c[i] == u'\n' || c[i] == u'\r')
            return i;
    return n;
}

// The line feeds and carriage returns of the text (for the size of the list of lines).
void countBreaks(const char16_t *c, qsizetype n, qsizetype &lf, qsizetype &cr)
{
    qsizetype i = 0;
    lf = cr = 0;
#if defined(__SSE2__)
    const __m128i lfs = _mm_set1_epi16(short(u'\n'));
    const __m128i crs = _mm_set1_epi16(short(u'\r'));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + i));
        lf += qPopulationCount(uint(_mm_movemask_epi8(_mm_cmpeq_epi16(v, lfs)))) / 2;
        cr += qPopulationCount(uint(_mm_movemask_epi8(_mm_cmpeq_epi16(v, crs)))) / 2;
    }
#endif
    for (; i < n; ++i) {
        lf += c[i] == u'\n';
        cr += c[i] == u'\r';
    }
}

} // namespace

QStringList SplitSharedLines(QString text)
{
    QStringList lines;
    const qsizetype n = text.size();
    if (n == 0)
        return lines;
    char16_t *c = reinterpret_cast<char16_t *>(text.data()); // detaches: the buffer is ours alone
    qsizetype lf = 0;
    qsizetype cr = 0;
    countBreaks(c, n, lf, cr);
    lines.reserve(std::max(lf, cr) + 1); // exact for one kind of line end (and CR LF)
    // The lines' references to the buffer are taken at once (one atomic operation instead of one a
    // line; there are at most n + 1 lines) and the ones left over given back at the end.
    QTypedArrayData<char16_t> *header = text.data_ptr().d_ptr();
    const qsizetype most = n + 1;
    const bool batch = most < (qsizetype(1) << 30);
    if (batch)
        header->ref_.fetchAndAddRelaxed(int(most));
    qsizetype made = 0;
    auto line = [&](qsizetype from, qsizetype length) {
        if (length == 0) {
            lines.append(QString(reinterpret_cast<const QChar *>(c + from), 0));
        } else if (batch) {
            lines.append(QString(QString::DataPointer(header, c + from, length)));
            ++made;
        } else {
            lines.append(SharedSlice(text, from, length));
        }
    };
    qsizetype start = 0;
    for (qsizetype i = nextBreak(c, 0, n); i < n; i = nextBreak(c, i, n)) {
        const char16_t ch = c[i];
        c[i] = 0;
        line(start, i - start);
        if (ch == u'\r' && i + 1 < n && c[i + 1] == u'\n')
            ++i;
        start = ++i;
    }
    if (start < n)
        line(start, n - start);
    if (batch)
        header->ref_.fetchAndAddRelaxed(-int(most - made));
    return lines;
}

void AssignText(QString &target, QStringView value)
{
    // A value inside target's own buffer is copied out first.
    const auto own = quintptr(target.constData());
    const auto from = quintptr(value.data());
    const bool overlaps = from < own + quintptr(target.capacity() + 1) * sizeof(QChar)
                          && own < from + quintptr(value.size()) * sizeof(QChar);
    if (target.isDetached() && !overlaps && value.size() <= target.capacity() && !value.isEmpty()) {
        target.resize(value.size());
        std::copy(value.begin(), value.end(), target.data());
    } else {
        target = value.toString();
    }
}

void EmptyText(QString &target)
{
    if (target.isEmpty() && target.isDetached())
        return; // already so (most fields of an entry stay empty)
    if (target.isDetached())
        target.resize(0);
    else
        target.clear();
}

QString TextStore::copy(const QString &text)
{
    constexpr qsizetype kBlock = 16384; // characters
    const qsizetype n = text.size();
    if (n == 0 || n > kBlock / 8)
        return QString(text.constData(), n);
    if (m_block.isEmpty() || m_used + n + 1 > m_block.size()) {
        m_block = QString(kBlock, Qt::Uninitialized); // the one before lives on in its copies
        m_used = 0;
    }
    // The part after m_used belongs to no copy yet, so it is written although copies share the
    // buffer (data() would copy it).
    QChar *at = const_cast<QChar *>(m_block.constData()) + m_used;
    std::copy(text.begin(), text.end(), at);
    at[n] = QChar();
    const QString copy = SharedSlice(m_block, m_used, n);
    m_used += n + 1;
    return copy;
}
