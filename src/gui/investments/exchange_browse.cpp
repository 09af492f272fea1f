#include "exchange_browse.h"

#include "exchange_create.h"

#include "common/message_routines.h"
#include "datastore/app_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace QuoteRoutines;

std::function<bool(QDialog *)> &TfrmExchangeBrowse::dialogRunner()
{
    static std::function<bool(QDialog *)> runner;
    return runner;
}

TfrmExchangeBrowse::TfrmExchangeBrowse(int exchangeId, QWidget *parent)
    : QDialog(parent), m_exchangeId(exchangeId)
{
    setObjectName(QStringLiteral("TfrmExchangeBrowse"));
    setWindowTitle(QStringLiteral("Rachunek inwestycyjny"));
    resize(520, 480);
    auto *layout = new QVBoxLayout(this);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("lblHeader"));
    layout->addWidget(m_header);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lsvExchange"));
    layout->addWidget(m_list, 1);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    layout->addWidget(m_summary);
    auto *buttons = new QHBoxLayout;
    auto *buy = new QPushButton(QStringLiteral("Kup"), this);
    buy->setObjectName(QStringLiteral("btnExchangeIncome"));
    auto *sell = new QPushButton(QStringLiteral("Sprzedaj"), this);
    sell->setObjectName(QStringLiteral("btnExchangeOutcome"));
    auto *sort = new QPushButton(QStringLiteral("Sortuj"), this);
    sort->setObjectName(QStringLiteral("btnExchangeSort"));
    auto *menu = new QMenu(sort);
    QAction *byName = menu->addAction(QStringLiteral("Według symbolu"));
    byName->setObjectName(QStringLiteral("mnuExchangeSortName"));
    QAction *byQuantity = menu->addAction(QStringLiteral("Według ilości"));
    byQuantity->setObjectName(QStringLiteral("mnuExchangeSortQuantity"));
    sort->setMenu(menu);
    auto *close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(buy);
    buttons->addWidget(sell);
    buttons->addWidget(sort);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(buy, &QPushButton::clicked, this, &TfrmExchangeBrowse::btnExchangeIncomeClick);
    connect(sell, &QPushButton::clicked, this, &TfrmExchangeBrowse::btnExchangeOutcomeClick);
    connect(byName, &QAction::triggered, this, &TfrmExchangeBrowse::mnuExchangeSortNameClick);
    connect(byQuantity, &QAction::triggered, this, &TfrmExchangeBrowse::mnuExchangeSortQuantityClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    RefreshHoldings();
}

bool TfrmExchangeBrowse::RefreshHoldings()
{
    HoldingsList list = QuoteRoutines::RefreshHoldings(App().db(), App().profile, m_exchangeId, m_order);
    m_header->setText(list.header);
    if (!list.ok()) {
        ShowInfoDialog(list.failure.title, list.failure.message, list.failure.details);
        return false;
    }
    m_holdings = list;
    m_list->clear();
    for (const QString &item : list.items) {
        auto *row = new QListWidgetItem(m_list);
        row->setData(Qt::UserRole, HoldingItemName(item));
        auto *label = new QLabel(item.mid(item.indexOf(QLatin1String(":>")) + 2), m_list);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        connect(label, &QLabel::linkActivated, this, [this](const QString &link) {
            if (link == QLatin1String("stock-create"))
                btnExchangeIncomeClick();
        });
        row->setSizeHint(label->sizeHint());
        m_list->setItemWidget(row, label);
    }
    m_summary->setText(list.summary);
    return list.any();
}

QString TfrmExchangeBrowse::selectedName() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool TfrmExchangeBrowse::EnterTransaction(TransactionKind kind, const QString &name)
{
    TfrmExchangeCreate dialog(kind, name, this);
    const bool confirmed = dialogRunner() ? dialogRunner()(&dialog) : dialog.exec() == QDialog::Accepted;
    if (!confirmed)
        return false;
    TransactionRequest request = dialog.request();
    request.exchangeId = m_exchangeId;
    const TransactionOutcome outcome = QuoteRoutines::EnterTransaction(App().db(), App().profile, request);
    if (!outcome.ok()) {
        if (outcome.failure.details.isEmpty())
            ShowMessageDialog(outcome.failure.title, outcome.failure.message, mkMessage);
        else
            ShowInfoDialog(outcome.failure.title, outcome.failure.message, outcome.failure.details);
        return false;
    }
    RefreshHoldings();
    return true;
}

void TfrmExchangeBrowse::btnExchangeIncomeClick()
{
    EnterTransaction(TransactionKind::Buy, QString());
}

void TfrmExchangeBrowse::btnExchangeOutcomeClick()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        ShowMessageDialog(
            QStringLiteral("Nieprawidłowy walor"),
            QStringLiteral("Nie zaznaczono żadnego posiadanego waloru do transakcji sprzedaży."), mkMessage);
        return;
    }
    EnterTransaction(TransactionKind::Sell, name);
}

void TfrmExchangeBrowse::mnuExchangeSortNameClick()
{
    m_order = HoldingsOrder::Name;
    RefreshHoldings();
}

void TfrmExchangeBrowse::mnuExchangeSortQuantityClick()
{
    m_order = HoldingsOrder::Quantity;
    RefreshHoldings();
}
