#include "deposit_create.h"

#include "ui_deposit_create.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/message_routines.h"
#include "datastore/app_context.h"
#include "gui/common/list_completion.h"
#include "gui/common/required_mark.h"
#include "gui/credit/credit_chart.h"
#include "gui/credit/credit_messages.h"
#include "gui/pickers/pickers.h"

#include <QChartView>
#include <QVBoxLayout>

using namespace Credit;

TfrmDepositCreate::TfrmDepositCreate(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmDepositCreate>())
{
    ui->setupUi(this);
    resize(560, 360);
    ui->txtName->setMaxLength(kDepositNameWidth);
    ui->txtComment->setMaxLength(255);
    ui->txtStartDate->setText(DateToSQL(QDate::currentDate()));
    // The fields accept what the marks are to refuse: 0 %, 0 or 121 months.
    ui->txtMonths->setValue(12);

    const auto mark = [this](QGridLayout *layout, int row, const char *name) {
        QLabel *m = RequiredMark(QString::fromLatin1(name), this);
        layout->addWidget(m, row, 3);
        // The fields keep their width when the mark hides.
        layout->setColumnMinimumWidth(3, m->sizeHint().width());
        return m;
    };
    m_mrkName = mark(ui->laySteps2, 1, "mrkName");
    m_mrkContact = mark(ui->laySteps2, 3, "mrkContact");
    m_mrkCategory = mark(ui->laySteps2, 4, "mrkCategory");
    m_mrkAccount = mark(ui->laySteps2, 5, "mrkAccount");
    m_mrkValue = mark(ui->laySteps3, 1, "mrkValue");
    m_mrkRate = mark(ui->laySteps3, 2, "mrkRate");
    m_mrkStartDate = mark(ui->laySteps4, 1, "mrkStartDate");
    m_mrkMonths = mark(ui->laySteps4, 2, "mrkMonths");

    m_chart = new QChartView(ui->pgChart);
    m_chart->setObjectName(QStringLiteral("chtSummary"));
    auto *chartLayout = new QVBoxLayout(ui->pgChart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(m_chart);

    for (QComboBox *c : {ui->txtContact, ui->txtCategory, ui->txtAccount})
        CompleteFromList(c, 1);
    auto changed = [this] {
        if (!m_filling)
            readFields();
    };
    for (QLineEdit *e : {ui->txtName, ui->txtComment, ui->txtValue, ui->txtStartDate})
        connect(e, &QLineEdit::textChanged, this, changed);
    for (QComboBox *c : {ui->txtContact, ui->txtCategory, ui->txtAccount})
        connect(c, &QComboBox::currentTextChanged, this, changed);
    connect(ui->txtRate, &QDoubleSpinBox::valueChanged, this, changed);
    connect(ui->txtMonths, &QSpinBox::valueChanged, this, changed);
    connect(ui->btnNext, &QPushButton::clicked, this, &TfrmDepositCreate::btnNextClick);
    connect(ui->btnBack, &QPushButton::clicked, this, &TfrmDepositCreate::btnBackClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmDepositCreate::reject);
    ConnectCreateButtons(this, ui->btnContact, ui->btnAccount, [this] { reloadLists(); });
    connect(ui->btnValue, &QToolButton::clicked, this,
            [this] { ui->txtValue->setText(PickAmount(ui->btnValue, m_form.principal).toDecimalText(2)); });
    ConnectDatePick(ui->btnStartDate, ui->txtStartDate);
    reloadLists();
    goTo(1);
}

TfrmDepositCreate::~TfrmDepositCreate() = default;

bool TfrmDepositCreate::Run(QWidget *parent)
{
    TfrmDepositCreate wizard(parent);
    return wizard.exec() == QDialog::Accepted;
}

int TfrmDepositCreate::step() const
{
    return ui->stkSteps->currentIndex() + 1;
}

void TfrmDepositCreate::reloadLists()
{
    ShowCreditResult(m_form.loadLists(App().db(), App().profile));
    m_filling = true;
    FillCreditList(ui->txtContact, LeasingForm::names(m_form.contacts()));
    FillCreditList(ui->txtCategory, LeasingForm::names(m_form.categories()));
    FillCreditList(ui->txtAccount, LeasingForm::names(m_form.accounts()));
    m_filling = false;
    readFields();
}

void TfrmDepositCreate::readFields()
{
    m_form.name = ui->txtName->text();
    m_form.comment = ui->txtComment->text();
    m_form.contact = ui->txtContact->currentText();
    m_form.category = ui->txtCategory->currentText();
    m_form.account = ui->txtAccount->currentText();
    m_form.principal = ReadAmountMoney(ui->txtValue->text()).value_or(Money());
    m_form.rate = ui->txtRate->value();
    m_form.startDate = ui->txtStartDate->text();
    m_form.months = ui->txtMonths->value();
    updateMarks();
}

void TfrmDepositCreate::updateMarks()
{
    const DepositMarks m = m_form.marks();
    m_mrkName->setVisible(m.name);
    m_mrkContact->setVisible(m.contact);
    m_mrkCategory->setVisible(m.category);
    m_mrkAccount->setVisible(m.account);
    m_mrkValue->setVisible(m.principal);
    m_mrkRate->setVisible(m.rate);
    m_mrkStartDate->setVisible(m.startDate);
    m_mrkMonths->setVisible(m.months);
}

void TfrmDepositCreate::goTo(int s)
{
    ui->stkSteps->setCurrentIndex(s - 1);
    ui->btnBack->setEnabled(s > 1);
    ui->btnNext->setText(s == 5 ? QStringLiteral("Zakończ") : QStringLiteral("Dalej >"));
}

void TfrmDepositCreate::showSummary()
{
    const DepositPlan &plan = m_form.plan();
    ShowTwoBars(m_chart, QStringLiteral("Wartość lokaty"), m_form.principal.toDouble() / 1000.0,
                QStringLiteral("Wartość wpływu"), plan.inflow.toDouble() / 1000.0);
    const Choice *account = FindEntry(m_form.accounts(), m_form.account);
    const QString currency = account ? account->currency : QString();
    ui->lblSummary->setText(QStringLiteral("Zakończenie lokaty: %1\nWartość wpływu: %2")
                                .arg(DateToSQL(plan.end), CurrencyToText(plan.inflow, currency)));
}

void TfrmDepositCreate::btnNextClick()
{
    readFields();
    const int s = step();
    if (s == 5) {
        m_saved = {};
        const CreditResult r = SaveDeposit(App().db(), App().profile, m_form, &m_saved);
        ShowCreditResult(r);
        if (r.ok()) {
            accept();
        } else if (r.code == CreditCode::Invalid) {
            // A name no longer in its list: back to the step that chooses it, the lists read again.
            reloadLists();
            goTo(2);
        }
        return;
    }
    const CreditResult r = m_form.leaveStep(s);
    if (!r.ok()) {
        ShowCreditResult(r);
        return;
    }
    if (s == 4)
        showSummary();
    goTo(s + 1);
}

void TfrmDepositCreate::btnBackClick()
{
    if (step() > 1)
        goTo(step() - 1);
}

void TfrmDepositCreate::reject()
{
    if (ShowMessageDialog(QStringLiteral("Anulowanie lokaty"),
                          QStringLiteral("Anulować wprowadzanie lokaty?"), mkQuestion) == mrYes)
        QDialog::reject();
}
