#include "leasing_select.h"

#include "ui_leasing_select.h"

#include "common/list_item_routines.h"
#include "common/message_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/dialog_buttons.h"
#include "gui/credit/credit_messages.h"
#include "gui/credit/leasing_create.h"
#include "gui/credit/leasing_modify.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/shortcuts.h"

#include <QActionGroup>
#include <QMenu>

using namespace Credit;

TfrmLeasingSelect::TfrmLeasingSelect(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmLeasingSelect>())
{
    ui->setupUi(this);
    resize(560, 420);
    m_byName = ReadLeasingOrderByName();
    m_mnuCreate = new QAction(QStringLiteral("Utwórz kredyt"), this);
    m_mnuCreate->setObjectName(QStringLiteral("mnuLeasingCreate"));
    m_mnuModify = new QAction(QStringLiteral("Zmień spłaty"), this);
    m_mnuModify->setObjectName(QStringLiteral("mnuLeasingModify"));
    m_mnuDelete = new QAction(QStringLiteral("Usuń kredyt"), this);
    m_mnuDelete->setObjectName(QStringLiteral("mnuLeasingDelete"));
    m_mnuSortName = new QAction(QStringLiteral("Sortuj według nazwy"), this);
    m_mnuSortName->setObjectName(QStringLiteral("mnuLeasingSortName"));
    m_mnuSortDate = new QAction(QStringLiteral("Sortuj według daty"), this);
    m_mnuSortDate->setObjectName(QStringLiteral("mnuLeasingSortDate"));
    m_mnuClose = new QAction(QStringLiteral("Zamknij"), this);
    m_mnuClose->setObjectName(QStringLiteral("mnuLeasingClose"));
    auto *order = new QActionGroup(this);
    for (QAction *a : {m_mnuSortName, m_mnuSortDate}) {
        a->setCheckable(true);
        order->addAction(a);
    }
    (m_byName ? m_mnuSortName : m_mnuSortDate)->setChecked(true);
    for (QAction *a : {m_mnuCreate, m_mnuModify, m_mnuDelete})
        addAction(a);
    ApplyViewShortcuts(m_mnuCreate, m_mnuModify, m_mnuDelete);

    m_popup = new QMenu(this);
    m_popup->addAction(QStringLiteral("Utwórz"), this, &TfrmLeasingSelect::mnuLeasingCreateClick);
    m_popup->addAction(QStringLiteral("Otwórz"), this, &TfrmLeasingSelect::mnuLeasingModifyClick);
    m_popup->addAction(QStringLiteral("Usuń"), this, &TfrmLeasingSelect::mnuLeasingDeleteClick);
    m_popup->addSeparator();
    m_popup->addAction(m_mnuSortName);
    m_popup->addAction(m_mnuSortDate);
    ui->lsvLeasing->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->lsvLeasing, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_popup->exec(ui->lsvLeasing->viewport()->mapToGlobal(p)); });

    connect(m_mnuCreate, &QAction::triggered, this, &TfrmLeasingSelect::mnuLeasingCreateClick);
    connect(m_mnuModify, &QAction::triggered, this, &TfrmLeasingSelect::mnuLeasingModifyClick);
    connect(m_mnuDelete, &QAction::triggered, this, &TfrmLeasingSelect::mnuLeasingDeleteClick);
    connect(m_mnuSortName, &QAction::triggered, this, &TfrmLeasingSelect::mnuLeasingSortNameClick);
    connect(m_mnuSortDate, &QAction::triggered, this, &TfrmLeasingSelect::mnuLeasingSortDateClick);
    connect(m_mnuClose, &QAction::triggered, this, &TfrmLeasingSelect::mnuLeasingCloseClick);
    connect(ui->btnCreate, &QPushButton::clicked, this, &TfrmLeasingSelect::mnuLeasingCreateClick);
    connect(ui->btnModify, &QPushButton::clicked, this, &TfrmLeasingSelect::mnuLeasingModifyClick);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfrmLeasingSelect::mnuLeasingDeleteClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &TfrmLeasingSelect::mnuLeasingCloseClick);
    connect(ui->lsvLeasing, &QListWidget::itemDoubleClicked, this, [this] { mnuLeasingModifyClick(); });
    connect(ui->lsvLeasing, &QListWidget::currentRowChanged, this, [this] {
        updateCommands();
        if (selectedId() > 0)
            if (TfrmDefaultInterface *w = MainWindow())
                w->PlayNavigationSound(QStringLiteral("Select"));
    });
    connect(ui->lsvLeasing, &THtmlListBox::anchorClicked, this, [this](const QString &target) {
        if (target == QLatin1String("leasing-create"))
            mnuLeasingCreateClick();
    });
    ConfirmOnEnter(this, [this] { mnuLeasingCloseClick(); });
    refreshList();
}

