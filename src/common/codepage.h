#pragma once
// The one conversion at file boundaries: bytes in a code page <-> QString.

#include <QByteArray>
#include <QString>

enum class CodePage { Windows1250, IBM852, ISO8859_2, Utf8 };

QString DecodeText(const QByteArray &bytes, CodePage page);
// Characters the code page lacks become "?".
QByteArray EncodeText(const QString &text, CodePage page);
