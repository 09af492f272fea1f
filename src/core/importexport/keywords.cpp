#include "keywords.h"

#include "log_buffer.h"
#include "word_list.h"

#include "common/log_routines.h"
#include "common/string_routines.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringView>
#include <algorithm>
#include <bitset>
#include <iterator>
#include <vector>

namespace {

// Parts of keywords kept in the index at most; keywords beyond it are compared one by one.
constexpr qsizetype kPartBudget = 1000000;

// Characters no word can hold (the separator and the characters the word list removes): parts of
// keywords that contain one are never asked for.
bool isWordCharacter(QChar c)
{
    return c != u' ' && !TWordList::IsRemovedCharacter(c);
}

QString quoted(const QString &text) { return u'"' + text + u'"'; }

} // namespace

struct TKeywords::Index {
    struct Keyword {
        int categoryId = 0;
        QString name;   // KNM as stored
        QString folded; // trimmed, lower-cased
    };
    std::vector<Keyword> keywords;
    // Keys are views into the folded keywords above (built once, never moved afterwards).
    QHash<QStringView, QList<int>> parts; // every part made of word characters -> keywords holding it
    QHash<QStringView, QList<int>> whole; // the folded keyword -> keywords equal to it
    QList<int> unindexed;                 // keywords whose parts did not fit the index

    void build()
    {
        qsizetype budget = kPartBudget;
        for (int i = 0; i < int(keywords.size()); ++i) {
            const QStringView k(keywords[std::size_t(i)].folded);
            if (k.isEmpty())
                continue;
            whole[k].append(i);
            qsizetype count = 0;
            for (qsizetype a = 0; a < k.size();) {
                if (!isWordCharacter(k[a])) {
                    ++a;
                    continue;
                }
                qsizetype b = a;
                while (b < k.size() && isWordCharacter(k[b]))
                    ++b;
                count += (b - a) * (b - a + 1) / 2;
                a = b;
            }
            if (count > budget) {
                unindexed.append(i);
                continue;
            }
            budget -= count;
            for (qsizetype a = 0; a < k.size();) {
                if (!isWordCharacter(k[a])) {
                    ++a;
                    continue;
                }
                qsizetype b = a;
                while (b < k.size() && isWordCharacter(k[b]))
                    ++b;
                for (qsizetype s = a; s < b; ++s)
                    for (qsizetype e = s + 1; e <= b; ++e) {
                        QList<int> &list = parts[k.sliced(s, e - s)];
                        if (list.isEmpty() || list.last() != i)
                            list.append(i);
                    }
                a = b;
            }
        }
    }

    // The index pays off only over many words (a statement); the few words of one title are
    // compared with every keyword directly, which gives the same keywords in the same order.
    static constexpr int kScansBeforeIndex = 32;
    int scans = 0;
    bool built = false;

    void scan(const QString &word, bool substring, QList<int> &out) const
    {
        for (int i = 0; i < int(keywords.size()); ++i) {
            const QString &k = keywords[std::size_t(i)].folded;
            if (!k.isEmpty() && (substring ? k.contains(word) : k == word))
                out.append(i);
        }
    }

    // The keywords the folded word matches, in query order.
    void matching(const QString &word, bool substring, QList<int> &out)
    {
        out.clear();
        if (!built && scans < kScansBeforeIndex) {
            ++scans;
            scan(word, substring, out);
            return;
        }
        if (!built) {
            build();
            built = true;
        }
        if (!substring) {
            const auto it = whole.constFind(QStringView(word));
            if (it != whole.cend())
                out = *it;
            return;
        }
        const auto it = parts.constFind(QStringView(word));
        if (it != parts.cend())
            out = *it;
        if (unindexed.isEmpty())
            return;
        QList<int> extra;
        for (int j : unindexed)
            if (keywords[std::size_t(j)].folded.contains(word))
                extra.append(j);
        if (extra.isEmpty())
            return;
        QList<int> merged;
        merged.reserve(out.size() + extra.size());
        std::merge(out.cbegin(), out.cend(), extra.cbegin(), extra.cend(), std::back_inserter(merged));
        out = std::move(merged);
    }

