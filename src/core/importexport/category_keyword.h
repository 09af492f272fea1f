#pragma once
// CategoryKeyword: the logic of the keyword windows. The keywords file "Keywords.txt" in the
// database folder seeds a profile's keywords once (ImportKeywords, AppendKeyword); the category
// properties dialog (TfrmCategoryKeyword) lists and replaces one category's keywords.
//
// Every routine works on the run's connection and profile (App()).

#include <QList>
#include <QString>
#include <QStringList>

namespace CategoryKeyword {

// DatabaseFolder() + "Keywords.txt".
QString KeywordsFilePath();

// Reads the file (Windows-1250, lines KEYWORD=CATEGORY NAME) and appends every entry with
// AppendKeyword without overwriting. Lines without "=" or with a blank side are skipped. False
// when the file is missing or cannot be read, or the keywords could not be written (nothing is
// kept then: the entries are written in one transaction).
bool ImportKeywords(const QString &path);
// The keyword for the profile's category of that name (found without regard to letter case). A
// keyword already present (in any letter case) gets the category only with overwrite. True when
// the keyword was stored.
bool AppendKeyword(const QString &keyword, const QString &category, bool overwrite);
// What entering the program does: when the keywords file exists, import it and delete it after a
// successful read, so that it is applied once. True when a file was imported.
bool LoadKeywordsFile(const QString &path = KeywordsFilePath());

struct KeywordEntry {
    QString keyword;
    int categoryId = 0;
    QString category; // empty when the category is gone
};
// The profile's keywords in the order stored. ok false after a reported failure.
QList<KeywordEntry> ProfileKeywords(bool *ok = nullptr);

// ---- The category properties dialog ------------------------------------------------------------

struct CategoryKeywords {
    int categoryId = 0; // 0: no such category of the profile
    QString name;
    QStringList keywords; // in the order stored
    bool ok = true;       // false after a reported failure
};
// The profile's category of that name and its keywords.
CategoryKeywords ReadCategoryKeywords(const QString &categoryName);
// Replaces the category's keywords by the non-blank items (cleaned of the characters names may not
// hold), in one transaction. False after a reported failure (nothing changed).
bool WriteCategoryKeywords(int categoryId, const QStringList &items);

} // namespace CategoryKeyword
