#include "deposit_modify.h"

#include "ui_deposit_modify.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "datastore/app_context.h"
#include "gui/common/dialog_buttons.h"
#include "gui/credit/credit_messages.h"

using namespace Credit;

TfrmDepositModify::TfrmDepositModify(qint64 depositId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmDepositModify>()), m_id(depositId)
{
    ui->setupUi(this);
    resize(520, 360);
    CreditResult r;
    const DepositRecord deposit = FindDeposit(App().db(), App().profile, depositId, &r);
    ShowCreditResult(r);
    if (deposit.id > 0)
        ui->lblHeader->setText(QStringLiteral("Lokata %1, od dnia %2 do dnia %3")
                                   .arg(deposit.name, DateToSQL(deposit.start), DateToSQL(deposit.end)));
    connect(ui->lsvRates, &QTreeWidget::currentItemChanged, this, [this] { showEditLine(false); });
    connect(ui->lsvRates, &QTreeWidget::itemDoubleClicked, this, [this] { btnModifyClick(); });
    connect(ui->btnAdd, &QPushButton::clicked, this, &TfrmDepositModify::btnAddClick);
    connect(ui->btnModify, &QPushButton::clicked, this, &TfrmDepositModify::btnModifyClick);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmDepositModify::btnDeleteClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmDepositModify::btnOKClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    ConnectDatePick(ui->btnDate, ui->txtDate);
    // Enter confirms the editor line while it is shown, else closes.
    ConfirmOnEnter(this, [this] {
        if (editing())
            btnOKClick();
        else
            accept();
    });
    refreshList();
    showEditLine(false);
}

TfrmDepositModify::~TfrmDepositModify() = default;

void TfrmDepositModify::Run(QWidget *parent, qint64 depositId)
{
    TfrmDepositModify dialog(depositId, parent);
    dialog.exec();
}

bool TfrmDepositModify::editing() const
{
    return !ui->txtDate->isHidden();
}

int TfrmDepositModify::selectedNumber() const
{
    const int row = ui->lsvRates->indexOfTopLevelItem(ui->lsvRates->currentItem());
    return row >= 0 && row < m_rows.size() ? m_rows[row].number : 0;
}

void TfrmDepositModify::showEditLine(bool shown)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui->txtDate, ui->btnDate, ui->txtValue, ui->lblPercent, ui->btnOK})
        w->setVisible(shown);
    if (shown)
        ui->txtDate->setFocus();
}

void TfrmDepositModify::refreshList()
{
    CreditResult r;
    m_rows = LoadDepositRates(App().db(), App().profile, m_id, &r);
    ShowCreditResult(r);
    ui->lsvRates->clear();
    for (const DepositRate &d : m_rows)
        ui->lsvRates->addTopLevelItem(
            new QTreeWidgetItem({QString::number(d.number), DateToSQL(d.date), DepositRateText(d.rate)}));
}

void TfrmDepositModify::btnAddClick()
{
    m_editedNumber = 0;
    ui->txtDate->setText(DateToSQL(QDate::currentDate()));
    ui->txtValue->setText(QStringLiteral("0"));
    showEditLine(true);
}

void TfrmDepositModify::btnModifyClick()
{
    const int number = selectedNumber();
    if (const CreditResult r = DepositRateChangeable(number, int(m_rows.size())); !r.ok()) {
        ShowCreditResult(r);
        return;
    }
    const DepositRate &row = m_rows[number - 1];
    m_editedNumber = number;
    ui->txtDate->setText(DateToSQL(row.date));
    ui->txtValue->setText(QString::number(row.rate * 100.0, 'g', 12));
    showEditLine(true);
}

void TfrmDepositModify::btnOKClick()
{
    const CreditResult r = m_editedNumber > 0
                               ? ChangeDepositRate(App().db(), App().profile, m_id, m_editedNumber,
                                                   ui->txtDate->text(), ui->txtValue->text(), &m_inflow)
                               : AddDepositRate(App().db(), App().profile, m_id, ui->txtDate->text(),
                                                ui->txtValue->text(), &m_inflow);
    ShowCreditResult(r);
    // Wrong input keeps the editor open for correcting.
    if (r.code == CreditCode::Invalid)
        return;
    refreshList();
    showEditLine(false);
}

void TfrmDepositModify::btnDeleteClick()
{
    const int number = selectedNumber();
    if (const CreditResult r = DepositRateDeletable(number, int(m_rows.size())); !r.ok()) {
        ShowCreditResult(r);
        return;
    }
    if (ShowMessageDialog(QStringLiteral("Usuwanie zmiany"),
                          QStringLiteral("Usunąć zmianę z dnia %1?").arg(DateToSQL(m_rows[number - 1].date)),
                          mkQuestion) != mrYes)
        return;
    ShowCreditResult(DeleteDepositRate(App().db(), App().profile, m_id, number, &m_inflow));
    refreshList();
    showEditLine(false);
}

void TfrmDepositModify::done(int result)
{
    // Closing recomputes the inflow, changed or not; a deposit deleted meanwhile has none.
    const CreditResult r = RecomputeDeposit(App().db(), App().profile, m_id, &m_inflow);
    if (r.code != CreditCode::NotFound)
        ShowCreditResult(r);
    QDialog::done(result);
}