    // Categories by dense slot, so that votes are counted in an array.
    QHash<int, int> slotOfCategory;
    std::vector<int> categoryOfSlot;
    std::vector<int> slotOfKeyword;
    void assignSlots()
    {
        slotOfKeyword.reserve(keywords.size());
        for (const Keyword &k : keywords) {
            auto it = slotOfCategory.constFind(k.categoryId);
            if (it == slotOfCategory.cend()) {
                it = slotOfCategory.insert(k.categoryId, int(categoryOfSlot.size()));
                categoryOfSlot.push_back(k.categoryId);
            }
            slotOfKeyword.push_back(*it);
        }
        counts.assign(categoryOfSlot.size(), 0);
        for (const Keyword &k : keywords)
            for (QChar c : k.folded)
                if (c.unicode() < 0x80)
                    asciiInKeywords[c.unicode()] = true;
    }
    // The ASCII characters some folded keyword holds. A word with another one (a number, mostly)
    // is a part of no keyword, nor equal to one: its folded form holds that character too.
    std::bitset<128> asciiInKeywords;
    bool matchesNothing(QStringView word) const
    {
        for (QChar c : word) {
            const char16_t u = c.unicode();
            if (u > 0x20 && u < 0x7F &&
                !asciiInKeywords[u >= u'A' && u <= u'Z' ? std::size_t(u - u'A' + u'a') : std::size_t(u)])
                return true;
        }
        return false;
    }

    // The votes one word gives: (slot, votes) in the order of its first vote. Words repeat a lot
    // in a statement, so each is worked out once.
    using WordVotes = QList<QPair<int, int>>;
    QHash<QString, WordVotes> wordVotes[2];
    const WordVotes &votesOf(const QString &folded, bool substring)
    {
        QHash<QString, WordVotes> &cache = wordVotes[substring ? 1 : 0];
        auto it = cache.find(folded);
        if (it != cache.end())
            return *it;
        // A statement of unique words (reference numbers) would fill the cache for nothing.
        if (cache.size() > 200000)
            cache.clear();
        matching(folded, substring, scratch);
        // Words without a match (reference numbers, mostly) are not worth remembering.
        static const WordVotes none;
        if (scratch.isEmpty())
            return none;
        WordVotes votes;
        for (int i : scratch) {
            const int slot = slotOfKeyword[std::size_t(i)];
            auto v = std::find_if(votes.begin(), votes.end(), [slot](const QPair<int, int> &x) { return x.first == slot; });
            if (v == votes.end())
                votes.append({slot, 1});
            else
                ++v->second;
        }
        return *cache.insert(folded, std::move(votes));
    }
    // The votes of a word as the text spells it: most words of a statement come again and again
    // in one spelling, and are then neither copied nor folded.
    QHash<QString, WordVotes> spelledVotes[2];
    const WordVotes &votesOfSpelled(QStringView word, bool substring)
    {
        QHash<QString, WordVotes> &cache = spelledVotes[substring ? 1 : 0];
        const auto it = cache.constFind(QString::fromRawData(word.data(), word.size()));
        if (it != cache.cend())
            return *it;
        static const WordVotes none;
        if (matchesNothing(word))
            return none;
        const QString owned = word.toString();
        const WordVotes votes = votesOf(Folded(owned), substring);
        // Kept with no votes too: the common words of the titles that no keyword holds.
        if (cache.size() > 200000)
            cache.clear();
        return *cache.insert(owned, votes);
    }
    QList<int> scratch;
    std::vector<int> counts; // per slot, zero between texts
    std::vector<int> touched;
};

TKeywords::TKeywords(const QString &profile, const QString &connectionName)
    : m_profile(profile), m_connectionName(connectionName), m_log(std::make_unique<LogBuffer>()),
      m_words(std::make_unique<TWordViews>())
{
}

TKeywords::~TKeywords() = default;

QString TKeywords::Folded(const QString &text) { return text.trimmed().toLower(); }

void TKeywords::Invalidate() { m_index.reset(); }

int TKeywords::keywordCount() const { return m_index ? int(m_index->keywords.size()) : 0; }

