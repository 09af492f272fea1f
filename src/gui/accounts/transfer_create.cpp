#include "transfer_create.h"

#include "account_create.h"
#include "account_dialog.h"

#include "core/shell/startup_routines.h"
#include "datastore/app_context.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_header_title.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace TransferRoutines;

namespace {

QPushButton *sideButton(const QString &objectName, const QString &hint, const QString &caption = QStringLiteral("…"))
{
    auto *button = new QPushButton(caption);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setFixedWidth(28); // as the side buttons of the account dialogs
    return button;
}

QString rateText(Money rate) { return rate.toDecimalText(4); }

// Keeps the remembered text when it is an entry of the new list, else leaves the box empty.
void fillList(QComboBox *box, const QStringList &entries, const QString &remembered)
{
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(int(entries.indexOf(remembered)));
}

} // namespace

TfrmTransferCreate::TfrmTransferCreate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTransferCreate"));
    setWindowTitle(QStringLiteral("Właściwości przelewu"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    QLabel *header = DialogHeaderTitle(QStringLiteral("Właściwości przelewu"));
    layout->addWidget(header);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    txtTPT = new QComboBox;
    txtTPT->setObjectName(QStringLiteral("txtTPT"));
    txtTPT->addItems(TransferForms()); // typing is ignored: only the list chooses
    txtTPT->setCurrentIndex(0);
    form->addRow(QStringLiteral("Forma przelewu:"), withButton(txtTPT, nullptr, mark(QStringLiteral("TPT"))));

    cboTSA = new QComboBox;
    cboTSA->setObjectName(QStringLiteral("cboTSA"));
    auto *btnTSA = sideButton(QStringLiteral("btnTSA"), QStringLiteral("Nowe konto"));
    form->addRow(QStringLiteral("Z rachunku:"), withButton(cboTSA, btnTSA, mark(QStringLiteral("TSA"))));
    cboTDA = new QComboBox;
    cboTDA->setObjectName(QStringLiteral("cboTDA"));
    auto *btnTDA = sideButton(QStringLiteral("btnTDA"), QStringLiteral("Nowe konto"));
    form->addRow(QStringLiteral("Na rachunek:"), withButton(cboTDA, btnTDA, mark(QStringLiteral("TDA"))));

    txtTDT = new QLineEdit;
    txtTDT->setObjectName(QStringLiteral("txtTDT"));
    txtTDT->setInputMask(QStringLiteral("0000-00-00;_"));
    auto *btnTDT = sideButton(QStringLiteral("btnTDT"), QStringLiteral("Otwórz kalendarz"));
    form->addRow(QStringLiteral("Data przelewu:"), withButton(txtTDT, btnTDT, mark(QStringLiteral("TDT"))));

    txtTVL = amountEdit(QStringLiteral("txtTVL"));
    txtTVLCurrency = new QLineEdit(QStringLiteral("PLN"));
    txtTVLCurrency->setObjectName(QStringLiteral("txtTVLCurrency"));
    txtTVLCurrency->setReadOnly(true);
    txtTVLCurrency->setToolTip(QStringLiteral("Waluta do przelania Z rachunku"));
    txtTVLCurrency->setMaximumWidth(60);
    auto *amountRow = new QWidget;
    auto *row = new QHBoxLayout(amountRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(txtTVL, 1);
    auto *btnTVL = sideButton(QStringLiteral("btnTVL"), QStringLiteral("Otwórz kalkulator"));
    row->addWidget(btnTVL);
    row->addWidget(txtTVLCurrency);
    row->addWidget(mark(QStringLiteral("TVL")));
    form->addRow(QStringLiteral("Kwota przelewu:"), amountRow);

    m_exchange = new QWidget;
    m_exchange->setObjectName(QStringLiteral("pnlExchange"));
    auto *exchange = new QFormLayout(m_exchange);
    exchange->setContentsMargins(0, 0, 0, 0);
    txtExchangeRate = amountEdit(QStringLiteral("txtExchangeRate"));
    txtExchangeRateInfo = new QLabel(QStringLiteral("brak wymiany"));
    txtExchangeRateInfo->setObjectName(QStringLiteral("txtExchangeRateInfo"));
    auto *rateRow = new QWidget;
    row = new QHBoxLayout(rateRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(txtExchangeRate, 1);
    row->addWidget(txtExchangeRateInfo);
    row->addWidget(mark(QStringLiteral("ExchangeRate")));
    exchange->addRow(QStringLiteral("Przelicznik zakupu:"), rateRow);
    txtExchangeCommissionPercent = amountEdit(QStringLiteral("txtExchangeCommissionPercent"));
    txtExchangeCommissionValue = amountEdit(QStringLiteral("txtExchangeCommissionValue"));
    auto *commissionRow = new QWidget;
    row = new QHBoxLayout(commissionRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(txtExchangeCommissionPercent, 1);
    row->addWidget(new QLabel(QStringLiteral("%,  minimum:")));
    row->addWidget(txtExchangeCommissionValue, 1);
    exchange->addRow(QStringLiteral("Prowizja zakupu:"), commissionRow);
    txtSourceValue = amountEdit(QStringLiteral("txtSourceValue"));
    txtDestinationValue = amountEdit(QStringLiteral("txtDestinationValue"));
    exchange->addRow(QStringLiteral("Kwota do pobrania z rachunku źródłowego:"), txtSourceValue);
    exchange->addRow(QStringLiteral("Kwota do uznania na rachunku docelowym:"), txtDestinationValue);
    layout->addWidget(m_exchange);
    m_exchange->hide();

    // The exchange rows continue the form above: one column of captions for both while they show.
    for (int i = 0; i < form->rowCount(); ++i)
        if (QLayoutItem *item = form->itemAt(i, QFormLayout::LabelRole); item && item->widget())
            m_captions << item->widget();
    for (int i = 0; i < exchange->rowCount(); ++i)
        if (QLayoutItem *item = exchange->itemAt(i, QFormLayout::LabelRole); item && item->widget())
            m_exchangeCaptionWidth = qMax(m_exchangeCaptionWidth, item->widget()->sizeHint().width());

    const DialogButtons buttons = AddDialogButtons(layout, QStringLiteral("Wprowadź"));
    connect(buttons.confirm, &QPushButton::clicked, this, &TfrmTransferCreate::btnConfirmClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConfirmOnEnter(this, [this] { btnConfirmClick(); });
    connect(txtTPT, &QComboBox::currentTextChanged, this, [this] {
        if (!m_updating)
            refreshLists();
    });
    connect(cboTSA, &QComboBox::currentTextChanged, this, [this] {
        if (!m_updating)
            sourceChosen();
    });
    connect(cboTDA, &QComboBox::currentTextChanged, this, [this] {
        if (!m_updating)
            destinationChosen();
    });
    for (QLineEdit *edit : {txtTVL, txtExchangeRate, txtExchangeCommissionPercent, txtExchangeCommissionValue})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!m_updating)
                recompute();
        });
    connect(txtTDT, &QLineEdit::textChanged, this, [this] { updateMarks(); });
    // The account buttons create a holder and reload the lists.
    for (QPushButton *button : {btnTSA, btnTDA})
        connect(button, &QPushButton::clicked, this, [this] {
            ShowAccountCreateInterface(this);
            refreshLists();
        });
    connect(btnTDT, &QPushButton::clicked, this, [this] {
        QDialog calendar(this);
        calendar.setObjectName(QStringLiteral("frmCalendar"));
        auto *box = new QVBoxLayout(&calendar);
        auto *widget = new QCalendarWidget(&calendar);
        widget->setObjectName(QStringLiteral("calDate"));
        widget->setFirstDayOfWeek(Qt::Monday);
        const QDate current = QDate::fromString(txtTDT->text(), QStringLiteral("yyyy-MM-dd"));
        if (current.isValid())
            widget->setSelectedDate(current);
        box->addWidget(widget);
        auto *ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &calendar);
        box->addWidget(ok);
        connect(ok, &QDialogButtonBox::accepted, &calendar, &QDialog::accept);
        connect(ok, &QDialogButtonBox::rejected, &calendar, &QDialog::reject);
        connect(widget, &QCalendarWidget::activated, &calendar, &QDialog::accept);
        if (calendar.exec() == QDialog::Accepted)
            txtTDT->setText(widget->selectedDate().toString(QStringLiteral("yyyy-MM-dd")));
    });
    connect(btnTVL, &QPushButton::clicked, this, [this] {
        if (!TAccountDialog::amountPicker())
            return;
        Money value = TAccountDialog::amountOf(txtTVL->text());
        if (TAccountDialog::amountPicker()(this, value))
            txtTVL->setText(TAccountDialog::amountText(value));
    });
    btnTVL->setEnabled(bool(TAccountDialog::amountPicker()));

    txtTVL->setText(QStringLiteral("0.00"));
    txtExchangeRate->setText(rateText(m_form.rate));
    txtExchangeCommissionPercent->setText(QStringLiteral("0"));
    txtExchangeCommissionValue->setText(QStringLiteral("0.00"));
    setDate(DefaultDocumentDate(App().intervalFirst));
    refreshLists();
}

QLabel *TfrmTransferCreate::mark(const QString &field)
{
    QLabel *label = NewRequiredMark(field);
    m_marks.insert(field, label);
    return label;
}

QLineEdit *TfrmTransferCreate::amountEdit(const QString &objectName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setMaxLength(8);
    return edit;
}

QWidget *TfrmTransferCreate::withButton(QWidget *field, QWidget *button, QLabel *mark)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    if (button)
        row->addWidget(button);
    if (mark)
        row->addWidget(mark);
    return box;
}

