#include "restrict_account.h"

TfrmRestrictAccount::TfrmRestrictAccount(QWidget *parent)
    : TfrmRestrictRule(QString::fromLatin1(kRestrictAccount), parent)
{
    setObjectName(QStringLiteral("TfrmRestrictAccount"));
}
