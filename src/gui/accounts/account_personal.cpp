#include "account_personal.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace AccountCreateRoutines;

TfrmAccountPersonal::TfrmAccountPersonal(QWidget *parent)
    : TAccountDialog(QStringLiteral("frmAccountPersonal"), QStringLiteral("Właściwości budżetu domowego"),
                     QStringLiteral("Tutaj wprowadzasz parametry konto. Oprócz nazwy konta możesz również wprowadzić "
                                    "dowolny komentarz."),
                     parent)
{
    QFormLayout *name = addTab(
        QStringLiteral("tabName"), QStringLiteral("&Nazwa"),
        QStringLiteral("Wprowadź prawidłowe parametry budżetu. Nazwa budżetu powinna pozostać unikalna oraz zawierać "
                       "jednynie znaki alfanumeryczne."));
    txtANS = lineEdit(QStringLiteral("txtANS"), 255,
                      QStringLiteral("Wprowadź w to pole nazwę budżetu domowego, na przykład Budżet osobisty. Nazwa "
                                     "budżetu powinna być unikalna."));
    txtACS = lineEdit(QStringLiteral("txtACS"), 255,
                      QStringLiteral("Wprowadź w to pole opcjonalny komentarz budżetu, który pozwoli na szybszą "
                                     "identyfikację budżetu."));
    name->addRow(QStringLiteral("Nazwa budżetu:"), withMark(txtANS, mark(QStringLiteral("ANS"))));
    name->addRow(QStringLiteral("Komentarz:"), withMark(txtACS, nullptr));

    const OpeningBalance opening = addOpeningBalanceTab(
        QStringLiteral("Wprowadź w to pole kwotę początkowego salda budżetu domowego, czyli kwotę "
                       "która obecnie znajduje się w budżecie."),
        QStringLiteral("Wprowadź w to pole oznaczenie waluty budżetu domowego, czyli walutę w której "
                       "trzymasz pieniądze."),
        QStringLiteral("Wprowadź w to pole datę określenia początkowego salda budżetu domowego, czyli "
                       "kwoty która obecnie znajduje się w budżecie."));
    txtBalance = opening.balance;
    cboACR = opening.currency;
    txtDate = opening.date;
    setReady();
}

void TfrmAccountPersonal::setForm(const CashAccountForm &form)
{
    txtANS->setText(form.name);
    txtACS->setText(form.comment);
    txtBalance->setText(amountText(form.balance));
    cboACR->setEditText(form.currency);
    if (!form.date.isEmpty())
        txtDate->setText(form.date);
    fieldChanged();
}

CashAccountForm TfrmAccountPersonal::form() const
{
    CashAccountForm f;
    f.name = txtANS->text();
    f.comment = txtACS->text();
    f.balance = amountOf(txtBalance->text());
    f.currency = cboACR->currentText();
    f.date = txtDate->text();
    return f;
}

void TfrmAccountPersonal::updateMarks() { showMarks(CashAccountMarks(form(), valueTab())); }

bool TfrmAccountPersonal::confirm()
{
    CashAccountForm f = form();
    if (!ConfirmCashAccountForm(f, valueTab()))
        return false;
    txtANS->setText(f.name);
    txtACS->setText(f.comment);
    cboACR->setEditText(f.currency);
    return true;
}