void TfrmTransferCreate::setDate(const QDate &date) { txtTDT->setText(date.toString(QStringLiteral("yyyy-MM-dd"))); }

void TfrmTransferCreate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    refreshLists();
}

void TfrmTransferCreate::gather()
{
    m_form.form = txtTPT->currentText();
    m_form.source = cboTSA->currentText();
    m_form.destination = cboTDA->currentText();
    m_form.date = txtTDT->text();
    m_form.amount = TAccountDialog::amountOf(txtTVL->text());
    m_form.rate = TAccountDialog::amountOf(txtExchangeRate->text());
    m_form.commissionPercent = TAccountDialog::percentOf(txtExchangeCommissionPercent->text());
    m_form.commissionMinimum = TAccountDialog::amountOf(txtExchangeCommissionValue->text());
    m_form.sourceValue = TAccountDialog::amountOf(txtSourceValue->text());
    m_form.destinationValue = TAccountDialog::amountOf(txtDestinationValue->text());
}

void TfrmTransferCreate::gatherKeepingHolders()
{
    const TransferForm holders = m_form;
    gather();
    m_form.sourceAccount = holders.sourceAccount;
    m_form.cardId = holders.cardId;
    m_form.destinationAccount = holders.destinationAccount;
    m_form.sourceCurrency = holders.sourceCurrency;
    m_form.destinationCurrency = holders.destinationCurrency;
}

