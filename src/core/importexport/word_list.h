#pragma once
// TWordList: the distinct words of a text (distinct without regard to letter case), in the order
// they first appear. The classifier and the keyword learning cut texts with the blank.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class TWordList {
public:
    // log: write `TWordList.Add:"word"` for every word taken (the classifier writes one summary
    // line per text instead).
    TWordList(const QString &text, QChar separator, bool log = true);

    const QStringList &words() const { return m_words; }
    int count() const { return int(m_words.size()); }
    const QString &at(int i) const { return m_words.at(i); }

    // The characters removed from every piece besides the separator.
    static const QString &removedCharacters();
    static bool IsRemovedCharacter(QChar c);
    // One piece made a word: separators and the fourteen characters removed, blanks trimmed.
    static QString CleanWord(QStringView piece, QChar separator);

private:
    QStringList m_words;
};

// The words TWordList makes of a text, without a copy of each: views into the text, or into the
// object's own buffer where characters were removed. Valid while the text and the object are.
class TWordViews
{
public:
    // False when the text holds more than kMostWords distinct words (take a TWordList then).
    bool cut(QStringView text, QChar separator);
    const std::vector<QStringView> &words() const { return m_words; }

    static constexpr int kMostWords = 16;

private:
    std::vector<QStringView> m_words;
    std::vector<QString> m_cleaned; // the words that lost characters
};
