#include "credit_messages.h"

#include "common/message_routines.h"

#include <QComboBox>

void ShowCreditResult(const Credit::CreditResult &result)
{
    if (result.ok())
        return;
    if (result.code == Credit::CreditCode::Failed || !result.details.isEmpty())
        ShowInfoDialog(result.title, result.message, result.details);
    else
        ShowMessageDialog(result.title, result.message, mkMessage);
}

void FillCreditList(QComboBox *combo, const QStringList &names)
{
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}
