#include "deposit_select.h"

#include "ui_deposit_select.h"

#include "common/list_item_routines.h"
#include "common/message_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/dialog_buttons.h"
#include "gui/credit/credit_messages.h"
#include "gui/credit/deposit_create.h"
#include "gui/credit/deposit_modify.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/shortcuts.h"

#include <QActionGroup>
#include <QMenu>

using namespace Credit;

TfrmDepositSelect::TfrmDepositSelect(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmDepositSelect>())
{
    ui->setupUi(this);
    resize(600, 420);
    m_order = ReadDepositOrder();
    const auto action = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_mnuCreate = action("mnuDepositCreate", QStringLiteral("Utwórz lokatę"));
    m_mnuModify = action("mnuDepositModify", QStringLiteral("Zmień procent"));
    m_mnuDelete = action("mnuDepositDelete", QStringLiteral("Usuń lokatę"));
    m_mnuSortName = action("mnuDepositSortName", QStringLiteral("Sortuj według nazwy"));
    m_mnuSortDate = action("mnuDepositSortDate", QStringLiteral("Sortuj według daty"));
    m_mnuSortValue = action("mnuDepositSortValue", QStringLiteral("Sortuj według wartości"));
    m_mnuClose = action("mnuDepositClose", QStringLiteral("Zamknij"));
    auto *group = new QActionGroup(this);
    for (QAction *a : {m_mnuSortName, m_mnuSortDate, m_mnuSortValue}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    for (QAction *a : {m_mnuCreate, m_mnuModify, m_mnuDelete})
        addAction(a);
    ApplyViewShortcuts(m_mnuCreate, m_mnuModify, m_mnuDelete);

    // The list's menu holds every command, the sort orders among them.
    m_popup = new QMenu(this);
    m_popup->addActions({m_mnuCreate, m_mnuModify, m_mnuDelete});
    m_popup->addSeparator();
    m_popup->addActions({m_mnuSortName, m_mnuSortDate, m_mnuSortValue});
    m_popup->addSeparator();
    m_popup->addAction(m_mnuClose);
    ui->lsvDeposit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->lsvDeposit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_popup->exec(ui->lsvDeposit->viewport()->mapToGlobal(p)); });

    connect(m_mnuCreate, &QAction::triggered, this, &TfrmDepositSelect::mnuDepositCreateClick);
    connect(m_mnuModify, &QAction::triggered, this, &TfrmDepositSelect::mnuDepositModifyClick);
    connect(m_mnuDelete, &QAction::triggered, this, &TfrmDepositSelect::mnuDepositDeleteClick);
    connect(m_mnuSortName, &QAction::triggered, this, &TfrmDepositSelect::mnuDepositSortNameClick);
    connect(m_mnuSortDate, &QAction::triggered, this, &TfrmDepositSelect::mnuDepositSortDateClick);
    connect(m_mnuSortValue, &QAction::triggered, this, &TfrmDepositSelect::mnuDepositSortValueClick);
    connect(m_mnuClose, &QAction::triggered, this, &TfrmDepositSelect::mnuDepositCloseClick);
    connect(ui->btnCreate, &QPushButton::clicked, this, &TfrmDepositSelect::mnuDepositCreateClick);
    connect(ui->btnModify, &QPushButton::clicked, this, &TfrmDepositSelect::mnuDepositModifyClick);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmDepositSelect::mnuDepositDeleteClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &TfrmDepositSelect::mnuDepositCloseClick);
    connect(ui->lsvDeposit, &QListWidget::itemDoubleClicked, this, [this] { mnuDepositModifyClick(); });
    connect(ui->lsvDeposit, &QListWidget::currentRowChanged, this, [this] { updateCommands(); });
    connect(ui->lsvDeposit, &THtmlListBox::anchorClicked, this, [this](const QString &target) {
        if (target == QLatin1String("deposit-create"))
            mnuDepositCreateClick();
    });
    ConfirmOnEnter(this, [this] { mnuDepositCloseClick(); });
    sortBy(m_order);
}