TfrmLeasingSelect::~TfrmLeasingSelect() = default;

bool TfrmLeasingSelect::Run(QWidget *parent)
{
    TfrmLeasingSelect dialog(parent);
    dialog.exec();
    return dialog.m_changed;
}

int TfrmLeasingSelect::selectedId() const
{
    const int row = ui->lsvLeasing->currentRow();
    return row < 0 ? -1 : ListItemID(ui->lsvLeasing->itemText(row));
}

void TfrmLeasingSelect::refreshList()
{
    CreditResult r;
    const QList<LeasingRecord> list = LoadLeasings(App().db(), App().profile, m_byName, &r);
    if (!r.ok())
        ShowCreditResult(r);
    ui->lsvLeasing->setItems(LeasingItems(list));
    updateCommands();
}

void TfrmLeasingSelect::updateCommands()
{
    const bool real = selectedId() > 0;
    for (QAction *a : {m_mnuModify, m_mnuDelete})
        a->setEnabled(real);
    ui->btnModify->setEnabled(real);
    ui->btnDelete->setEnabled(real);
}

void TfrmLeasingSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AssistantThink(
        QStringLiteral("Tutaj zarządzasz zaciągniętymi kredytami. Wprowadzone kredyty nie mogą zostać "
                       "zmienione, możesz jednak dodać nowy lub usunąć istniejący kredyt."));
}

void TfrmLeasingSelect::done(int result)
{
    WriteLeasingOrder(m_byName);
    AssistantAnimate(QStringLiteral("Blink"));
    QDialog::done(result);
}

void TfrmLeasingSelect::mnuLeasingCreateClick()
{
    const bool finished = createOpener ? createOpener(this) : TfrmLeasingCreate::Run(this);
    if (finished) {
        m_changed = true;
        refreshList();
    }
}

void TfrmLeasingSelect::mnuLeasingModifyClick()
{
    const int id = selectedId();
    if (id <= 0) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowe zaznaczenie"),
                          QStringLiteral("Nie zaznaczono kredytu do zmienienia."), mkMessage);
        return;
    }
    CreditResult r;
    QString name;
    for (const LeasingRecord &l : LoadLeasings(App().db(), App().profile, m_byName, &r))
        if (l.id == id)
            name = l.name;
    if (name.isEmpty())
        return;
    m_changed = true;
    if (modifyOpener)
        modifyOpener(this, name);
    else
        TfrmLeasingModify::Run(this, name);
}

void TfrmLeasingSelect::mnuLeasingDeleteClick()
{
    const int id = selectedId();
    const QString title = QStringLiteral("Usuwanie kredytu");
    if (id <= 0) {
        ShowMessageDialog(title, QStringLiteral("Nie zaznaczono kredytu do usunięcia."), mkMessage);
        return;
    }
    if (ShowMessageDialog(
            title,
            QStringLiteral("Czy chcesz usunąć zaznaczony kredyt?\r\n\r\nUsunięcie wybranego kredytu "
                           "spowoduje usunięcie wszystkich płatności powiązanych z usuwanym kredytem."),
            mkQuestion) != mrYes)
        return;
    const CreditResult r = DeleteLeasing(App().db(), App().profile, id);
    if (r.code != CreditCode::NotFound)
        ShowCreditResult(r);
    m_changed = true;
    refreshList();
}

void TfrmLeasingSelect::mnuLeasingSortNameClick()
{
    m_byName = true;
    m_mnuSortName->setChecked(true);
    refreshList();
}

void TfrmLeasingSelect::mnuLeasingSortDateClick()
{
    m_byName = false;
    m_mnuSortDate->setChecked(true);
    refreshList();
}

void TfrmLeasingSelect::mnuLeasingCloseClick()
{
    accept();
}
