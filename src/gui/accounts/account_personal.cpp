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

    QFormLayout *value = addTab(QStringLiteral("tabValue"), QStringLiteral("&Wartość"));
    txtBalance = lineEdit(QStringLiteral("txtBalance"), 20,
                          QStringLiteral("Wprowadź w to pole kwotę początkowego salda budżetu domowego, czyli kwotę "
                                         "która obecnie znajduje się w budżecie."));
    txtBalance->setText(QStringLiteral("0.00"));
    cboACR = new QComboBox;
    cboACR->setObjectName(QStringLiteral("cboACR"));
    cboACR->setEditable(true);
    cboACR->setInsertPolicy(QComboBox::NoInsert);
    cboACR->addItems(CurrencySymbols());
    cboACR->lineEdit()->setMaxLength(3);
    cboACR->setEditText(QStringLiteral("PLN"));
    setHint(cboACR, QStringLiteral("Wprowadź w to pole oznaczenie waluty budżetu domowego, czyli walutę w której "
                                   "trzymasz pieniądze."));
    connect(cboACR, &QComboBox::editTextChanged, this, &TfrmAccountPersonal::fieldChanged);
    auto *balanceRow = new QWidget;
    auto *row = new QHBoxLayout(balanceRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(amountField(txtBalance), 1);
    row->addWidget(cboACR);
    row->addWidget(mark(QStringLiteral("ACR")));
    value->addRow(QStringLiteral("Saldo początkowe:"), balanceRow);
    txtDate = lineEdit(QStringLiteral("txtDate"), 0,
                       QStringLiteral("Wprowadź w to pole datę określenia początkowego salda budżetu domowego, czyli "
                                      "kwoty która obecnie znajduje się w budżecie."));
    value->addRow(QStringLiteral("Saldo z dnia:"), dateField(txtDate, mark(QStringLiteral("DDT"))));
    txtDate->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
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
