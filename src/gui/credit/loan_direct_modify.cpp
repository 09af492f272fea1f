#include "loan_direct_modify.h"

#include "ui_loan_direct_modify.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "datastore/app_context.h"
#include "gui/accounts/account_create.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/list_completion.h"
#include "gui/credit/credit_dialogs.h"
#include "gui/credit/credit_messages.h"
#include "gui/pickers/pickers.h"

#include <QKeyEvent>

using namespace Credit;

namespace
{

QString amountText(Money m)
{
    return m.toDecimalText(2);
}

} // namespace

TfrmLoanDirectModify::TfrmLoanDirectModify(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmLoanDirectModify>())
{
    ui->setupUi(this);
    ui->txtLoanMethod->addItems(LoanForm::methods());
    ui->txtLoanStartDate->setInputMask(QStringLiteral("9999-99-99;_"));
    ui->txtLoanFinishDate->setInputMask(QStringLiteral("9999-99-99;_"));
    ui->txtLoanValue->setMaxLength(kLoanAmountLength);
    CompleteFromList(ui->txtLoanContact, 1);
    CompleteFromList(ui->txtLoanAccount, 1);
    connect(ui->btnConfirm, &QPushButton::clicked, this, &TfrmLoanDirectModify::btnConfirmClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmLoanDirectModify::btnCancelClick);
    connect(ui->btnLoanAccount, &QToolButton::clicked, this, &TfrmLoanDirectModify::btnLoanAccountClick);
    connect(ui->btnLoanContact, &QToolButton::clicked, this, &TfrmLoanDirectModify::btnLoanContactClick);
    connect(ui->btnLoanValue, &QToolButton::clicked, this, &TfrmLoanDirectModify::btnLoanValueClick);
    connect(ui->btnLoanPaid, &QToolButton::clicked, this, &TfrmLoanDirectModify::btnLoanPaidClick);
    connect(ui->btnLoanStartDate, &QToolButton::clicked, this, &TfrmLoanDirectModify::btnLoanStartDateClick);
    connect(ui->btnLoanFinishDate, &QToolButton::clicked, this,
            &TfrmLoanDirectModify::btnLoanFinishDateClick);
    auto changed = [this] {
        if (!m_filling)
            readFields();
    };
    for (QLineEdit *e : {ui->txtLoanName, ui->txtLoanPaid, ui->txtLoanStartDate, ui->txtLoanFinishDate})
        connect(e, &QLineEdit::textChanged, this, changed);
    connect(ui->txtLoanContact, &QComboBox::currentTextChanged, this, changed);
    connect(ui->txtLoanAccount, &QComboBox::currentTextChanged, this, changed);
    // Typing the amount sets the direction from its sign and copies it into the paid part.
    connect(ui->txtLoanValue, &QLineEdit::textEdited, this, [this] { valueTyped(); });
    connect(ui->chkLoanIncome, &QRadioButton::toggled, this, [this](bool on) {
        if (m_filling)
            return;
        readFields();
        m_form.setBorrowing(on);
        writeFields();
    });
    connect(ui->txtLoanMethod, &QComboBox::currentTextChanged, this, [this](const QString &method) {
        if (m_filling)
            return;
        readFields();
        ShowCreditResult(m_form.setMethod(App().db(), App().profile, method));
        writeFields();
    });
    ConfirmOnEnter(this, [this] { btnConfirmClick(); });
}

TfrmLoanDirectModify::~TfrmLoanDirectModify() = default;

void TfrmLoanDirectModify::prepare()
{
    reloadLists();
    writeFields();
    ui->txtLoanName->setFocus();
}

void TfrmLoanDirectModify::reloadLists()
{
    ShowCreditResult(m_form.loadLists(App().db(), App().profile));
    m_filling = true;
    FillCreditList(ui->txtLoanAccount, m_form.accountNames());
    FillCreditList(ui->txtLoanContact, m_form.contactNames());
    m_filling = false;
}

void TfrmLoanDirectModify::writeFields()
{
    m_filling = true;
    ui->txtLoanName->setText(m_form.name);
    (m_form.borrowing ? ui->chkLoanIncome : ui->chkLoanOutcome)->setChecked(true);
    if (ReadAmountMoney(ui->txtLoanValue->text()).value_or(Money()) != m_form.value)
        ui->txtLoanValue->setText(amountText(m_form.value));
    if (ReadAmountMoney(ui->txtLoanPaid->text()).value_or(Money()) != m_form.paid)
        ui->txtLoanPaid->setText(amountText(m_form.paid));
    ui->txtLoanContact->setEditText(m_form.contact);
    ui->txtLoanMethod->setCurrentText(m_form.method);
    FillCreditList(ui->txtLoanAccount, m_form.accountNames());
    ui->txtLoanAccount->setEditText(m_form.account);
    ui->txtLoanStartDate->setText(m_form.startDate);
    ui->txtLoanFinishDate->setText(m_form.finishDate);
    m_filling = false;
    updateMarks();
}

