#pragma once
// TWordList: the distinct words of a text (distinct without regard to letter case), in the order
// they first appear. The classifier and the keyword learning cut texts with the blank.

#include <QString>
#include <QStringList>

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
