#pragma once
// TKeywords: the category a payment's words point to, and the learning of keywords. Every word of
// the text is compared with every keyword of the profile; each match is one vote for the keyword's
// category and the category with most votes wins (among equal votes the one voted for first).
//
// The profile's keywords are read once (on the first classification after construction or after
// a keyword was stored) and searched through an index of their parts, so that a statement of many
// thousand rows is classified in a moment; the result is the one of comparing every word with
// every keyword. One summary line per classified text goes to the program log.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class LogBuffer;
class TWordViews;

class TKeywords {
public:
    TKeywords(const QString &profile, const QString &connectionName = QStringLiteral("adsConnection"));
    ~TKeywords();
    TKeywords(const TKeywords &) = delete;
    TKeywords &operator=(const TKeywords &) = delete;

    const QString &profile() const { return m_profile; }

    // The category name proposed for the text; empty when no keyword matches, when the winning
    // category no longer exists, or on a failure (logged). substring: a word matches a keyword
    // that contains it; otherwise only an equal keyword (both without regard to letter case).
    QString GetCategoryByKeyword(const QString &text, bool substring);
    // Whether each classified text gets its line in the program log (on by default; a statement
    // import turns it off outside its diagnostic mode and writes one summary line instead).
    void setTextLog(bool on) { m_textLog = on; }

    struct Vote {
        int categoryId = 0;
        int votes = 0;
    };
    struct Match {
        QString word;
        QString keyword;
        int categoryId = 0;
    };
    // The votes for the text in the order of first vote, and (when asked) every matching pair.
    // False when the keywords cannot be read.
    bool Votes(const QString &text, bool substring, QList<Vote> &votes, QList<Match> *matches = nullptr);

    // Every word of the text (cut at blanks) stored as a keyword of the category. True when every
    // word was stored.
    bool SaveKeywords(const QString &text, const QString &category);
    // The word as a keyword of the profile's category of that name (found without regard to letter
    // case). A keyword already present in any letter case moves to the category. False (logged)
    // when a part is empty, the category is missing or a statement fails.
    bool SaveKeyword(const QString &word, const QString &category);

    // Reads the profile's keywords now (the next classification would). False on a failure.
    bool Load();
    // Forgets what was read; the next classification reads again.
    void Invalidate();
    // Keywords read (after Load or a classification).
    int keywordCount() const;
    // The name of a category by key (cached); empty when the row is gone or on a failure.
    QString CategoryName(int categoryId);

    // A keyword and a word compared as the classifier compares them: trimmed and lower-cased.
    static QString Folded(const QString &text);

private:
    struct Index;
    bool ensureLoaded();
    // matches: the matching pairs, at most matchLimit of them (-1: all); matchCount: how many there were.
    void collectVotes(const QStringList &words, bool substring, QList<Vote> &votes, QList<Match> *matches,
                      qsizetype matchLimit = -1, qsizetype *matchCount = nullptr) const;

    QString m_profile;
    QString m_connectionName;
    std::unique_ptr<Index> m_index;
    QHash<int, QString> m_categoryNames;
    std::unique_ptr<LogBuffer> m_log;
    std::unique_ptr<TWordViews> m_words; // the words of the text classified now
    bool m_textLog = true;
};