bool TKeywords::Load()
{
    m_index.reset();
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    // In the order the keywords were stored: ties go to the keyword stored first.
    q.prepare(QStringLiteral("SELECT KWN, KCI, KNM FROM Keywords WHERE KWN=? ORDER BY ID"));
    q.addBindValue(m_profile);
    if (!q.exec()) {
        m_log->add(QStringLiteral("TKeywords.GetCategoryByKeyword: keywords query failed to open: ")
                   + quoted(q.lastError().text()));
        m_log->flush();
        return false;
    }
    auto index = std::make_unique<Index>();
    while (q.next()) {
        Index::Keyword k;
        k.categoryId = q.value(1).toInt();
        k.name = q.value(2).toString();
        k.folded = Folded(k.name);
        index->keywords.push_back(std::move(k));
    }
    if (q.lastError().isValid()) {
        m_log->add(QStringLiteral("TKeywords.GetCategoryByKeyword: keywords query failed to iterate: ")
                   + quoted(q.lastError().text()));
        m_log->flush();
        return false;
    }
    index->assignSlots();
    m_index = std::move(index);
    return true;
}

bool TKeywords::ensureLoaded() { return m_index || Load(); }

QString TKeywords::CategoryName(int categoryId)
{
    const auto it = m_categoryNames.constFind(categoryId);
    if (it != m_categoryNames.cend())
        return *it;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.prepare(QStringLiteral("SELECT ID, CNM FROM Categories WHERE ID=?"));
    q.addBindValue(categoryId);
    if (!q.exec()) {
        m_log->add(QStringLiteral("TKeywords.GetCategoryByKeyword: categories query failed to open: ")
                   + quoted(q.lastError().text()));
        return QString();
    }
    const QString name = q.next() ? q.value(1).toString() : QString();
    m_categoryNames.insert(categoryId, name);
    return name;
}

void TKeywords::collectVotes(const QStringList &words, bool substring, QList<Vote> &votes, QList<Match> *matches,
                             qsizetype matchLimit, qsizetype *matchCount) const
{
    votes.clear();
    Index &index = *m_index;
    if (matches || matchCount) {
        QList<int> hits;
        for (const QString &word : words) {
            index.matching(Folded(word), substring, hits);
            if (matchCount)
                *matchCount += hits.size();
            for (int i : hits) {
                if (!matches || (matchLimit >= 0 && matches->size() >= matchLimit))
                    break;
                const Index::Keyword &k = index.keywords[std::size_t(i)];
                matches->append({word, k.name, k.categoryId});
            }
        }
    }
    for (const QString &word : words)
        for (const auto &[slot, count] : index.votesOf(Folded(word), substring)) {
            if (index.counts[std::size_t(slot)] == 0)
                index.touched.push_back(slot);
            index.counts[std::size_t(slot)] += count;
        }
    votes.reserve(qsizetype(index.touched.size()));
    for (int slot : index.touched) {
        votes.append({index.categoryOfSlot[std::size_t(slot)], index.counts[std::size_t(slot)]});
        index.counts[std::size_t(slot)] = 0;
    }
    index.touched.clear();
}

bool TKeywords::Votes(const QString &text, bool substring, QList<Vote> &votes, QList<Match> *matches)
{
    votes.clear();
    if (!ensureLoaded())
        return false;
    collectVotes(TWordList(text, u' ', false).words(), substring, votes, matches);
    return true;
}

QString TKeywords::GetCategoryByKeyword(const QString &text, bool substring)
{
    if (!ensureLoaded())
        return QString();
    const bool log = m_textLog && m_log->active();
    if (!log && m_words->cut(text, u' ')) {
        // Without the text's log line: the words as views, their votes by spelling.
        Index &index = *m_index;
        for (QStringView word : m_words->words())
            for (const auto &[slot, count] : index.votesOfSpelled(word, substring)) {
                if (index.counts[std::size_t(slot)] == 0)
                    index.touched.push_back(slot);
                index.counts[std::size_t(slot)] += count;
            }
        // The first of the highest counts wins.
        int winner = 0;
        int best = 0;
        for (int slot : index.touched) {
            const int votes = index.counts[std::size_t(slot)];
            if (votes > best) {
                best = votes;
                winner = index.categoryOfSlot[std::size_t(slot)];
            }
            index.counts[std::size_t(slot)] = 0;
        }
        index.touched.clear();
        return winner > 0 ? CategoryName(winner) : QString();
    }
    const TWordList list(text, u' ', false);
    QList<Vote> votes;
    QList<Match> matches;
    constexpr qsizetype kListedPairs = 20;
    qsizetype matchCount = 0;
    collectVotes(list.words(), substring, votes, log ? &matches : nullptr, kListedPairs,
                 log ? &matchCount : nullptr);
    // The first of the highest counts wins.
    int winner = 0;
    int best = 0;
    for (const Vote &v : votes)
        if (v.votes > best) {
            best = v.votes;
            winner = v.categoryId;
        }
    const QString result = winner > 0 ? CategoryName(winner) : QString();
    if (log) {
        // One line per text: the first matching pairs (a short word can match hundreds), the votes
        // and the result.
        QStringList pairs;
        for (const Match &m : std::as_const(matches))
            pairs.append(quoted(m.word) + u'=' + quoted(m.keyword) + u'(' + QString::number(m.categoryId) + u')');
        if (matchCount > matches.size())
            pairs.append(QStringLiteral("+%1").arg(matchCount - matches.size()));
        QStringList counts;
        for (qsizetype i = 0; i < votes.size() && i < kListedPairs; ++i)
            counts.append(QString::number(votes[i].categoryId) + u'=' + QString::number(votes[i].votes));
        if (votes.size() > kListedPairs)
            counts.append(QStringLiteral("+%1").arg(votes.size() - kListedPairs));
        m_log->add(QStringLiteral("TKeywords.GetCategoryByKeyword(%1): words %2, keywords %3, matches %4 [%5], "
                                  "votes [%6], category %7")
                       .arg(quoted(text))
                       .arg(list.count())
                       .arg(keywordCount())
                       .arg(matchCount)
                       .arg(pairs.join(QStringLiteral(", ")), counts.join(QStringLiteral(", ")), quoted(result)));
    }
    return result;
}

