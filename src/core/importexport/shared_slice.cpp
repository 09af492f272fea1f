#include "shared_slice.h"

QString SharedSlice(const QString &buffer, qsizetype from, qsizetype length)
{
    const QChar *begin = buffer.constData() + from;
    auto &source = const_cast<QString &>(buffer).data_ptr();
    if (length == 0 || !source.isMutable())
        return QString(begin, length);
    Q_ASSERT(from >= 0 && from + length <= buffer.size() && begin[length] == QChar());
    source.d_ptr()->ref();
    return QString(QString::DataPointer(source.d_ptr(), const_cast<char16_t *>(reinterpret_cast<const char16_t *>(begin)), length));
}