void TfrmLoanDirectModify::readFields()
{
    m_form.name = ui->txtLoanName->text();
    m_form.value = ReadAmountMoney(ui->txtLoanValue->text()).value_or(Money());
    m_form.paid = ReadAmountMoney(ui->txtLoanPaid->text()).value_or(Money());
    m_form.contact = ui->txtLoanContact->currentText();
    m_form.method = ui->txtLoanMethod->currentText();
    m_form.account = ui->txtLoanAccount->currentText();
    m_form.startDate = ui->txtLoanStartDate->text();
    m_form.finishDate = ui->txtLoanFinishDate->text();
    m_form.borrowing = ui->chkLoanIncome->isChecked();
    updateMarks();
}

void TfrmLoanDirectModify::valueTyped()
{
    if (m_filling)
        return;
    readFields();
    m_form.setValue(m_form.value);
    m_filling = true;
    (m_form.borrowing ? ui->chkLoanIncome : ui->chkLoanOutcome)->setChecked(true);
    ui->txtLoanPaid->setText(ui->txtLoanValue->text());
    m_filling = false;
    readFields();
}

void TfrmLoanDirectModify::updateMarks()
{
    const LoanMarks m = m_form.marks();
    ui->mrkLoanName->setVisible(m.name);
    ui->mrkLoanContact->setVisible(m.contact);
    ui->mrkLoanAccount->setVisible(m.account);
    ui->mrkLoanMethod->setVisible(m.method);
    ui->mrkLoanStartDate->setVisible(m.startDate);
    ui->mrkLoanFinishDate->setVisible(m.finishDate);
    ui->mrkLoanValue->setVisible(m.value);
}

void TfrmLoanDirectModify::btnConfirmClick()
{
    readFields();
    const CreditResult r = m_form.confirm(App().db(), App().profile);
    if (!r.ok()) {
        ShowCreditResult(r);
        return;
    }
    writeFields();
    accept();
}

void TfrmLoanDirectModify::btnCancelClick()
{
    reject();
}

void TfrmLoanDirectModify::btnLoanAccountClick()
{
    readFields();
    ShowAccountCreateInterface(this);
    reloadLists();
    writeFields();
}

void TfrmLoanDirectModify::btnLoanContactClick()
{
    readFields();
    if (CreditDialogs().createContact)
        CreditDialogs().createContact(this);
    reloadLists();
    writeFields();
}

void TfrmLoanDirectModify::btnLoanValueClick()
{
    readFields();
    const Money picked = PickAmount(ui->btnLoanValue, m_form.value);
    if (picked != m_form.value) {
        m_form.setValue(picked);
        writeFields();
    }
}

void TfrmLoanDirectModify::btnLoanPaidClick()
{
    readFields();
    m_form.paid = PickAmount(ui->btnLoanPaid, m_form.paid);
    writeFields();
}

void TfrmLoanDirectModify::btnLoanStartDateClick()
{
    const QDate d = PickDate(ui->txtLoanStartDate, ui->txtLoanStartDate->text());
    if (d.isValid())
        ui->txtLoanStartDate->setText(DateToSQL(d));
}

void TfrmLoanDirectModify::btnLoanFinishDateClick()
{
    const QDate d = PickDate(ui->txtLoanFinishDate, ui->txtLoanFinishDate->text());
    if (d.isValid())
        ui->txtLoanFinishDate->setText(DateToSQL(d));
}

bool CreateLoanDirect(QWidget *parent, const QDate &returnDate, const QDate &loanDate)
{
    TfrmLoanDirectModify dialog(parent);
    LoanForm &form = dialog.form();
    form.startDate = DateToSQL(loanDate);
    form.finishDate = DateToSQL(returnDate);
    Choice account;
    CreditResult failure;
    if (!LoanForm::defaultAccount(App().db(), App().profile, &account, &failure)) {
        ShowCreditResult(failure);
        return false;
    }
    form.account = account.name;
    dialog.prepare();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const CreditResult r = SaveLoan(App().db(), App().profile, form);
    ShowCreditResult(r);
    return r.ok();
}