bool TKeywords::SaveKeywords(const QString &text, const QString &category)
{
    bool all = true;
    const TWordList list(text, u' ');
    for (const QString &word : list.words())
        if (!CleanName(word.trimmed()).isEmpty()) // a word of removed characters only is no keyword
            all = SaveKeyword(word, category) && all;
    return all;
}

bool TKeywords::SaveKeyword(const QString &word, const QString &category)
{
    const QString w = CleanName(word.trimmed());
    const QString c = CleanName(category.trimmed());
    m_log->flush();
    WriteLog(QStringLiteral("TKeywords.SaveKeyword(") + w + u',' + c + u')');
    if (w.isEmpty() || c.isEmpty()) {
        WriteLog(QStringLiteral("TKeywords.SaveKeyword could not continue as both parameters must be provided"));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    int categoryId = 0;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT ID, CWN, CNM FROM Categories WHERE (CWN=?) AND (UPPER(TRIM(CNM))=UPPER(?)) "
                                 "ORDER BY ID"));
        q.addBindValue(m_profile);
        q.addBindValue(c);
        if (!q.exec()) {
            WriteLog(QStringLiteral("TKeywords.SaveKeyword: resolving category failed: ") + q.lastError().text());
            return false;
        }
        if (!q.next()) {
            WriteLog(QStringLiteral("TKeywords.SaveKeyword: resolving category failed: cannot find the specified "
                                    "category"));
            return false;
        }
        categoryId = q.value(0).toInt();
    }
    // The same word in another letter case is the same keyword: it moves instead of voting twice.
    bool exists = false;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT ID FROM Keywords WHERE (KWN=?) AND (UPPER(KNM)=UPPER(?))"));
        q.addBindValue(m_profile);
        q.addBindValue(w);
        if (!q.exec()) {
            WriteLog(QStringLiteral("TKeywords.SaveKeyword: posting keyword failed: ") + q.lastError().text());
            return false;
        }
        exists = q.next();
    }
    QSqlQuery q(db);
    if (!exists) {
        WriteLog(QStringLiteral("TKeywords.SaveKeyword: appending new keyword entry"));
        q.prepare(QStringLiteral("INSERT INTO Keywords (KWN, KCI, KNM) VALUES (?, ?, ?)"));
        q.addBindValue(m_profile);
        q.addBindValue(categoryId);
        q.addBindValue(w);
    } else {
        WriteLog(QStringLiteral("TKeywords.SaveKeyword: upgrading existing keyword entry"));
        q.prepare(QStringLiteral("UPDATE Keywords SET KCI=?, KNM=? WHERE (KWN=?) AND (UPPER(KNM)=UPPER(?))"));
        q.addBindValue(categoryId);
        q.addBindValue(w);
        q.addBindValue(m_profile);
        q.addBindValue(w);
    }
    if (!q.exec()) {
        WriteLog(QStringLiteral("TKeywords.SaveKeyword: posting keyword failed: ") + q.lastError().text());
        return false;
    }
    Invalidate();
    return true;
}
