#include "leasing_modify.h"

#include "ui_leasing_modify.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "datastore/app_context.h"
#include "gui/common/dialog_buttons.h"
#include "gui/credit/credit_messages.h"
#include "gui/pickers/pickers.h"

#include <QKeyEvent>

using namespace Credit;

TfrmLeasingModify::TfrmLeasingModify(const QString &leasingName, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmLeasingModify>()), m_name(leasingName)
{
    ui->setupUi(this);
    resize(480, 420);
    ui->txtDate->setInputMask(QStringLiteral("9999-99-99;_"));
    connect(ui->lsvRepayments, &QTreeWidget::currentItemChanged, this, [this] { lsvRepaymentsClick(); });
    connect(ui->lsvRepayments, &QTreeWidget::itemDoubleClicked, this, [this] { lsvRepaymentsDblClick(); });
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmLeasingModify::btnOKClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    ConnectDatePick(ui->btnDate, ui->txtDate);
    connect(ui->btnValue, &QToolButton::clicked, this, [this] {
        const Money v = ReadAmountMoney(ui->txtValue->text()).value_or(Money());
        ui->txtValue->setText(PickAmount(ui->btnValue, v).toDecimalText(2));
    });
    // Enter confirms the edit line while it is shown, else closes.
    ConfirmOnEnter(this, [this] {
        if (editing())
            btnOKClick();
        else
            accept();
    });
    refreshList();
    showEditLine(false);
}

TfrmLeasingModify::~TfrmLeasingModify() = default;

void TfrmLeasingModify::Run(QWidget *parent, const QString &leasingName)
{
    TfrmLeasingModify dialog(leasingName, parent);
    dialog.exec();
}

bool TfrmLeasingModify::editing() const
{
    return !ui->txtDate->isHidden();
}

void TfrmLeasingModify::showEditLine(bool shown)
{
    ui->lblHint->setVisible(!shown);
    for (QWidget *w : {static_cast<QWidget *>(ui->txtDate), static_cast<QWidget *>(ui->btnDate),
                       static_cast<QWidget *>(ui->txtValue), static_cast<QWidget *>(ui->btnValue),
                       static_cast<QWidget *>(ui->btnOK)})
        w->setVisible(shown);
}

void TfrmLeasingModify::refreshList()
{
    CreditResult r;
    m_rows = LoadRepayments(App().db(), App().profile, m_name, &r);
    ShowCreditResult(r);
    ui->lsvRepayments->clear();
    for (const Repayment &p : m_rows)
        ui->lsvRepayments->addTopLevelItem(
            new QTreeWidgetItem({QString::number(p.number), DateToSQL(p.date), RepaymentValueText(p)}));
}

void TfrmLeasingModify::lsvRepaymentsClick()
{
    const int row = ui->lsvRepayments->indexOfTopLevelItem(ui->lsvRepayments->currentItem());
    if (row >= 0 && row < m_rows.size()) {
        ui->txtDate->setText(DateToSQL(m_rows[row].date));
        ui->txtValue->setText(m_rows[row].value.toDecimalText(2));
    }
    showEditLine(false);
}

void TfrmLeasingModify::lsvRepaymentsDblClick()
{
    if (ui->lsvRepayments->currentItem())
        showEditLine(true);
}

void TfrmLeasingModify::btnOKClick()
{
    const int row = ui->lsvRepayments->indexOfTopLevelItem(ui->lsvRepayments->currentItem());
    if (row < 0 || row >= m_rows.size())
        return;
    Repayment changed;
    const CreditResult r = ChangeRepayment(App().db(), App().profile, m_name, m_rows[row].date,
                                           ui->txtDate->text(), ui->txtValue->text(), &changed);
    if (!r.ok()) {
        ShowCreditResult(r);
        if (r.code == CreditCode::Invalid)
            return;
    }
    refreshList();
    showEditLine(false);
}
