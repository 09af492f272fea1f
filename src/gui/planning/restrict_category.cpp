#include "restrict_category.h"

TfrmRestrictCategory::TfrmRestrictCategory(QWidget *parent)
    : TfrmRestrictRule(QString::fromLatin1(kRestrictCategory), parent)
{
    setObjectName(QStringLiteral("TfrmRestrictCategory"));
}
