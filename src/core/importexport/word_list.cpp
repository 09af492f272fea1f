#include "word_list.h"

#include "common/log_routines.h"

#include <QSet>
#include <algorithm>

namespace {
// The rest after a separator is taken up to this many characters.
constexpr qsizetype kRestLength = 4096;
} // namespace

const QString &TWordList::removedCharacters()
{
    static const QString chars = QStringLiteral("/-+.,&%*?!()_#");
    return chars;
}

bool TWordList::IsRemovedCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'/': case u'-': case u'+': case u'.': case u',': case u'&': case u'%':
    case u'*': case u'?': case u'!': case u'(': case u')': case u'_': case u'#':
        return true;
    default:
        return false;
    }
}

QString TWordList::CleanWord(QStringView piece, QChar separator)
{
    // Removing characters one kind after another with a trim after each gives the same text as
    // removing them all and trimming once: a blank at an end stays at that end.
    qsizetype keep = 0;
    for (QChar c : piece)
        keep += c != separator && !IsRemovedCharacter(c);
    if (keep == piece.size())
        return piece.trimmed().toString();
    QString word(keep, Qt::Uninitialized);
    QChar *out = word.data();
    for (QChar c : piece)
        if (c != separator && !IsRemovedCharacter(c))
            *out++ = c;
    return word.trimmed();
}

TWordList::TWordList(const QString &text, QChar separator, bool log)
{
    QStringView rest(text);
    // Texts are mostly a few words: compared one by one, and through a set only when long.
    QSet<QString> seen;
    const bool writeLog = log && IsLogOpen();
    while (true) {
        const qsizetype at = rest.indexOf(separator);
        const QStringView piece = at < 0 ? rest : rest.left(at);
        QString word = CleanWord(piece, separator);
        if (!word.isEmpty()) {
            bool known = false;
            if (m_words.size() < TWordViews::kMostWords) {
                for (const QString &w : std::as_const(m_words))
                    if (w.compare(word, Qt::CaseInsensitive) == 0) {
                        known = true;
                        break;
                    }
            } else {
                if (seen.isEmpty())
                    for (const QString &w : std::as_const(m_words))
                        seen.insert(w.toCaseFolded());
                known = seen.contains(word.toCaseFolded());
                if (!known)
                    seen.insert(word.toCaseFolded());
            }
            if (!known) {
                if (writeLog)
                    WriteLog(QStringLiteral("TWordList.Add:\"") + word + u'"');
                m_words.append(std::move(word));
            }
        }
        if (at < 0)
            break;
        rest = rest.mid(at + 1, kRestLength);
    }
}

bool TWordViews::cut(QStringView text, QChar separator)
{
    // The loop of TWordList, word for word; past kMostWords distinct words it compares through a
    // set of folded copies, which is left to it.
    m_words.clear();
    m_cleaned.clear();
    QStringView rest(text);
    while (true) {
        const qsizetype at = rest.indexOf(separator);
        const QStringView piece = at < 0 ? rest : rest.left(at);
        QStringView word;
        if (std::none_of(piece.begin(), piece.end(), [separator](QChar c) {
                return c == separator || TWordList::IsRemovedCharacter(c);
            })) {
            word = piece.trimmed();
        } else {
            m_cleaned.push_back(TWordList::CleanWord(piece, separator));
            word = m_cleaned.back();
        }
        if (!word.isEmpty()) {
            if (m_words.size() >= std::size_t(kMostWords))
                return false;
            const bool known = std::any_of(m_words.cbegin(), m_words.cend(), [word](QStringView w) {
                return w.compare(word, Qt::CaseInsensitive) == 0;
            });
            if (!known)
                m_words.push_back(word);
        }
        if (at < 0)
            break;
        rest = rest.mid(at + 1, kRestLength);
    }
    return true;
}
