#include "schedule_select.h"

#include "core/planning/schedule_form.h"
#include "core/shell/shell_seams.h"
#include "datastore/settings_file.h"
#include "gui/planning/html_list_box.h"
#include "gui/planning/schedule_create.h"
#include "gui/planning/schedule_dialog_hooks.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QKeySequence Shortcut(const QString &key, const QString &def)
{
    const QKeySequence seq(ReadSetting(QStringLiteral("Keyboard"), key, def));
    return seq.isEmpty() ? QKeySequence(def) : seq;
}

QAction *MakeAction(QObject *parent, const char *name, const QString &text)
{
    auto *a = new QAction(text, parent);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

TfrmScheduleSelect::TfrmScheduleSelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmScheduleSelect"));
    setWindowTitle(QStringLiteral("Płatności powtarzane"));
    setModal(true);
    resize(480, 420);

    m_mnuCreate = MakeAction(this, "mnuCreate", QStringLiteral("Utwórz płatność"));
    m_mnuModify = MakeAction(this, "mnuModify", QStringLiteral("Zmień płatność"));
    m_mnuDelete = MakeAction(this, "mnuDelete", QStringLiteral("Usuń płatność"));
    m_mnuClose = MakeAction(this, "mnuDocumentClose", QStringLiteral("Zamknij"));
    m_popCreate = MakeAction(this, "popCreate", QStringLiteral("Utwórz płatność"));
    m_popModify = MakeAction(this, "popModify", QStringLiteral("Zmień płatność"));
    m_popDelete = MakeAction(this, "popDelete", QStringLiteral("Usuń płatność"));
    m_popOrderByName = MakeAction(this, "popOrderByName", QStringLiteral("Sortuj według nazwy"));
    m_popOrderByValue = MakeAction(this, "popOrderByValue", QStringLiteral("Sortuj według wartości"));
    auto *orderGroup = new QActionGroup(this);
    for (QAction *a : {m_popOrderByName, m_popOrderByValue}) {
        a->setCheckable(true);
        orderGroup->addAction(a);
    }
    m_popOrderByName->setChecked(true);

    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("mnuMain"));
    QMenu *menu = menuBar->addMenu(QStringLiteral("&Płatność"));
    menu->setObjectName(QStringLiteral("mnuSchedule"));
    menu->addActions({m_mnuCreate, m_mnuModify, m_mnuDelete});
    menu->addSeparator();
    menu->addActions({m_popOrderByName, m_popOrderByValue});
    menu->addSeparator();
    menu->addAction(m_mnuClose);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popSchedule"));
    m_popup->addActions({m_popCreate, m_popModify, m_popDelete});
    m_popup->addSeparator();
    m_popup->addActions({m_popOrderByName, m_popOrderByValue});

    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);

    m_list = new THtmlListBox(this);
    m_list->setObjectName(QStringLiteral("lsvSchedule"));
    m_list->setImages({style()->standardIcon(QStyle::SP_BrowserReload).pixmap(16, 16)});
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    m_btnCreate = new QPushButton(QStringLiteral("Utwórz płatność"), this);
    m_btnCreate->setObjectName(QStringLiteral("btnCreate"));
    m_btnModify = new QPushButton(QStringLiteral("Zmień płatność"), this);
    m_btnModify->setObjectName(QStringLiteral("btnModify"));
    m_btnDelete = new QPushButton(QStringLiteral("Usuń płatność"), this);
    m_btnDelete->setObjectName(QStringLiteral("btnDelete"));
    // Enter closes the register; no button takes it.
    for (QPushButton *b : {m_btnCreate, m_btnModify, m_btnDelete}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnCreate);
    buttons->addWidget(m_btnModify);
    buttons->addWidget(m_btnDelete);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_btnCreate, &QPushButton::clicked, this, &TfrmScheduleSelect::btnCreateClick);
    connect(m_btnModify, &QPushButton::clicked, this, &TfrmScheduleSelect::btnModifyClick);
    connect(m_btnDelete, &QPushButton::clicked, this, &TfrmScheduleSelect::btnDeleteClick);
    for (QAction *a : {m_mnuCreate, m_popCreate})
        connect(a, &QAction::triggered, this, &TfrmScheduleSelect::btnCreateClick);
    for (QAction *a : {m_mnuModify, m_popModify})
        connect(a, &QAction::triggered, this, &TfrmScheduleSelect::btnModifyClick);
    for (QAction *a : {m_mnuDelete, m_popDelete})
        connect(a, &QAction::triggered, this, &TfrmScheduleSelect::btnDeleteClick);
    connect(m_popOrderByName, &QAction::triggered, this, &TfrmScheduleSelect::popOrderByName_Click);
    connect(m_popOrderByValue, &QAction::triggered, this, &TfrmScheduleSelect::popOrderByValue_Click);
    connect(m_mnuClose, &QAction::triggered, this, &TfrmScheduleSelect::mnuDocumentCloseClick);
    connect(m_list, &QListWidget::itemClicked, this, &TfrmScheduleSelect::lsvScheduleClick);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { updateCommands(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_list->anchorAt(m_list->viewport()->mapFromGlobal(QCursor::pos())).isEmpty())
            btnModifyClick();
    });
    connect(m_list, &THtmlListBox::anchorClicked, this, &TfrmScheduleSelect::lsvScheduleAnchorClick);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->popup(m_list->viewport()->mapToGlobal(pos)); });

    m_changeOpener = [](QWidget *parent, const ScheduleRecord &record) -> std::optional<ScheduleRecord> {
        TfrmScheduleCreate dialog(parent);
        dialog.prepareChange(record);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.form().record();
    };
    m_createOpener = [](QWidget *parent) { return CreateSchedule(parent); };

    applyShortcuts();
    // The sort keys are read when the register is created.
    m_register.loadOrder();
    (m_register.order() == ScheduleOrder::Value ? m_popOrderByValue : m_popOrderByName)->setChecked(true);
    refreshList();
}

