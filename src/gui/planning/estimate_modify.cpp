#include "estimate_modify.h"

#include "ui_estimate_modify.h"

#include "common/message_routines.h"
#include "datastore/app_context.h"
#include "gui/pickers/amount_edit.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace EstimateRoutines;

std::function<bool(QWidget *, Money &)> &TfrmEstimateModify::calculatorHook()
{
    static std::function<bool(QWidget *, Money &)> hook;
    return hook;
}

std::function<int(TfrmEstimateModify &)> &TfrmEstimateModify::runHook()
{
    static std::function<int(TfrmEstimateModify &)> hook;
    return hook;
}

TfrmEstimateModify::TfrmEstimateModify(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEstimateModify>())
{
    ui->setupUi(this);
    m_months = {ui->txtE01, ui->txtE02, ui->txtE03, ui->txtE04, ui->txtE05, ui->txtE06,
                ui->txtE07, ui->txtE08, ui->txtE09, ui->txtE10, ui->txtE11, ui->txtE12};
    QList<TAmountEdit *> fields = m_months;
    fields.prepend(ui->txtEVL);
    for (TAmountEdit *field : fields) {
        field->setRange(MinimumEstimate(), MaximumEstimate());
        field->setMaxTypedLength(kEstimateFieldLength);
        field->setValue(Money());
    }
    connect(ui->btnConfirm, &QPushButton::clicked, this, &TfrmEstimateModify::btnConfirmClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmEstimateModify::btnCancelClick);
    connect(ui->btnEVL, &QToolButton::clicked, this, &TfrmEstimateModify::btnEVLClick);
    connect(ui->txtEVL, &TAmountEdit::pickRequested, this, &TfrmEstimateModify::btnEVLClick);
    connect(ui->hlbApplyEqual, &QLabel::linkActivated, this, [this] { hlbApplyEqualClick(); });
}

TfrmEstimateModify::~TfrmEstimateModify() = default;

TAmountEdit *TfrmEstimateModify::monthField(int month) const
{
    return month >= 1 && month <= 12 ? m_months.at(month - 1) : nullptr;
}

void TfrmEstimateModify::setForm(const EstimateForm &form)
{
    m_form = form;
    setWindowTitle(EstimateCaption(form.name));
    writeFields();
}

EstimateForm TfrmEstimateModify::form()
{
    readFields();
    return m_form;
}

void TfrmEstimateModify::writeFields()
{
    ui->txtEVL->setValue(m_form.planned);
    for (int m = 0; m < 12; ++m)
        m_months.at(m)->setValue(m_form.months[std::size_t(m)]);
}

void TfrmEstimateModify::readFields()
{
    m_form.planned = ui->txtEVL->value();
    for (int m = 0; m < 12; ++m)
        m_form.months[std::size_t(m)] = m_months.at(m)->value();
}

void TfrmEstimateModify::hlbApplyEqualClick()
{
    readFields();
    if (!ApplyEqual(m_form)) {
        ShowMessageDialog(kZeroAmountTitle, kZeroAmountText, mkMessage);
        return;
    }
    writeFields();
}

void TfrmEstimateModify::btnConfirmClick()
{
    readFields();
    if (ConfirmEstimateForm(m_form) == EstimateConfirm::Ask &&
        ShowMessageDialog(kUndefinedTitle, kUndefinedText, mkQuestion) != mrYes)
        return;
    writeFields();
    accept();
}

void TfrmEstimateModify::btnCancelClick()
{
    reject();
}

void TfrmEstimateModify::btnEVLClick()
{
    if (!calculatorHook())
        return;
    Money value = ui->txtEVL->value();
    if (calculatorHook()(ui->btnEVL, value))
        ui->txtEVL->setValue(value);
}

bool ModifyCategoryEstimateInteractive(const QString &name, QWidget *parent)
{
    return ModifyCategoryEstimate(
        App().db(), App().profile, name,
        [parent](EstimateForm &form) {
            TfrmEstimateModify dialog(parent);
            dialog.setForm(form);
            const int result =
                TfrmEstimateModify::runHook() ? TfrmEstimateModify::runHook()(dialog) : dialog.exec();
            if (result != QDialog::Accepted)
                return false;
            form = dialog.form();
            return true;
        },
        [](const SupportNotice &notice) {
            ShowInfoDialog(notice.title, notice.text, notice.detail, notice.secondDetail);
        });
}