TfrmDepositSelect::~TfrmDepositSelect() = default;

bool TfrmDepositSelect::Run(QWidget *parent)
{
    TfrmDepositSelect dialog(parent);
    dialog.exec();
    return dialog.m_changed;
}

qint64 TfrmDepositSelect::selectedId() const
{
    const int row = ui->lsvDeposit->currentRow();
    return row < 0 ? -1 : ListItemID(ui->lsvDeposit->itemText(row));
}

void TfrmDepositSelect::refreshList()
{
    CreditResult r;
    const QList<DepositRecord> list = LoadDeposits(App().db(), App().profile, m_order, &r);
    ShowCreditResult(r);
    ui->lblHeader->setText(DepositListHeader(m_order));
    ui->lsvDeposit->setItems(DepositItems(list));
    updateCommands();
}

void TfrmDepositSelect::updateCommands()
{
    const bool real = selectedId() > 0;
    for (QAction *a : {m_mnuModify, m_mnuDelete})
        a->setEnabled(real);
    ui->btnModify->setEnabled(real);
    ui->btnDelete->setEnabled(real);
}

void TfrmDepositSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AssistantThink(
        QStringLiteral("Tutaj zarządzasz założonymi lokatami. Wprowadzone lokaty nie mogą zostać zmienione, "
                       "możesz jednak dodać nową lub usunąć istniejącą lokatę."));
}

void TfrmDepositSelect::done(int result)
{
    WriteDepositOrder(m_order);
    QDialog::done(result);
}

void TfrmDepositSelect::mnuDepositCreateClick()
{
    const bool finished = createOpener ? createOpener(this) : TfrmDepositCreate::Run(this);
    if (finished) {
        m_changed = true;
        refreshList();
    }
}

void TfrmDepositSelect::mnuDepositModifyClick()
{
    const qint64 id = selectedId();
    if (id <= 0) {
        ShowMessageDialog(QStringLiteral("Zmiana lokaty"),
                          QStringLiteral("Nie zaznaczono lokaty do zmienienia"), mkMessage);
        return;
    }
    CreditResult r;
    if (FindDeposit(App().db(), App().profile, id, &r).id <= 0) {
        ShowCreditResult(r);
        refreshList();
        return;
    }
    m_changed = true;
    if (modifyOpener)
        modifyOpener(this, id);
    else
        TfrmDepositModify::Run(this, id);
}

void TfrmDepositSelect::mnuDepositDeleteClick()
{
    const qint64 id = selectedId();
    const QString title = QStringLiteral("Usuwanie lokaty");
    if (id <= 0) {
        ShowMessageDialog(title, QStringLiteral("Nie zaznaczono lokaty do usunięcia"), mkMessage);
        return;
    }
    if (ShowMessageDialog(
            title,
            QStringLiteral("Czy chcesz usunąć zaznaczoną lokatę?\r\n\r\nLokata zostanie usunięta "
                           "wraz ze wszystkimi powiązanymi płatnościami."),
            mkQuestion) != mrYes)
        return;
    const CreditResult r = DeleteDeposit(App().db(), App().profile, id);
    // One deleted meanwhile is simply no longer listed.
    if (r.code != CreditCode::NotFound)
        ShowCreditResult(r);
    m_changed = true;
    refreshList();
}

void TfrmDepositSelect::sortBy(DepositOrder order)
{
    m_order = order;
    (order == DepositOrder::Name   ? m_mnuSortName
     : order == DepositOrder::Date ? m_mnuSortDate
                                   : m_mnuSortValue)
        ->setChecked(true);
    refreshList();
}

void TfrmDepositSelect::mnuDepositSortNameClick()
{
    sortBy(DepositOrder::Name);
}

void TfrmDepositSelect::mnuDepositSortDateClick()
{
    sortBy(DepositOrder::Date);
}

void TfrmDepositSelect::mnuDepositSortValueClick()
{
    sortBy(DepositOrder::Value);
}

void TfrmDepositSelect::mnuDepositCloseClick()
{
    accept();
}
