#include "currency_select.h"
#include "gui/common/list_completion.h"

#include "gui/investments/aggregate_currency.h"

#include "common/currency_routines.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ExchangeRoutines;

namespace {

QLabel *link(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(name, text), parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

QString moneyField(const Money &m)
{
    return m.toDecimalText(2).replace(u'.', u',');
}

} // namespace

TfrmCurrencySelect::TfrmCurrencySelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmCurrencySelect"));
    setWindowTitle(QStringLiteral("Kartoteka walut"));
    auto *layout = new QVBoxLayout(this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lsvCurrency"));
    m_list->setHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Kupno"), QStringLiteral("Sprzedaż")});
    m_list->setRootIsDecorated(false);
    // All three columns in view: the name takes the room left by the two rates.
    m_list->setMinimumSize(380, 200);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_list->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    m_list->header()->resizeSection(1, 110);
    m_list->header()->resizeSection(2, 110);
    m_list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_list->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_list);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popCurrency"));
    m_update = m_popup->addAction(QStringLiteral("Aktualizuj kursy"));
    m_update->setObjectName(QStringLiteral("Aktualizujkursy1"));
    connect(m_update, &QAction::triggered, this, &TfrmCurrencySelect::Aktualizujkursy1Click);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->popup(m_list->viewport()->mapToGlobal(pos)); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { lblModifyClick(); });

    m_links = new QWidget(this);
    m_links->setObjectName(QStringLiteral("pnlLinks"));
    auto *links = new QHBoxLayout(m_links);
    QLabel *create = link(QStringLiteral("lblCreate"), QStringLiteral("Dodaj kurs"), m_links);
    QLabel *modify = link(QStringLiteral("lblModify"), QStringLiteral("Zmień kurs"), m_links);
    QLabel *remove = link(QStringLiteral("lblDelete"), QStringLiteral("Usuń kurs"), m_links);
    links->addWidget(create);
    links->addWidget(modify);
    links->addWidget(remove);
    links->addStretch();
    connect(create, &QLabel::linkActivated, this, &TfrmCurrencySelect::lblCreateClick);
    connect(modify, &QLabel::linkActivated, this, &TfrmCurrencySelect::lblModifyClick);
    connect(remove, &QLabel::linkActivated, this, &TfrmCurrencySelect::lblDeleteClick);
    layout->addWidget(m_links);

    m_edit = new QGroupBox(QStringLiteral("Modyfikacja tabeli walut"), this);
    m_edit->setObjectName(QStringLiteral("pnlModify"));
    auto *grid = new QGridLayout(m_edit);
    m_symbol = new QComboBox(m_edit);
    m_symbol->setObjectName(QStringLiteral("txtCNM"));
    m_symbol->setEditable(true);
    CompleteFromList(m_symbol);
    m_buy = new QLineEdit(QStringLiteral("0,00"), m_edit);
    m_buy->setObjectName(QStringLiteral("txtCBV"));
    m_sell = new QLineEdit(QStringLiteral("0,00"), m_edit);
    m_sell->setObjectName(QStringLiteral("txtCSV"));
    grid->addWidget(new QLabel(QStringLiteral("Nazwa:"), m_edit), 0, 0);
    grid->addWidget(m_symbol, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kupno:"), m_edit), 1, 0);
    grid->addWidget(m_buy, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("PLN"), m_edit), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sprzedaż:"), m_edit), 2, 0);
    grid->addWidget(m_sell, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("PLN"), m_edit), 2, 2);
    m_ok = new QPushButton(QStringLiteral("OK"), m_edit);
    m_ok->setObjectName(QStringLiteral("ToolbarButton971"));
    grid->addWidget(m_ok, 3, 1, 1, 2, Qt::AlignRight);
    connect(m_ok, &QPushButton::clicked, this, &TfrmCurrencySelect::ToolbarButton971Click);
    layout->addWidget(m_edit);

    m_close = new QPushButton(QStringLiteral("Zamknij"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    connect(m_close, &QPushButton::clicked, this, &TfrmCurrencySelect::btnCloseClick);
    layout->addWidget(m_close, 0, Qt::AlignRight);

    m_symbol->addItems(LoadCurrencySymbols());
    showEditPanel(false);
    reloadList();
}

void TfrmCurrencySelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    reloadList();
}

void TfrmCurrencySelect::showEditPanel(bool on)
{
    m_edit->setVisible(on);
    m_links->setVisible(!on);
    // Enter confirms the panel while it is open and closes the window otherwise.
    m_ok->setDefault(on);
    m_close->setDefault(!on);
}

void TfrmCurrencySelect::reloadList()
{
    const QString keep = selectedSymbol();
    m_register.reload();
    m_list->clear();
    for (const CurrencyRate &rate : m_register.rates()) {
        auto *item = new QTreeWidgetItem(m_list, CurrencyRegister::rowTexts(rate));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        if (rate.symbol == keep)
            m_list->setCurrentItem(item);
    }
}

QString TfrmCurrencySelect::selectedSymbol() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
}

void TfrmCurrencySelect::lblCreateClick()
{
    m_register.beginCreate();
    m_symbol->setCurrentText(QString());
    m_buy->setText(QStringLiteral("0,00"));
    m_sell->setText(QStringLiteral("0,00"));
    showEditPanel(true);
    m_symbol->setFocus();
}

void TfrmCurrencySelect::lblModifyClick()
{
    if (!m_register.beginChange(selectedSymbol()))
        return;
    m_symbol->setCurrentText(m_register.symbol());
    m_buy->setText(moneyField(m_register.buy()));
    m_sell->setText(moneyField(m_register.sell()));
    showEditPanel(true);
    m_buy->setFocus();
}

void TfrmCurrencySelect::lblDeleteClick()
{
    if (m_register.remove(selectedSymbol()))
        reloadList();
}

void TfrmCurrencySelect::ToolbarButton971Click()
{
    if (!m_register.confirm(m_symbol->currentText(), m_buy->text(), m_sell->text()))
        return;
    showEditPanel(false);
    reloadList();
}

void TfrmCurrencySelect::Aktualizujkursy1Click()
{
    HttpClient client(m_http ? *m_http : LoadHttpSettings());
    TfrmAggregateCurrency progress(this);
    progress.setClient(&client);
    progress.show();
    RefreshCURContents(client, QDate::currentDate(),
                       [&progress](int line, int count) { progress.setLineProgress(line, count); });
    progress.close();
    reloadList();
}

void TfrmCurrencySelect::btnCloseClick() { accept(); }
