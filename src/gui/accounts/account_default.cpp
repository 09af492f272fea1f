#include "account_default.h"
#include "gui/common/list_completion.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace AccountCreateRoutines;

namespace {

const QString kPercentHint = QStringLiteral(
    "Wprowadź w to pole procent prowizji dla powyższej operacji bankowej. Jeżeli bank nie pobiera za tą operację "
    "prowizji, pozostaw zero.");
const QString kMinimumHint = QStringLiteral(
    "Wprowadź w to pole minimalną kwotę prowizji dla powyższej operacji bankowej. Jeżeli bank nie pobiera za tą "
    "operację minimalnej prowizji, pozostaw zero.");
const QString kNumberHint =
    QStringLiteral("Wprowadź w to pole numer rachunku bankowego zgodnie z informacją udzieloną przez bank.");

} // namespace

TfrmAccountDefault::TfrmAccountDefault(QWidget *parent)
    : TAccountDialog(QStringLiteral("frmAccountDefault"), QStringLiteral("Właściwości rachunku bankowego"),
                     QStringLiteral("Tutaj wprowadzasz parametry konta. Upewnij się że wprowadzane dane są "
                                    "prawidłowe, zwłaszcza jeżeli chodzi o oddział banku oraz numer rachunku."),
                     parent)
{
    QFormLayout *name = addTab(
        QStringLiteral("tabName"), QStringLiteral("&Nazwa"),
        QStringLiteral("Wprowadź nazwę rachunku oraz nazwę banku, który go prowadzi. Numer konta możesz pominąć. "
                       "Nazwa rachunku powinna być unikalna i łatwa do rozpoznania."));
    txtANS = lineEdit(QStringLiteral("txtANS"), 250,
                      QStringLiteral("Wprowadź w to pole nazwę rachunku bankowego, na przykład Konto osobiste. Nazwa "
                                     "rachunku powinna być unikalna."));
    txtACS = lineEdit(QStringLiteral("txtACS"), 255,
                      QStringLiteral("Wprowadź w to pole opcjonalny komentarz, który pozwoli na szybszą identyfikację "
                                     "konta."));
    cboABN = new QComboBox;
    cboABN->setObjectName(QStringLiteral("cboABN"));
    cboABN->setEditable(true);
    cboABN->setInsertPolicy(QComboBox::NoInsert);
    cboABN->addItems(BankNames());
    cboABN->setEditText(QString());
    CompleteFromList(cboABN);
    setHint(cboABN, QStringLiteral("Wprowadź w to pole lub wybierz z listy nazwę banku prowadzącego rachunek "
                                   "bankowy."));
    connect(cboABN, &QComboBox::editTextChanged, this, &TfrmAccountDefault::fieldChanged);
    txtABC = lineEdit(QStringLiteral("txtABC"), 255, kNumberHint);
    txtBranch = lineEdit(QStringLiteral("txtBranch"), 255, kNumberHint);
    name->addRow(QStringLiteral("Nazwa rachunku:"), withMark(txtANS, mark(QStringLiteral("ANS"))));
    name->addRow(QStringLiteral("Komentarz:"), withMark(txtACS, nullptr));
    name->addRow(QStringLiteral("Nazwa banku:"), withMark(cboABN, mark(QStringLiteral("ABN"))));
    name->addRow(QStringLiteral("Numer konta:"), withMark(txtABC, nullptr));
    name->addRow(QStringLiteral("Nazwa oddziału:"), withMark(txtBranch, nullptr));

    QFormLayout *limits = addTab(QStringLiteral("tabLimits"), QStringLiteral("&Limity"));
    txtADV = lineEdit(QStringLiteral("txtADV"), 20);
    txtACV = lineEdit(QStringLiteral("txtACV"), 20);
    limits->addRow(QStringLiteral("Limit debetowy:"), amountField(txtADV, mark(QStringLiteral("ADV"))));
    limits->addRow(QStringLiteral("Limit kredytowy:"), amountField(txtACV, mark(QStringLiteral("ACV"))));

    QFormLayout *fees = addTab(QStringLiteral("tabFees"), QStringLiteral("&Prowizje"));
    txtASNIC = feeRow(fees, QStringLiteral("Prowizja od wpłaty w kasie własnego banku:"), "ASNIC", "ASNIH", &txtASNIH,
                      false);
    txtATNOC = feeRow(fees, QStringLiteral("Prowizja od przelewu do własnego banku:"), "ATNOC", "ATNOH", &txtATNOH);
    txtATFOC = feeRow(fees, QStringLiteral("Prowizja od przelewu do obcego banku:"), "ATFOC", "ATFOH", &txtATFOH);
    txtASNOC = feeRow(fees, QStringLiteral("Prowizja od wypłaty w kasie własnego banku:"), "ASNOC", "ASNOH", &txtASNOH);

    const OpeningBalance opening = addOpeningBalanceTab(
        QStringLiteral("Wprowadź w to pole kwotę początkowego salda rachunku bankowego, czyli kwotę "
                       "która obecnie znajduje się na rachunku."),
        QStringLiteral("Wprowadź w to pole oznaczenie waluty rachunku bankowego, czyli walutę w której "
                       "trzymasz pieniądze."),
        QStringLiteral("Wprowadź w to pole datę określenia początkowego salda rachunku bankowego, czyli "
                       "kwoty która obecnie znajduje się na rachunku."));
    txtBalance = opening.balance;
    cboACR = opening.currency;
    txtDate = opening.date;

    for (QLineEdit *edit : {txtADV, txtACV, txtASNIC, txtASNIH, txtATNOC, txtATNOH, txtATFOC, txtATFOH, txtASNOC,
                            txtASNOH})
        edit->setText(QStringLiteral("0"));
    setReady();
}

