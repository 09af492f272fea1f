#include "credit_messages.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "gui/accounts/account_create.h"
#include "gui/credit/credit_dialogs.h"
#include "gui/pickers/pickers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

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

void ConnectDatePick(QToolButton *button, QLineEdit *field)
{
    QObject::connect(button, &QToolButton::clicked, field, [field] {
        const QDate d = PickDate(field, field->text());
        if (d.isValid())
            field->setText(DateToSQL(d));
    });
}

void ConnectCreateButtons(QWidget *parent, QToolButton *contact, QToolButton *account,
                          const std::function<void()> &reload)
{
    QObject::connect(contact, &QToolButton::clicked, parent, [parent, reload] {
        if (CreditDialogs().createContact)
            CreditDialogs().createContact(parent);
        reload();
    });
    QObject::connect(account, &QToolButton::clicked, parent, [parent, reload] {
        ShowAccountCreateInterface(parent);
        reload();
    });
}
