#include "dialog_header_title.h"

#include <QFont>
#include <QLabel>

QLabel *DialogHeaderTitle(const QString &text)
{
    auto *title = new QLabel(text);
    title->setObjectName(QStringLiteral("lblHeaderTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    return title;
}
