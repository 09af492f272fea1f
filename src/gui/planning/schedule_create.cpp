#include "schedule_create.h"

#include "ui_schedule_create.h"

#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/list_completion.h"
#include "gui/planning/schedule_dialog_hooks.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace
{
// The lists complete typed text once this many characters stand in the field.
constexpr int kCompleteFrom = 4;
} // namespace

TfrmScheduleCreate::TfrmScheduleCreate(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmScheduleCreate>())
{
    ui->setupUi(this);
    m_monthFirst = App().intervalFirst;
    ui->txtSSD->setInputMask(QStringLiteral("9999-99-99;_"));
    ui->txtSED->setRange(1, kScheduleCountEditorMax);
    ui->txtSVL->setMaxLength(kScheduleAmountLength);

    connect(ui->btnConfirm, &QPushButton::clicked, this, &TfrmScheduleCreate::btnConfirmClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmScheduleCreate::btnCancelClick);
    connect(ui->btnAccount, &QToolButton::clicked, this, &TfrmScheduleCreate::btnAccountClick);
    connect(ui->btnContact, &QToolButton::clicked, this, &TfrmScheduleCreate::btnContactClick);
    connect(ui->btnSSD, &QToolButton::clicked, this, &TfrmScheduleCreate::btnSSDClick);
    connect(ui->btnSVL, &QToolButton::clicked, this, &TfrmScheduleCreate::btnSVLClick);

    auto changed = [this] {
        if (!m_filling)
            readFields();
    };
    connect(ui->txtSNM, &QLineEdit::textChanged, this, changed);
    connect(ui->txtSSD, &QLineEdit::textChanged, this, changed);
    connect(ui->txtSVL, &QLineEdit::textChanged, this, changed);
    connect(ui->txtSED, &QSpinBox::valueChanged, this, changed);
    connect(ui->chkSED1, &QRadioButton::toggled, this, changed);
    connect(ui->chkSIT30, &QRadioButton::toggled, this, changed);
    for (QComboBox *combo : {ui->txtSAC, ui->txtSCT, ui->txtSCN}) {
        connect(combo, &QComboBox::currentTextChanged, this, changed);
        CompleteFromList(combo, kCompleteFrom);
    }
    ConfirmOnEnter(this, [this] { btnConfirmClick(); });
    // Choosing "Dochód" or "Wydatek" and leaving the amount field apply the sign.
    connect(ui->chkIncome, &QRadioButton::toggled, this, [this] { applySign(); });
    connect(ui->txtSVL, &QLineEdit::editingFinished, this, [this] { applySign(); });

    for (QWidget *w : {static_cast<QWidget *>(ui->txtSNM), static_cast<QWidget *>(ui->txtSCM),
                       static_cast<QWidget *>(ui->txtSAC), static_cast<QWidget *>(ui->txtSCT),
                       static_cast<QWidget *>(ui->txtSCN), static_cast<QWidget *>(ui->txtSSD),
                       static_cast<QWidget *>(ui->txtSED), static_cast<QWidget *>(ui->txtSVL)})
        w->installEventFilter(this);
    for (QComboBox *combo : {ui->txtSAC, ui->txtSCT, ui->txtSCN})
        combo->lineEdit()->installEventFilter(this);

    m_form.loadLists();
    fillCombo(ui->txtSAC, m_form.accountNames());
    fillCombo(ui->txtSCT, m_form.categoryNames());
    fillCombo(ui->txtSCN, m_form.contactNames());
    prepareNew(QDate::currentDate());
}

TfrmScheduleCreate::~TfrmScheduleCreate() = default;

void TfrmScheduleCreate::fillCombo(QComboBox *combo, const QStringList &names)
{
    const QString text = combo->currentText();
    const bool filling = m_filling;
    m_filling = true;
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    m_filling = filling;
}

void TfrmScheduleCreate::prepareNew(const QDate &start)
{
    m_form.reset(start);
    writeFields();
}

void TfrmScheduleCreate::prepareChange(const ScheduleRecord &schedule)
{
    m_form.fill(schedule);
    writeFields();
}

