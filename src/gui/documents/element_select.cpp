#include "element_select.h"

#include "document_item_delegate.h"
#include "document_modify_seams.h"
#include "element_modify.h"

#include "common/message_routines.h"
#include "common/sound_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/shell/shell_pictures.h"
#include "gui/shell/shortcuts.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ElementRoutines;

TfrmElementSelect::TfrmElementSelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmElementSelect"));
    setWindowTitle(QStringLiteral("Kartoteka szablonów"));
    resize(520, 460);
    auto *layout = new QVBoxLayout(this);

    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuElement"));
    QMenu *menu = bar->addMenu(QStringLiteral("&Szablony"));
    menu->setObjectName(QStringLiteral("mnuElements"));
    auto entry = [this, menu](const char *name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setParent(this);
        return a;
    };
    m_mnuCreate = entry("mnuElementCreate", QStringLiteral("Utwórz szablon"));
    m_mnuModify = entry("mnuElementModify", QStringLiteral("Zmień szablon"));
    m_mnuDelete = entry("mnuElementDelete", QStringLiteral("Usuń szablon"));
    ApplyViewShortcuts(m_mnuCreate, m_mnuModify, m_mnuDelete);
    menu->addSeparator();
    auto *filters = new QActionGroup(this);
    m_mnuAll = entry("mnuElementAll", QStringLiteral("Przeglądaj wszystkie"));
    m_mnuIncomes = entry("mnuElementIncomes", QStringLiteral("Przeglądaj dochody"));
    m_mnuExpenses = entry("mnuElementExpenses", QStringLiteral("Przeglądaj wydatki"));
    for (QAction *a : {m_mnuAll, m_mnuIncomes, m_mnuExpenses}) {
        a->setCheckable(true);
        filters->addAction(a);
    }
    menu->addSeparator();
    auto *orders = new QActionGroup(this);
    m_mnuByName = entry("mnuElementOrderName", QStringLiteral("Sortuj według nazwy"));
    m_mnuByContact = entry("mnuElementOrderContact", QStringLiteral("Sortuj według kontaktu"));
    m_mnuByValue = entry("mnuElementOrderValue", QStringLiteral("Sortuj według wartości"));
    for (QAction *a : {m_mnuByName, m_mnuByContact, m_mnuByValue}) {
        a->setCheckable(true);
        orders->addAction(a);
    }
    menu->addSeparator();
    QAction *close = entry("mnuElementClose", QStringLiteral("Zamknij"));
    layout->setMenuBar(bar);

    m_lblHeader = new QLabel(this);
    m_lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = m_lblHeader->font();
    bold.setBold(true);
    m_lblHeader->setFont(bold);
    layout->addWidget(m_lblHeader);

    m_lsvElement = new QListWidget(this);
    m_lsvElement->setObjectName(QStringLiteral("lsvElement"));
    m_lsvElement->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lsvElement->setResizeMode(QListView::Adjust);
    m_lsvElement->setWordWrap(true);
    m_delegate = new TDocumentItemDelegate(m_lsvElement);
    m_delegate->setPicture(0, ShellIcon(QStringLiteral("document")).pixmap(16, 16));
    m_lsvElement->setItemDelegate(m_delegate);
    layout->addWidget(m_lsvElement, 1);

    auto *buttons = new QHBoxLayout;
    m_btnCreate = new QPushButton(QStringLiteral("Utwórz szablon"), this);
    m_btnCreate->setObjectName(QStringLiteral("btnCreate"));
    m_btnModify = new QPushButton(QStringLiteral("Zmień szablon"), this);
    m_btnModify->setObjectName(QStringLiteral("btnModify"));
    m_btnDelete = new QPushButton(QStringLiteral("Usuń szablon"), this);
    m_btnDelete->setObjectName(QStringLiteral("btnDelete"));
    m_btnClose = new QPushButton(QStringLiteral("&Zamknij"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {m_btnCreate, m_btnModify, m_btnDelete, m_btnClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->insertStretch(3, 1);
    layout->addLayout(buttons);

    connect(m_mnuCreate, &QAction::triggered, this, &TfrmElementSelect::mnuElementCreateClick);
    connect(m_mnuModify, &QAction::triggered, this, &TfrmElementSelect::mnuElementModifyClick);
    connect(m_mnuDelete, &QAction::triggered, this, &TfrmElementSelect::mnuElementDeleteClick);
    connect(m_btnCreate, &QPushButton::clicked, this, &TfrmElementSelect::mnuElementCreateClick);
    connect(m_btnModify, &QPushButton::clicked, this, &TfrmElementSelect::mnuElementModifyClick);
    connect(m_btnDelete, &QPushButton::clicked, this, &TfrmElementSelect::mnuElementDeleteClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QAction::triggered, this, &QDialog::accept);
    connect(m_mnuAll, &QAction::triggered, this, [this] { setFilter(ElementFilter::All); });
    connect(m_mnuIncomes, &QAction::triggered, this, [this] { setFilter(ElementFilter::Incomes); });
    connect(m_mnuExpenses, &QAction::triggered, this, [this] { setFilter(ElementFilter::Expenses); });
    connect(m_mnuByName, &QAction::triggered, this, [this] { setOrder(ElementOrder::Name); });
    connect(m_mnuByContact, &QAction::triggered, this, [this] { setOrder(ElementOrder::Contact); });
    connect(m_mnuByValue, &QAction::triggered, this, [this] { setOrder(ElementOrder::Value); });
    connect(m_lsvElement, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedElement().isEmpty())
            PlaySoundFile(QStringLiteral("Select"));
        updateCommands();
    });
    connect(m_lsvElement, &QListWidget::itemDoubleClicked, this, [this] { mnuElementModifyClick(); });

    m_order = ReadElementOrder();
    m_mnuAll->setChecked(true);
    m_mnuByName->setChecked(m_order == ElementOrder::Name);
    m_mnuByContact->setChecked(m_order == ElementOrder::Contact);
    m_mnuByValue->setChecked(m_order == ElementOrder::Value);
    RefreshElements();
}

