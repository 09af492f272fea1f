#include "company_modify.h"

#include "ui_company_modify.h"

#include "common/message_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "datastore/profile_routines.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/list_completion.h"
#include "gui/documents/document_modify_seams.h"

#include <QEvent>
#include <QMouseEvent>

using namespace ContactRoutines;

namespace
{

QString fieldHint(const char *what)
{
    return QStringLiteral("Wprowadź w to pole opcjonalnie %1 zgodnie z informacją znajdującą się na "
                          "rachunku lub paragonie.")
        .arg(QString::fromUtf8(what));
}

} // namespace

TfrmCompanyModify::TfrmCompanyModify(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmCompanyModify>())
{
    ui->setupUi(this);
    ui->cboCCN->addItems(LocationNames());
    ui->txtCBN->addItems(BankNames());
    for (QComboBox *combo : {ui->cboCCN, ui->txtCBN}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        combo->lineEdit()->setMaxLength(255);
        CompleteFromList(combo);
    }
    const QList<std::pair<QWidget *, QString>> hints = {
        {ui->txtCSN,
         QStringLiteral("Wprowadź w to pole skróconą nazwę podmiotu, najlepiej nazwę którą najłatwiej "
                        "skojarzysz.")},
        {ui->txtCF1, fieldHint("pełną nazwę podmiotu")},
        {ui->txtCTC, fieldHint("numer podatkowy")},
        {ui->cboCCN, fieldHint("miasto siedziby podmiotu")},
        {ui->txtCAS, fieldHint("adres siedziby podmiotu")},
        {ui->txtCPC, fieldHint("kod pocztowy siedziby podmiotu")},
        {ui->txtCPN, fieldHint("numer telefonu podmiotu")},
        {ui->txtCFN, fieldHint("numer faksu podmiotu")},
        {ui->txtCEA, fieldHint("adres poczty e-mail podmiotu")},
        {ui->txtCBN, fieldHint("nazwę banku podmiotu")},
        {ui->txtCBB, fieldHint("numer konta podmiotu")},
        {ui->txtCBA, fieldHint("numer konta podmiotu")},
    };
    for (const auto &[widget, text] : hints) {
        widget->setProperty("assistantText", text);
        widget->installEventFilter(this);
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            combo->lineEdit()->installEventFilter(this);
    }
    connect(ui->btnConfirm, &QPushButton::clicked, this, &TfrmCompanyModify::btnConfirmClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->txtCSN, &QLineEdit::textChanged, this, &TfrmCompanyModify::updateConfirm);
    ConfirmOnEnter(this, [this] {
        if (ui->btnConfirm->isEnabled())
            btnConfirmClick();
    });
    updateConfirm();
}

TfrmCompanyModify::~TfrmCompanyModify() = default;

void TfrmCompanyModify::updateConfirm()
{
    const bool valid = CanConfirmContact(ui->txtCSN->text());
    ui->btnConfirm->setEnabled(valid);
    ui->lblCSNRequired->setVisible(!valid);
}

void TfrmCompanyModify::setForm(const ContactForm &f)
{
    ui->txtCSN->setText(f.name);
    ui->txtCF1->setText(f.full1);
    ui->txtCF2->setText(f.full2);
    ui->txtCTC->setText(f.taxNumber);
    ui->cboCCN->setEditText(f.city);
    ui->txtCAS->setText(f.address);
    ui->txtCPC->setText(f.postalCode);
    ui->txtCPN->setText(f.phone);
    ui->txtCFN->setText(f.fax);
    ui->txtCEA->setText(f.email);
    ui->txtCBN->setEditText(f.bank);
    ui->txtCBB->setText(f.branch);
    ui->txtCBA->setText(f.bankAccount);
    updateConfirm();
}

ContactForm TfrmCompanyModify::readForm() const
{
    ContactForm f;
    f.name = ui->txtCSN->text();
    f.full1 = ui->txtCF1->text();
    f.full2 = ui->txtCF2->text();
    f.taxNumber = ui->txtCTC->text();
    f.city = ui->cboCCN->currentText();
    f.address = ui->txtCAS->text();
    f.postalCode = ui->txtCPC->text();
    f.phone = ui->txtCPN->text();
    f.fax = ui->txtCFN->text();
    f.email = ui->txtCEA->text();
    f.bank = ui->txtCBN->currentText();
    f.branch = ui->txtCBB->text();
    f.bankAccount = ui->txtCBA->text();
    return f;
}

void TfrmCompanyModify::btnConfirmClick()
{
    if (!CanConfirmContact(ui->txtCSN->text()))
        return;
    const ContactConfirmation c = ConfirmContactForm(readForm());
    setForm(c.form);
    for (const ConfirmQuestion &q : c.questions)
        if (ShowMessageDialog(q.title, q.text, mkQuestion) != mrYes)
            return;
    if (!CanConfirmContact(c.form.name))
        return; // a name made only of removed characters
    m_form = c.form;
    accept();
}

bool TfrmCompanyModify::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        QObject *owner = watched->property("assistantText").isValid() ? watched : watched->parent();
        if (owner && owner->property("assistantText").isValid())
            AssistantThink(owner->property("assistantText").toString());
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmCompanyModify::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->pgcContact->setCurrentIndex(0);
    ui->txtCSN->setFocus();
    AssistantAnimate(QStringLiteral("DoMagic2"));
    AssistantThink(QStringLiteral("Tutaj możesz definiować parametry podmiotu. Nie wszystkie pola wymagają "
                                  "wypełnienia. Upewnij się jedynie że podałeś unikalną nazwę skróconą oraz "
                                  "prawidłową nazwę rozszerzoną."));
}

void TfrmCompanyModify::mousePressEvent(QMouseEvent *event)
{
    // A click on the dialog's own background closes it, as "Anuluj".
    if (!childAt(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}

void TfrmCompanyModify::done(int result)
{
    AssistantAnimate(QStringLiteral("Blink"));
    QDialog::done(result);
}

void ShowContactResult(const ContactResult &result)
{
    if (result.ok())
        return;
    if (result.code == ContactCode::NotFound)
        ShowMessageDialog(result.title, result.message, mkMessage);
    else
        ShowInfoDialog(result.title, result.message, result.detail, result.secondDetail);
}

bool CreateContact(QWidget *parent)
{
    TfrmCompanyModify dialog(parent);
    if (RunDocumentModifyDialog(dialog) != QDialog::Accepted)
        return false;
    const ContactResult r = CreateContactRow(App().db(), App().profile, dialog.form(), CreatePath::Dialog);
    ShowContactResult(r);
    return r.ok();
}