void TfrmScheduleCreate::writeFields()
{
    m_filling = true;
    ui->txtSNM->setText(m_form.name);
    ui->txtSAC->setEditText(m_form.account);
    ui->txtSCT->setEditText(m_form.category);
    ui->txtSCN->setEditText(m_form.contact);
    ui->txtSSD->setText(m_form.startDate);
    (m_form.monthly ? ui->chkSIT30 : ui->chkSIT365)->setChecked(true);
    (m_form.limited ? ui->chkSED1 : ui->chkSED2)->setChecked(true);
    ui->txtSED->setValue(m_form.count);
    // A stored amount longer than the editor takes is shown whole, never cut.
    const QString amount = ScheduleAmountText(m_form.amount);
    ui->txtSVL->setMaxLength(std::max<int>(kScheduleAmountLength, int(amount.size())));
    ui->txtSVL->setText(amount);
    (m_form.income ? ui->chkIncome : ui->chkOutcome)->setChecked(true);
    ui->txtSCM->setText(m_form.comment);
    m_filling = false;
    updateMarkers();
}

void TfrmScheduleCreate::readFields()
{
    m_form.name = ui->txtSNM->text();
    m_form.account = ui->txtSAC->currentText();
    m_form.category = ui->txtSCT->currentText();
    m_form.contact = ui->txtSCN->currentText();
    m_form.startDate = ui->txtSSD->text();
    m_form.monthly = !ui->chkSIT365->isChecked();
    m_form.limited = ui->chkSED1->isChecked();
    m_form.count = ui->txtSED->value();
    m_form.amount = ParseScheduleAmount(ui->txtSVL->text()).value_or(Money());
    m_form.income = ui->chkIncome->isChecked();
    m_form.comment = ui->txtSCM->text();
    updateMarkers();
}

void TfrmScheduleCreate::updateMarkers()
{
    const ScheduleMarkers m = m_form.markers();
    ui->mrkSNM->setVisible(m.name);
    ui->mrkSAC->setVisible(m.account);
    ui->mrkSCT->setVisible(m.category);
    ui->mrkSCN->setVisible(m.contact);
    ui->mrkSSD->setVisible(m.startDate);
    ui->mrkSED->setVisible(m.count);
    ui->mrkSVL->setVisible(m.amount);
}

void TfrmScheduleCreate::applySign()
{
    if (m_filling)
        return;
    readFields();
    m_form.applySign();
    m_filling = true;
    ui->txtSVL->setText(ScheduleAmountText(m_form.amount));
    m_filling = false;
    updateMarkers();
}

void TfrmScheduleCreate::btnConfirmClick()
{
    if (!ui->btnConfirm->isEnabled())
        return;
    readFields();
    m_form.applySign();
    if (!m_form.confirm(m_monthFirst)) {
        // The start date may have been moved by the question.
        writeFields();
        return;
    }
    writeFields();
    accept();
}

void TfrmScheduleCreate::btnCancelClick()
{
    reject();
}

void TfrmScheduleCreate::btnAccountClick()
{
    if (ScheduleDialogs().createAccount)
        ScheduleDialogs().createAccount(this);
    m_form.loadAccounts();
    fillCombo(ui->txtSAC, m_form.accountNames());
    readFields();
}

void TfrmScheduleCreate::btnContactClick()
{
    if (ScheduleDialogs().createContact)
        ScheduleDialogs().createContact(this);
    m_form.loadContacts();
    fillCombo(ui->txtSCN, m_form.contactNames());
    readFields();
}

void TfrmScheduleCreate::btnSSDClick()
{
    readFields();
    const QDate typed = m_form.parsedStartDate();
    const std::optional<QDate> picked =
        SchedulePickDate(ui->txtSSD, typed.isValid() ? typed : QDate::currentDate());
    if (picked && picked->isValid())
        ui->txtSSD->setText(picked->toString(QStringLiteral("yyyy-MM-dd")));
}

void TfrmScheduleCreate::btnSVLClick()
{
    // The calculator opens on the amount as leaving the field leaves it: with the chosen sign.
    applySign();
    if (const std::optional<Money> result = SchedulePickAmount(ui->btnSVL, m_form.amount)) {
        ui->txtSVL->setText(ScheduleAmountText(*result));
        applySign();
    }
}

bool TfrmScheduleCreate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        QObject *field = watched;
        // The line edit of a combo box speaks for its combo box.
        if (qobject_cast<QLineEdit *>(watched) && qobject_cast<QComboBox *>(watched->parent()))
            field = watched->parent();
        const QString help = ScheduleFieldHelp(field->objectName());
        if (!help.isEmpty())
            AssistantThink(help);
    }
    return QDialog::eventFilter(watched, event);
}

bool CreateSchedule(QWidget *parent)
{
    TfrmScheduleCreate dialog(parent);
    dialog.prepareNew(QDate::currentDate());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return InsertSchedule(dialog.form().record()) > 0;
}