void TfrmElementSelect::RefreshElements()
{
    const QString selected = selectedElement();
    m_lblHeader->setText(ElementHeader(m_filter, m_order));
    m_lsvElement->clear();
    const QList<Element> elements = LoadElements(App().profile, m_filter, m_order);
    for (const Element &e : elements) {
        auto *item = new QListWidgetItem(ElementItemText(e), m_lsvElement);
        item->setData(Qt::UserRole, e.name);
    }
    if (!selected.isEmpty())
        selectElement(selected);
    updateCommands();
}

void TfrmElementSelect::setFilter(ElementFilter filter)
{
    m_filter = filter;
    m_mnuAll->setChecked(filter == ElementFilter::All);
    m_mnuIncomes->setChecked(filter == ElementFilter::Incomes);
    m_mnuExpenses->setChecked(filter == ElementFilter::Expenses);
    RefreshElements();
}

void TfrmElementSelect::setOrder(ElementOrder order)
{
    m_order = order;
    m_mnuByName->setChecked(order == ElementOrder::Name);
    m_mnuByContact->setChecked(order == ElementOrder::Contact);
    m_mnuByValue->setChecked(order == ElementOrder::Value);
    WriteElementOrder(order);
    RefreshElements();
}

QString TfrmElementSelect::selectedElement() const
{
    const QListWidgetItem *item = m_lsvElement->currentItem();
    if (!item || !item->isSelected())
        return QString();
    return item->data(Qt::UserRole).toString();
}

bool TfrmElementSelect::selectElement(const QString &name)
{
    for (int i = 0; i < m_lsvElement->count(); ++i)
        if (m_lsvElement->item(i)->data(Qt::UserRole).toString() == name) {
            m_lsvElement->setCurrentRow(i);
            return true;
        }
    return false;
}

void TfrmElementSelect::updateCommands()
{
    const bool selected = !selectedElement().isEmpty();
    m_mnuModify->setEnabled(selected);
    m_mnuDelete->setEnabled(selected);
    m_btnModify->setEnabled(selected);
    m_btnDelete->setEnabled(selected);
}

void TfrmElementSelect::mnuElementCreateClick()
{
    TfrmElementModify dialog(this);
    if (RunDocumentModifyDialog(dialog) != QDialog::Accepted)
        return;
    const Element e = dialog.element();
    if (CreateElement(App().profile, e, ElementSource::Register)) {
        RefreshElements();
        selectElement(e.name);
    }
}

void TfrmElementSelect::mnuElementModifyClick()
{
    const QString name = selectedElement();
    if (name.isEmpty()) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowy szablon"),
                          QStringLiteral("Nie zaznaczono żadnego szablonu do modyfikowania."), mkMessage);
        return;
    }
    Element e;
    bool failed = false;
    QString error;
    QString statement;
    if (!ReadElement(App().profile, name, e, &failed, &error, &statement)) {
        if (failed)
            ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                           QStringLiteral("Otwarcie kartoteki szablonów jest niemożliwe. Upewnij się że baza danych "
                                          "nie została zablokowana."),
                           error, statement);
        RefreshElements();
        return;
    }
    TfrmElementModify dialog(this);
    dialog.setElement(e);
    if (RunDocumentModifyDialog(dialog) != QDialog::Accepted)
        return;
    const Element changed = dialog.element();
    if (ModifyElement(App().profile, name, changed)) {
        RefreshElements();
        selectElement(changed.name);
    }
}

void TfrmElementSelect::mnuElementDeleteClick()
{
    const QString name = selectedElement();
    if (name.isEmpty()) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowy szablon"),
                          QStringLiteral("Nie zaznaczono żadnego szablonu do usunięcia."), mkMessage);
        return;
    }
    AssistantAnimate(QStringLiteral("GetAttention"));
    if (ShowMessageDialog(QStringLiteral("Usuwanie szablonu"),
                          QStringLiteral("Czy chcesz usunąć szablon \"") + name + u'"', mkQuestion)
        != mrYes)
        return;
    if (DeleteElement(App().profile, name))
        RefreshElements();
}

void TfrmElementSelect::keyPressEvent(QKeyEvent *event)
{
    // Enter or Esc closes the register.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmElementSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AssistantThink(QStringLiteral("Tutaj możesz zarządzać płatnościami. Najlepiej umieścić w tym miejscu najczęściej "
                                  "wykonywane operacje związane z dochodami oraz wydatkami, jak np.: comiesięczne "
                                  "dochody czy codzienne zakupy."));
}

void TfrmElementSelect::done(int result)
{
    AssistantAnimate(QStringLiteral("Blink"));
    QDialog::done(result);
}

void ShowElementSelect(QWidget *parent)
{
    TfrmElementSelect dialog(parent);
    RunDocumentModifyDialog(dialog);
}