QLineEdit *TfrmAccountDefault::feeRow(QFormLayout *form, const QString &caption, const char *percentName,
                                      const char *minimumName, QLineEdit **minimum, bool checked)
{
    QLineEdit *percent = lineEdit(QStringLiteral("txt") + QLatin1String(percentName), 6, kPercentHint);
    *minimum = lineEdit(QStringLiteral("txt") + QLatin1String(minimumName), 6, kMinimumHint);
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Rows with and without marks keep their columns in line.
    percent->setFixedWidth(60);
    (*minimum)->setFixedWidth(90);
    row->addWidget(percent);
    row->addWidget(checked ? static_cast<QWidget *>(mark(QLatin1String(percentName))) : markSlot());
    row->addWidget(new QLabel(QStringLiteral("%,  minimalna:")));
    row->addWidget(amountField(*minimum, checked ? mark(QLatin1String(minimumName)) : nullptr));
    if (!checked)
        row->addWidget(markSlot());
    row->addStretch(1);
    form->addRow(caption, box);
    return percent;
}

void TfrmAccountDefault::setForm(const BankAccountForm &form)
{
    txtANS->setText(form.name);
    txtACS->setText(form.comment);
    cboABN->setEditText(form.bank);
    txtABC->setText(form.number);
    txtBranch->setText(form.branch);
    txtADV->setText(amountText(form.debitLimit));
    txtACV->setText(amountText(form.creditLimit));
    txtASNIC->setText(percentText(form.cashInPercent));
    txtASNIH->setText(amountText(form.cashInMinimum));
    txtATNOC->setText(percentText(form.sameBankPercent));
    txtATNOH->setText(amountText(form.sameBankMinimum));
    txtATFOC->setText(percentText(form.otherBankPercent));
    txtATFOH->setText(amountText(form.otherBankMinimum));
    txtASNOC->setText(percentText(form.cashOutPercent));
    txtASNOH->setText(amountText(form.cashOutMinimum));
    txtBalance->setText(amountText(form.balance));
    cboACR->setEditText(form.currency);
    if (!form.date.isEmpty())
        txtDate->setText(form.date);
    fieldChanged();
}

BankAccountForm TfrmAccountDefault::form() const
{
    BankAccountForm f;
    f.name = txtANS->text();
    f.comment = txtACS->text();
    f.bank = cboABN->currentText();
    f.number = txtABC->text();
    f.branch = txtBranch->text();
    f.debitLimit = amountOf(txtADV->text());
    f.creditLimit = amountOf(txtACV->text());
    f.cashInPercent = percentOf(txtASNIC->text());
    f.cashInMinimum = amountOf(txtASNIH->text());
    f.sameBankPercent = percentOf(txtATNOC->text());
    f.sameBankMinimum = amountOf(txtATNOH->text());
    f.otherBankPercent = percentOf(txtATFOC->text());
    f.otherBankMinimum = amountOf(txtATFOH->text());
    f.cashOutPercent = percentOf(txtASNOC->text());
    f.cashOutMinimum = amountOf(txtASNOH->text());
    f.currency = cboACR->currentText();
    f.balance = amountOf(txtBalance->text());
    f.date = txtDate->text();
    return f;
}

void TfrmAccountDefault::updateMarks() { showMarks(BankAccountMarks(form(), valueTab())); }

bool TfrmAccountDefault::confirm()
{
    BankAccountForm f = form();
    if (!ConfirmBankAccountForm(f, valueTab()))
        return false;
    txtANS->setText(f.name);
    txtABC->setText(f.number);
    cboABN->setEditText(f.bank);
    txtBranch->setText(f.branch);
    txtACS->setText(f.comment);
    cboACR->setEditText(f.currency);
    return true;
}
