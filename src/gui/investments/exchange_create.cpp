#include "exchange_create.h"

#include "ui_exchange_create.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "datastore/app_context.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/list_completion.h"
#include "gui/pickers/pickers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace QuoteRoutines;

TfrmExchangeCreate::TfrmExchangeCreate(TransactionKind kind, const QString &name, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmExchangeCreate>()), m_kind(kind)
{
    ui->setupUi(this);
    ui->lblSubtitle->setText(kind == TransactionKind::Buy
                                 ? QStringLiteral("Wprowadź parametry transakcji zakupu")
                                 : QStringLiteral("Wprowadź parametry transakcji sprzedaży"));
    ui->cboENM->addItems(QuoteNames(App().db(), App().profile));
    CompleteFromList(ui->cboENM, 0);
    ui->cboENM->setEditText(name);
    ui->txtEDT->setText(DateToSQL(QDate::currentDate()));
    connect(ui->cboENM, &QComboBox::editTextChanged, this, &TfrmExchangeCreate::UpdateValue);
    connect(ui->txtEQT, &QLineEdit::textChanged, this, &TfrmExchangeCreate::UpdateValue);
    connect(ui->txtEDT, &QLineEdit::textChanged, this, &TfrmExchangeCreate::UpdateValue);
    connect(ui->btnEQT, &QToolButton::clicked, this, [this] {
        const Money picked = PickAmount(ui->btnEQT, Money::fromUnits(ui->txtEQT->text().toLongLong()),
                                        Money::fromUnits(1), Money::fromUnits(kMaxQuantity));
        ui->txtEQT->setText(QString::number(picked.raw() / Money::fromUnits(1).raw()));
    });
    connect(ui->btnEDT, &QToolButton::clicked, this, [this] {
        const QDate date = PickDate(ui->txtEDT, ui->txtEDT->text());
        if (date.isValid())
            ui->txtEDT->setText(DateToSQL(date));
    });
    connect(ui->btnConfirm, &QPushButton::clicked, this, &TfrmExchangeCreate::btnConfirmClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConfirmOnEnter(this, [this] { btnConfirmClick(); });
    UpdateValue();
}

TfrmExchangeCreate::~TfrmExchangeCreate() = default;

TransactionRequest TfrmExchangeCreate::request() const
{
    TransactionRequest r;
    r.kind = m_kind;
    r.name = ui->cboENM->currentText().trimmed();
    r.quantityText = ui->txtEQT->text().trimmed();
    r.date = SQLToDate(ui->txtEDT->text());
    return r;
}

bool TfrmExchangeCreate::canConfirm() const
{
    return ui->btnConfirm->isEnabled();
}

void TfrmExchangeCreate::UpdateValue()
{
    const TransactionRequest r = request();
    bool numeric = false;
    const qint64 quantity = r.quantityText.toLongLong(&numeric);
    const auto value =
        numeric ? TransactionValue(App().db(), App().profile, r.name, quantity, r.date) : std::nullopt;
    m_valueShown = value.has_value() && !r.name.isEmpty();
    ui->txtTotal->setText(m_valueShown ? CurrencyToText(*value) : QString());
    ui->txtTotal->setVisible(m_valueShown);
    ui->lblNoQuote->setVisible(!m_valueShown);
    ui->mrkENM->setVisible(r.name.isEmpty());
    ui->mrkEQT->setVisible(!TransactionQuantity(r.quantityText));
    ui->mrkEDT->setVisible(!r.date.isValid());
    ui->btnConfirm->setEnabled(m_valueShown && r.date.isValid() &&
                               TransactionQuantity(r.quantityText).has_value());
}

void TfrmExchangeCreate::btnConfirmClick()
{
    UpdateValue();
    if (canConfirm())
        accept();
}
