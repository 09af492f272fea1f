#pragma once
// Text routines. Positions count from 1 where a routine takes one.

#include <QString>
#include <QStringList>

// Every quote character removed (never doubled), then the text enclosed in it: it's -> 'its'.
QString QuotedText(const QString &text, QChar quote = u'\'');
bool IsBlank(const QString &text);
// Removes the eleven characters ' ` ~ ? / \ ! # % & * from a name.
QString CleanName(const QString &text);
// The name of an account, card or investment account as it is stored and looked up: CleanName,
// then trimmed. Stored and typed names are compared in this form.
QString HolderName(const QString &name);
bool IsDigits(const QString &text);
QString DropLeft(const QString &text, int n);
QString DropRight(const QString &text, int n);
QString TextAfter(const QString &text, const QString &separator);
QString TextBefore(const QString &text, const QString &separator);
QString TagValue(const QString &tag, const QString &text);
QString StripTags(const QString &text);
// Undoes QString::toHtmlEscaped (&lt; &gt; &amp; &quot; and &#39;): escaped text back to plain.
QString UnescapeHtml(const QString &text);
QString LinkTarget(const QString &html);
QString RemoveSpaces(const QString &text);
QString SpaceAfterHyphens(const QString &text);
// Clears list, then the pieces between occurrences of ch (a;;b -> a, "", b).
void SplitText(const QString &text, QChar ch, QStringList &list);
QStringList SplitText(const QString &text, QChar ch);
QString ExtractWord(int n, const QString &text, const QString &delimiters);
int WordPosition(int n, const QString &text, const QString &delimiters);
QString BoolToText(bool flag);  // "True" / "False"
QString BoolToYesNo(bool flag); // "tak" / "nie"
// Each of the eighteen Polish letters replaced by the character whose code is its code-page-852
// code (as a Latin-1 QChar); other characters unchanged.
QString PolishToCP852(const QString &text);
QString RemovePolishMarks(const QString &text);
// Empty stays empty; otherwise ends with "/" (the separator of this platform).
QString IncludeBackslash(const QString &path);
// "Copy" of the routines: up to count characters from the 1-based position.
QString CopyText(const QString &text, int position, int count);
