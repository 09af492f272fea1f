#include "leasing_create.h"

#include "ui_leasing_create.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/list_completion.h"
#include "gui/credit/credit_chart.h"
#include "gui/credit/credit_messages.h"
#include "gui/pickers/pickers.h"
#include "gui/shell/shell_pictures.h"

#include <QChartView>
#include <QEvent>
#include <QVBoxLayout>

using namespace Credit;

TfrmLeasingCreate::TfrmLeasingCreate(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmLeasingCreate>())
{
    ui->setupUi(this);
    resize(640, 420);
    ui->txtStartDate->setInputMask(QStringLiteral("9999-99-99;_"));
    ui->txtStartDate->setText(DateToSQL(QDate::currentDate()));
    ui->txtName->setMaxLength(kLeasingNameWidth);
    ui->txtComment->setMaxLength(255);
    ui->txtRate->setRange(-1, 1000);
    ui->txtRate->setDecimals(2);
    ui->txtMonths->setRange(0, kLeasingMonthsMax);
    ui->txtMonths->setValue(12);
    for (const RepaymentInterval &i : RepaymentIntervals())
        ui->txtInterval->addItem(i.name);
    ui->txtInterval->setCurrentIndex(-1);
    ui->chkInstallments->setChecked(true);
    ui->chkDecreasing->setChecked(true);
    ui->tblSchedule->horizontalHeader()->setStretchLastSection(true);
    const QPixmap side = ShellPicture(QStringLiteral("LeasingCreate.bmp"));
    if (!side.isNull())
        ui->imgSide->setPixmap(side);

    m_chart = new QChartView(ui->pgChart);
    auto *chartLayout = new QVBoxLayout(ui->pgChart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(m_chart);

    for (QComboBox *c : {ui->txtLender, ui->txtCategory, ui->txtAccount})
        CompleteFromList(c, 1);
    auto changed = [this] {
        if (!m_filling)
            readFields();
    };
    for (QLineEdit *e : {ui->txtName, ui->txtComment, ui->txtAmount, ui->txtStartDate})
        connect(e, &QLineEdit::textChanged, this, changed);
    for (QComboBox *c : {ui->txtLender, ui->txtCategory, ui->txtAccount, ui->txtInterval})
        connect(c, &QComboBox::currentTextChanged, this, changed);
    connect(ui->txtRate, &QDoubleSpinBox::valueChanged, this, changed);
    connect(ui->txtMonths, &QSpinBox::valueChanged, this, changed);
    connect(ui->chkSingle, &QRadioButton::toggled, this, [this](bool single) {
        ui->lblInstallments->setVisible(!single);
        ui->chkEqual->setVisible(!single);
        ui->chkDecreasing->setVisible(!single);
        readFields();
    });
    connect(ui->chkEqual, &QRadioButton::toggled, this, changed);
    connect(ui->btnNext, &QPushButton::clicked, this, &TfrmLeasingCreate::btnNextClick);
    connect(ui->btnBack, &QPushButton::clicked, this, &TfrmLeasingCreate::btnBackClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmLeasingCreate::btnCancelClick);
    connect(ui->btnTable, &QPushButton::clicked, this, [this] { ui->stkSummary->setCurrentIndex(0); });
    connect(ui->btnChart, &QPushButton::clicked, this, [this] { ui->stkSummary->setCurrentIndex(1); });
    ConnectCreateButtons(this, ui->btnLender, ui->btnAccount, [this] { reloadLists(); });
    connect(ui->btnAmount, &QToolButton::clicked, this, [this] {
        const Money picked = PickAmount(ui->btnAmount, m_form.amount);
        ui->txtAmount->setText(picked.toDecimalText(2));
    });
    ConnectDatePick(ui->btnStartDate, ui->txtStartDate);
    const QList<QPair<QWidget *, QString>> hinted{
        {ui->txtName, QStringLiteral("name")},           {ui->txtComment, QStringLiteral("comment")},
        {ui->txtLender, QStringLiteral("lender")},       {ui->txtCategory, QStringLiteral("category")},
        {ui->txtAccount, QStringLiteral("account")},     {ui->txtAmount, QStringLiteral("amount")},
        {ui->txtRate, QStringLiteral("rate")},           {ui->txtMonths, QStringLiteral("months")},
        {ui->txtStartDate, QStringLiteral("startDate")}, {ui->txtInterval, QStringLiteral("interval")}};
    for (const auto &[widget, field] : hinted) {
        widget->setProperty("leasingHint", field);
        widget->installEventFilter(this);
    }
    reloadLists();
    goTo(1);
}

TfrmLeasingCreate::~TfrmLeasingCreate() = default;

bool TfrmLeasingCreate::Run(QWidget *parent)
{
    TfrmLeasingCreate wizard(parent);
    return wizard.exec() == QDialog::Accepted;
}

bool TfrmLeasingCreate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const QString field = watched->property("leasingHint").toString();
        if (!field.isEmpty())
            AssistantThink(LeasingFieldHint(field));
    }
    return QDialog::eventFilter(watched, event);
}

