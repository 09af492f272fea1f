#pragma once
// Texts of the readers kept without an allocation each: parts of one large text that share its
// buffer (a statement of a million lines, or its diagnostic lines, costs one allocation instead of
// a million), and fields of the transaction being assembled that reuse their buffer.

#include <QString>
#include <QStringList>
#include <QStringView>

// The characters [from, from + length) of buffer as a QString sharing buffer's allocation. The
// character after the slice must be a NUL (or the end of buffer): every QString's text is
// NUL-terminated. Changing the slice copies it first, as with any shared QString; a buffer without
// an allocation of its own (raw data) gives a copy.
QString SharedSlice(const QString &buffer, qsizetype from, qsizetype length);

// The text split into lines at CR LF, LF or CR (no empty last line after a final break); the lines
// share the text's buffer, every line break becoming the NUL that ends the line before it.
QStringList SplitSharedLines(QString text);

// target = value, in target's own buffer when it has one that no other string shares.
void AssignText(QString &target, QStringView value);
// Empties target keeping its own buffer for the next AssignText (a shared one is let go).
void EmptyText(QString &target);

// Copies of short texts (the titles and contacts of a statement's rows) kept in a few large
// buffers they share: a copy costs no allocation of its own, and a buffer is freed with the last
// of its copies. A copy is an ordinary QString (changing it copies it first).
class TextStore
{
public:
    // The same as QString(text.constData(), text.size()).
    QString copy(const QString &text);

private:
    QString m_block;      // the buffer being filled
    qsizetype m_used = 0; // its characters handed out, each copy followed by a NUL
};