void TfrmTransferCreate::refreshLists()
{
    const QString source = cboTSA->currentText();
    const QString destination = cboTDA->currentText();
    m_form.form = txtTPT->currentText();
    m_lists = TransferLists(m_form.form);
    m_updating = true;
    fillList(cboTSA, m_lists.sources, source);
    fillList(cboTDA, m_lists.destinations, destination);
    m_updating = false;
    gather();
    ChooseSource(m_form);
    ChooseDestination(m_form);
    currenciesChanged();
}

void TfrmTransferCreate::sourceChosen()
{
    gather();
    ChooseSource(m_form);
    currenciesChanged();
}

void TfrmTransferCreate::destinationChosen()
{
    gather();
    ChooseDestination(m_form);
    currenciesChanged();
}

void TfrmTransferCreate::currenciesChanged()
{
    ApplySuggestedRate(m_form);
    const bool differ = CurrenciesDiffer(m_form);
    m_updating = true;
    txtExchangeRate->setText(rateText(m_form.rate));
    if (!differ) {
        txtExchangeCommissionPercent->setText(QStringLiteral("0"));
        txtExchangeCommissionValue->setText(QStringLiteral("0.00"));
    }
    txtTVLCurrency->setText(m_form.sourceCurrency);
    txtExchangeRateInfo->setText(differ ? m_form.sourceCurrency + QStringLiteral(" na ") + m_form.destinationCurrency
                                        : QStringLiteral("brak wymiany"));
    m_updating = false;
    m_exchange->setVisible(differ);
    for (QWidget *caption : std::as_const(m_captions))
        caption->setMinimumWidth(differ ? m_exchangeCaptionWidth : 0);
    recompute();
}

void TfrmTransferCreate::recompute()
{
    gatherKeepingHolders();
    ComputeValues(m_form);
    m_updating = true;
    txtSourceValue->setText(TAccountDialog::amountText(m_form.sourceValue));
    txtDestinationValue->setText(TAccountDialog::amountText(m_form.destinationValue));
    m_updating = false;
    updateMarks();
}

void TfrmTransferCreate::updateMarks()
{
    TransferForm current = m_form;
    current.date = txtTDT->text();
    const QStringList shown = TransferMarks(current, m_lists);
    for (auto it = m_marks.begin(); it != m_marks.end(); ++it)
        it.value()->setVisible(shown.contains(it.key()));
}

void TfrmTransferCreate::btnConfirmClick()
{
    gatherKeepingHolders();
    if (!ConfirmTransfer(m_form, m_lists))
        return;
    accept();
}

bool TransferCreate(QWidget *parent, const QDateTime &started)
{
    TfrmTransferCreate dialog(parent);
    dialog.setDate(DefaultDocumentDate(App().intervalFirst));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return BookTransfer(dialog.transfer(), started).ok;
}