TfrmScheduleSelect::~TfrmScheduleSelect() = default;

bool TfrmScheduleSelect::Run(QWidget *parent)
{
    TfrmScheduleSelect window(parent);
    window.exec();
    return window.changed();
}

void TfrmScheduleSelect::setOpeners(ChangeOpener change, CreateOpener create)
{
    if (change)
        m_changeOpener = std::move(change);
    if (create)
        m_createOpener = std::move(create);
}

void TfrmScheduleSelect::applyShortcuts()
{
    const QKeySequence create = Shortcut(QStringLiteral("prgmShortcutCreate"), QStringLiteral("Ctrl+N"));
    const QKeySequence modify = Shortcut(QStringLiteral("prgmShortcutModify"), QStringLiteral("Ctrl+O"));
    const QKeySequence remove = Shortcut(QStringLiteral("prgmShortcutDelete"), QStringLiteral("Ctrl+D"));
    // The menu bar's entries carry them (one owner per key sequence); the pop-up shows the same keys.
    m_mnuCreate->setShortcut(create);
    m_mnuModify->setShortcut(modify);
    m_mnuDelete->setShortcut(remove);
    for (QAction *a : {m_popCreate, m_popModify, m_popDelete})
        a->setShortcutVisibleInContextMenu(true);
    m_popCreate->setText(QStringLiteral("Utwórz płatność\t") + create.toString(QKeySequence::NativeText));
    m_popModify->setText(QStringLiteral("Zmień płatność\t") + modify.toString(QKeySequence::NativeText));
    m_popDelete->setText(QStringLiteral("Usuń płatność\t") + remove.toString(QKeySequence::NativeText));
}

void TfrmScheduleSelect::refreshList()
{
    const int previous = selectedId();
    m_header->setText(m_register.header());
    if (m_register.reload()) {
        m_list->setItems(m_register.items());
        for (int i = 0; i < m_list->count(); ++i)
            if (previous > 0 && ItemScheduleID(m_list->itemText(i)) == previous)
                m_list->setCurrentRow(i);
    }
    updateCommands();
}

int TfrmScheduleSelect::selectedId() const
{
    if (!m_list)
        return -1;
    const int row = m_list->currentRow();
    if (row < 0 || !m_list->item(row) || !m_list->item(row)->isSelected())
        return -1;
    return ItemScheduleID(m_list->itemText(row));
}

void TfrmScheduleSelect::updateCommands()
{
    const bool enabled = ScheduleRegister::canModify(selectedId());
    for (QAction *a : {m_mnuModify, m_mnuDelete, m_popModify, m_popDelete})
        a->setEnabled(enabled);
}

void TfrmScheduleSelect::lsvScheduleClick()
{
    updateCommands();
    SchedulePlaySound(QStringLiteral("Select"));
}

void TfrmScheduleSelect::lsvScheduleAnchorClick(const QString &target)
{
    if (target == kScheduleCreateLink)
        btnCreateClick();
}

void TfrmScheduleSelect::btnCreateClick()
{
    if (m_createOpener && m_createOpener(this)) {
        m_changed = true;
        refreshList();
    }
}

void TfrmScheduleSelect::btnModifyClick()
{
    const int id = selectedId();
    ScheduleRecord record;
    if (!m_register.beginChange(id, record))
        return;
    const std::optional<ScheduleRecord> fields = m_changeOpener ? m_changeOpener(this, record) : std::nullopt;
    if (!fields)
        return;
    if (m_register.saveChange(id, *fields))
        m_changed = true;
    refreshList();
}

void TfrmScheduleSelect::btnDeleteClick()
{
    if (m_register.remove(selectedId()))
        m_changed = true;
    refreshList();
}

void TfrmScheduleSelect::popOrderByName_Click()
{
    m_popOrderByName->setChecked(true);
    m_register.setOrder(ScheduleOrder::Name);
    refreshList();
}

void TfrmScheduleSelect::popOrderByValue_Click()
{
    m_popOrderByValue->setChecked(true);
    m_register.setOrder(ScheduleOrder::Value);
    refreshList();
}

void TfrmScheduleSelect::mnuDocumentCloseClick()
{
    accept();
}

void TfrmScheduleSelect::done(int result)
{
    // Both sort keys are written when the register closes.
    m_register.saveOrder();
    AssistantAnimate(QStringLiteral("Blink"));
    QDialog::done(result);
}

void TfrmScheduleSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    AssistantAnimate(QStringLiteral("DoMagic1"));
    AssistantThink(ScheduleRegisterHelp());
}

void TfrmScheduleSelect::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        mnuDocumentCloseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
