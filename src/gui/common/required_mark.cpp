#include "required_mark.h"

#include <QLabel>

QLabel *RequiredMark(const QString &objectName, QWidget *parent)
{
    auto *mark = new QLabel(QStringLiteral("*"), parent);
    mark->setObjectName(objectName);
    mark->setToolTip(QStringLiteral("Wymagane"));
    mark->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return mark;
}