int TfrmLeasingCreate::step() const
{
    return ui->stkSteps->currentIndex() + 1;
}

void TfrmLeasingCreate::reloadLists()
{
    ShowCreditResult(m_form.loadLists(App().db(), App().profile));
    m_filling = true;
    FillCreditList(ui->txtLender, LeasingForm::names(m_form.lenders()));
    FillCreditList(ui->txtCategory, LeasingForm::names(m_form.categories()));
    FillCreditList(ui->txtAccount, LeasingForm::names(m_form.accountList()));
    m_filling = false;
    readFields();
}

void TfrmLeasingCreate::readFields()
{
    m_form.name = ui->txtName->text();
    m_form.comment = ui->txtComment->text();
    m_form.lender = ui->txtLender->currentText();
    m_form.category = ui->txtCategory->currentText();
    m_form.account = ui->txtAccount->currentText();
    m_form.single = ui->chkSingle->isChecked();
    m_form.equal = ui->chkEqual->isChecked();
    m_form.amount = ReadAmountMoney(ui->txtAmount->text()).value_or(Money());
    m_form.rate = ui->txtRate->value();
    m_form.months = ui->txtMonths->value();
    m_form.startDate = ui->txtStartDate->text();
    m_form.interval = ui->txtInterval->currentText();
    updateMarks();
}

void TfrmLeasingCreate::updateMarks()
{
    const LeasingMarks m = m_form.marks();
    ui->mrkName->setVisible(m.name);
    ui->mrkLender->setVisible(m.lender);
    ui->mrkCategory->setVisible(m.category);
    ui->mrkAccount->setVisible(m.account);
    ui->mrkAmount->setVisible(m.amount);
    ui->mrkRate->setVisible(m.rate);
    ui->mrkMonths->setVisible(m.months);
    ui->mrkStartDate->setVisible(m.startDate);
    ui->mrkInterval->setVisible(m.interval);
}

void TfrmLeasingCreate::goTo(int s)
{
    ui->stkSteps->setCurrentIndex(s - 1);
    ui->btnBack->setEnabled(s > 1);
    ui->btnNext->setText(s == 6 ? QStringLiteral("Zakończ") : QStringLiteral("Dalej >"));
}

void TfrmLeasingCreate::showSchedule()
{
    const SchedulePlan &plan = m_form.plan();
    ui->tblSchedule->setRowCount(int(plan.entries.size()));
    for (int r = 0; r < plan.entries.size(); ++r) {
        const ScheduleEntry &e = plan.entries[r];
        ui->tblSchedule->setItem(r, 0, new QTableWidgetItem(QString::number(e.number)));
        ui->tblSchedule->setItem(r, 1, new QTableWidgetItem(DateToSQL(e.date)));
        ui->tblSchedule->setItem(r, 2, new QTableWidgetItem(CurrencyToText(e.amount, m_form.currency())));
    }
    const bool decreasing = m_form.kind() == RepaymentKind::Decreasing;
    ShowTwoBars(m_chart, decreasing ? QStringLiteral("Wartość kredytu") : QStringLiteral("Kwota kredytu"),
                m_form.amount.toDouble() / 1000.0,
                decreasing ? QStringLiteral("Wartość spłaty") : QStringLiteral("Kwota spłaty"),
                plan.total.toDouble() / 1000.0);
}

void TfrmLeasingCreate::btnNextClick()
{
    readFields();
    const int s = step();
    if (s == 6) {
        m_saved = SaveLeasing(App().db(), App().profile, m_form);
        ShowCreditResult(m_saved);
        accept();
        return;
    }
    const CreditResult r = m_form.leaveStep(s);
    if (!r.ok()) {
        ShowMessageDialog(r.title, r.message, mkMessage);
        return;
    }
    if (s == 5)
        showSchedule();
    goTo(s + 1);
}

void TfrmLeasingCreate::btnBackClick()
{
    if (step() > 1)
        goTo(step() - 1);
}

void TfrmLeasingCreate::btnCancelClick()
{
    if (ShowMessageDialog(QStringLiteral("Anulowanie kredytu"),
                          QStringLiteral("Anulować wprowadzanie kredytu?"), mkQuestion) == mrYes)
        reject();
}
