#include "account_exchange.h"
#include "gui/common/list_completion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace AccountCreateRoutines;

TfrmAccountExchange::TfrmAccountExchange(QWidget *parent)
    : TAccountDialog(QStringLiteral("frmAccountExchange"), QStringLiteral("Właściwości rachunku inwestycyjnego"),
                     QStringLiteral("Tutaj wprowadzasz parametry konta inwestycyjnego. Konto inwestycyjne powinno "
                                    "zostać powiązane z istniejącym rachunkiem bankowym, opcjonalnie można wprowadzić "
                                    "również numer rachunku jeżeli dostępny."),
                     parent)
{
    QFormLayout *name = addTab(
        QStringLiteral("tabName"), QStringLiteral("&Nazwa"),
        QStringLiteral("Wprowadź nazwę rachunku inwestycyjnego oraz wybierz rachunek bankowy, z którym jest "
                       "powiązany. Numer rachunku możesz pominąć. Nazwa rachunku powinna być unikalna."));
    txtENM = lineEdit(QStringLiteral("txtENM"), 255);
    cboEAI = new QComboBox;
    cboEAI->setObjectName(QStringLiteral("cboEAI"));
    cboEAI->setEditable(true);
    cboEAI->setInsertPolicy(QComboBox::NoInsert);
    cboEAI->addItems(BankAccountNames());
    cboEAI->setEditText(QString());
    CompleteFromList(cboEAI);
    connect(cboEAI, &QComboBox::editTextChanged, this, &TfrmAccountExchange::fieldChanged);
    txtENB = lineEdit(QStringLiteral("txtENB"), 255);
    txtECM = lineEdit(QStringLiteral("txtECM"), 255);
    name->addRow(QStringLiteral("Nazwa rachunku:"), withMark(txtENM, mark(QStringLiteral("ENM"))));
    name->addRow(QStringLiteral("Konto bankowe:"), withMark(cboEAI, mark(QStringLiteral("EAI"))));
    name->addRow(QStringLiteral("Numer rachunku:"), withMark(txtENB, nullptr));
    name->addRow(QStringLiteral("Komentarz:"), withMark(txtECM, nullptr));
    setReady();
}

void TfrmAccountExchange::setForm(const ExchangeForm &form)
{
    txtENM->setText(form.name);
    cboEAI->setEditText(form.account);
    txtENB->setText(form.number);
    txtECM->setText(form.comment);
    fieldChanged();
}

ExchangeForm TfrmAccountExchange::form() const
{
    ExchangeForm f;
    f.name = txtENM->text();
    f.account = cboEAI->currentText();
    f.number = txtENB->text();
    f.comment = txtECM->text();
    return f;
}

void TfrmAccountExchange::updateMarks() { showMarks(ExchangeMarks(form())); }

bool TfrmAccountExchange::confirm()
{
    ExchangeForm f = form();
    if (!ConfirmExchangeForm(f))
        return false;
    txtENM->setText(f.name);
    cboEAI->setEditText(f.account);
    txtENB->setText(f.number);
    txtECM->setText(f.comment);
    m_confirmed = f;
    return true;
}
