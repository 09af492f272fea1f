#pragma once
// Parts of one large text as QStrings that share its buffer instead of copying it: a statement of a
// million lines (or its diagnostic lines) costs one allocation instead of a million.

#include <QString>

// The characters [from, from + length) of buffer as a QString sharing buffer's allocation. The
// character after the slice must be a NUL (or the end of buffer): every QString's text is
// NUL-terminated. Changing the slice copies it first, as with any shared QString; a buffer without
// an allocation of its own (raw data) gives a copy.
QString SharedSlice(const QString &buffer, qsizetype from, qsizetype length);
