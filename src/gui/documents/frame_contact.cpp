#include "frame_contact.h"

#include "common/message_routines.h"
#include "common/string_routines.h"
#include "core/documents/document_routines.h"
#include "core/report/list_reports.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/wait_cursor.h"
#include "gui/documents/company_modify.h"
#include "gui/documents/document_modify.h"
#include "gui/documents/document_modify_seams.h"
#include "gui/pickers/date_button.h"
#include "gui/planning/history_menu.h"
#include "gui/planning/html_list_box.h"
#include "gui/report/report_output.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/view_registry.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ContactRoutines;

namespace
{

void playSelect()
{
    if (TfrmDefaultInterface *window = MainWindow())
        window->PlayNavigationSound(QStringLiteral("Select"));
}

const QString kInvalidContact = QStringLiteral("Nieprawidłowy kontakt");

QDate monthFirst()
{
    if (App().intervalFirst.isValid())
        return App().intervalFirst;
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

QDate monthLast()
{
    if (App().intervalLast.isValid())
        return App().intervalLast;
    return monthFirst().addMonths(1).addDays(-1);
}

} // namespace

// ---- A card -------------------------------------------------------------------------------------

TContactData::TContactData(const ContactRow &row, QWidget *parent) : QFrame(parent), m_row(row)
{
    setObjectName(QStringLiteral("TContactData"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);
    setToolTip(row.name);
}

void TContactData::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect r = rect().adjusted(1, 1, -1, -1);
    p.fillRect(r, palette().base());
    const int title = fontMetrics().height() + 6;
    p.fillRect(QRect(r.left(), r.top(), r.width(), title),
               hasFocus() ? palette().highlight() : palette().color(QPalette::Dark));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(QRect(r.left() + 6, r.top(), r.width() - 12, title), Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(m_row.name, Qt::ElideRight, r.width() - 12));
    p.setPen(palette().color(QPalette::Text));
    int y = r.top() + title + 4;
    const int line = fontMetrics().height() + 1;
    for (const auto &[label, value] : CardLines(m_row)) {
        if (y + line > r.bottom())
            break;
        int x = r.left() + 6;
        if (!label.isEmpty()) {
            p.setFont(bold);
            const QString text = label + QStringLiteral(": ");
            p.drawText(QRect(x, y, r.width(), line), Qt::AlignLeft | Qt::AlignVCenter, text);
            x += QFontMetrics(bold).horizontalAdvance(text);
        }
        p.setFont(font());
        p.drawText(QRect(x, y, r.right() - x - 4, line), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(value, Qt::ElideRight, r.right() - x - 4));
        y += line;
    }
}

void TContactData::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
    emit focused(m_row.name);
}

void TContactData::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}

void TContactData::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    QFrame::mousePressEvent(event);
}

void TContactData::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    emit activated(m_row.name);
}

void TContactData::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit activated(m_row.name);
    else
        QFrame::keyPressEvent(event);
}

// ---- The card panel -----------------------------------------------------------------------------

TContactView::TContactView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TContactView"));
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("panCards"));
    m_area->installEventFilter(this);
    m_lblPage = new QLabel(this);
    m_lblPage->setObjectName(QStringLiteral("lblPage"));
    m_btnPrior = new QPushButton(QStringLiteral("<"), this);
    m_btnPrior->setObjectName(QStringLiteral("btnPrior"));
    m_btnPrior->setToolTip(QStringLiteral("Poprzednia strona"));
    m_btnNext = new QPushButton(QStringLiteral(">"), this);
    m_btnNext->setObjectName(QStringLiteral("btnNext"));
    m_btnNext->setToolTip(QStringLiteral("Następna strona"));
    for (QPushButton *b : {m_btnPrior, m_btnNext})
        b->setFixedWidth(32);
    connect(m_btnPrior, &QPushButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { setPage(m_page + 1); });
    auto *pager = new QHBoxLayout;
    pager->addStretch(1);
    pager->addWidget(m_btnPrior);
    pager->addWidget(m_lblPage);
    pager->addWidget(m_btnNext);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area, 1);
    layout->addLayout(pager);
}

int TContactView::cardsPerPage() const
{
    const int columns = std::max(1, (m_area->width() + kSpacing) / (kCardWidth + kSpacing));
    const int rows = std::max(1, (m_area->height() + kSpacing) / (kCardHeight + kSpacing));
    return columns * rows;
}

int TContactView::pageCount() const
{
    return std::max(1, int((m_rows.size() + cardsPerPage() - 1) / cardsPerPage()));
}

void TContactView::setRows(const QList<ContactRow> &rows)
{
    m_rows = rows;
    m_page = std::clamp(m_page, 0, pageCount() - 1);
    layoutPage();
}

void TContactView::setPage(int page)
{
    const int wanted = std::clamp(page, 0, pageCount() - 1);
    if (wanted == m_page)
        return;
    m_page = wanted;
    layoutPage();
}

bool TContactView::eventFilter(QObject *watched, QEvent *event)
{
    // The card area gets its size from the layout after the panel's own resize.
    if (watched == m_area && event->type() == QEvent::Resize &&
        (cardsPerPage() != m_shownPerPage || m_rows.size() == 1)) {
        m_page = std::clamp(m_page, 0, pageCount() - 1);
        layoutPage();
    }
    return QWidget::eventFilter(watched, event);
}

void TContactView::layoutPage()
{
    // A card may be the one whose double click or key led here: it goes once its event is done.
    for (TContactData *card : std::as_const(m_cards)) {
        card->hide();
        card->disconnect(this);
        card->deleteLater();
    }
    m_cards.clear();
    m_shownPerPage = cardsPerPage();
    const int rowsPerColumn = std::max(1, (m_area->height() + kSpacing) / (kCardHeight + kSpacing));
    const int first = m_page * m_shownPerPage;
    const int last = std::min(int(m_rows.size()), first + m_shownPerPage);
    for (int i = first; i < last; ++i) {
        auto *card = new TContactData(m_rows.at(i), m_area);
        if (m_rows.size() == 1) {
            card->setGeometry(m_area->rect());
        } else {
            const int n = i - first;
            card->setGeometry((n / rowsPerColumn) * (kCardWidth + kSpacing),
                              (n % rowsPerColumn) * (kCardHeight + kSpacing), kCardWidth, kCardHeight);
        }
        connect(card, &TContactData::focused, this, &TContactView::cardFocused);
        connect(card, &TContactData::activated, this, &TContactView::cardActivated);
        card->show();
        m_cards.append(card);
    }
    m_lblPage->setText(QStringLiteral("Strona %1").arg(m_page + 1));
    m_btnPrior->setEnabled(m_page > 0);
    m_btnNext->setEnabled(last < m_rows.size());
}

// ---- The view -----------------------------------------------------------------------------------

TfraContact::TfraContact(QWidget *parent) : TViewFrame(parent)
{
    const Preferences &prefs = Shell().preferences;
    m_order = prefs.prgmContactOrderCity && !prefs.prgmContactOrderName ? ContactOrder::ByCity
                                                                        : ContactOrder::ByName;
    auto *title = new QLabel(QStringLiteral("Kartoteka kontaktów"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_lblHeader = new QLabel(this);
    m_lblHeader->setObjectName(QStringLiteral("lblHeader"));

    m_popContact = new QMenu(this);
    m_popContact->setObjectName(QStringLiteral("popContact"));
    const auto add = [this](const char *name, const QString &text, void (TfraContact::*slot)()) {
        QAction *a = m_popContact->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction *create = add("popContactCreate", QStringLiteral("Utwórz kontakt"), &TfraContact::btnCreateClick);
    QAction *modify = add("popContactModify", QStringLiteral("Zmień kontakt"), &TfraContact::btnModifyClick);
    QAction *remove = add("popContactDelete", QStringLiteral("Usuń kontakt"), &TfraContact::btnDeleteClick);
    QAction *analyze =
        add("popContactAnalyze", QStringLiteral("Pokaż płatności kontaktu"), &TfraContact::btnAnalyzeClick);
    create->setShortcut(QKeySequence(prefs.prgmShortcutCreate));
    modify->setShortcut(QKeySequence(prefs.prgmShortcutModify));
    remove->setShortcut(QKeySequence(prefs.prgmShortcutDelete));
    analyze->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    for (QAction *a : {create, modify, remove, analyze})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addActions({create, modify, remove, analyze});
    m_popContact->addSeparator();
    add("popContactPrint", QStringLiteral("Drukuj kontakty"), &TfraContact::popContactPrintClick);
    m_popContact->addSeparator();
    auto *layouts = new QActionGroup(this);
    auto *orders = new QActionGroup(this);
    m_popViewCard = add("popContactViewCard", QStringLiteral("Widok kart kontaktów"),
                        &TfraContact::popContactViewCardClick);
    m_popViewList = add("popContactViewList", QStringLiteral("Widok listy kontaktów"),
                        &TfraContact::popContactViewListClick);
    m_popContact->addSeparator();
    m_popOrderName = add("popContactOrderByName", QStringLiteral("Sortuj według nazwy"),
                         &TfraContact::popContactOrderByNameClick);
    m_popOrderCity = add("popContactOrderByCity", QStringLiteral("Sortuj według miasta"),
                         &TfraContact::popContactOrderByCityClick);
    for (QAction *a : {m_popViewCard, m_popViewList})
        a->setCheckable(true), layouts->addAction(a);
    for (QAction *a : {m_popOrderName, m_popOrderCity})
        a->setCheckable(true), orders->addAction(a);
    m_popViewCard->setChecked(true);
    (m_order == ContactOrder::ByName ? m_popOrderName : m_popOrderCity)->setChecked(true);

    auto *btnMenu = new QToolButton(this);
    btnMenu->setObjectName(QStringLiteral("btnContactMenu"));
    btnMenu->setText(QStringLiteral("▾"));
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    btnMenu->setMenu(m_popContact);

    const auto button = [this](const char *name, const QString &text, void (TfraContact::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton *btnCreate =
        button("btnCreate", QStringLiteral("Utwórz kontakt"), &TfraContact::btnCreateClick);
    m_btnModify = button("btnModify", QStringLiteral("Zmień kontakt"), &TfraContact::btnModifyClick);
    m_btnDelete = button("btnDelete", QStringLiteral("Usuń kontakt"), &TfraContact::btnDeleteClick);
    QPushButton *btnAnalyze =
        button("btnAnalyze", QStringLiteral("Pokaż płatności kontaktu"), &TfraContact::btnAnalyzeClick);

    m_cards = new TContactView(this);
    connect(m_cards, &TContactView::cardFocused, this, [this](const QString &name) {
        m_selectedCard = CleanName(name);
        playSelect();
        selectionChanged();
    });
    connect(m_cards, &TContactView::cardActivated, this, [this](const QString &name) {
        m_selectedCard = CleanName(name);
        btnModifyClick();
    });
    m_trvContacts = new QTreeWidget(this);
    m_trvContacts->setObjectName(QStringLiteral("trvContacts"));
    m_trvContacts->setHeaderLabels({QStringLiteral("Nazwa kontaktu"), QStringLiteral("Adres ulica"),
                                    QStringLiteral("Nazwa miasta"), QStringLiteral("Numer telefonu"),
                                    QStringLiteral("Adres e-mail"), QStringLiteral("Numer konta")});
    m_trvContacts->setRootIsDecorated(true);
    m_trvContacts->setUniformRowHeights(true);
    connect(m_trvContacts, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item && item->parent())
            btnModifyClick();
    });
    connect(m_trvContacts, &QTreeWidget::currentItemChanged, this, &TfraContact::selectionChanged);
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_cards);
    m_stack->addWidget(m_trvContacts);

    auto *left = new QVBoxLayout;
    for (QPushButton *b : {btnCreate, m_btnModify, m_btnDelete, btnAnalyze})
        left->addWidget(b);
    left->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addWidget(m_lblHeader, 1);
    top->addWidget(btnMenu);
    auto *right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(m_stack, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    selectionChanged();
}

bool TfraContact::ExecuteCommand(const QString &command)
{
    if (command == QLatin1String("document-create") || command == QLatin1String("contact-create"))
        btnCreateClick();
    else if (command == QLatin1String("document-modify") || command == QLatin1String("contact-modify"))
        btnModifyClick();
    else if (command == QLatin1String("document-delete") || command == QLatin1String("contact-delete"))
        btnDeleteClick();
    else
        return false;
    return true;
}

QString TfraContact::GetSelectedContact() const
{
    if (m_cardLayout)
        return m_selectedCard.trimmed();
    const QTreeWidgetItem *item = m_trvContacts->currentItem();
    return item && item->parent() ? item->text(0).trimmed() : QString();
}

void TfraContact::selectionChanged()
{
    const bool any = !GetSelectedContact().isEmpty();
    m_btnModify->setEnabled(any);
    m_btnDelete->setEnabled(any);
}

bool TfraContact::RefreshContactsView()
{
    m_view = ContactRoutines::RefreshContactsView(App().db(), App().profile, m_order);
    if (!m_view.ok)
        ShowInfoDialog(m_view.title, m_view.message, m_view.detail, m_view.secondDetail);
    m_lblHeader->setText(m_view.header);
    if (m_cardLayout) {
        m_cards->setRows(m_view.rows);
        bool still = false;
        for (const ContactRow &r : m_view.rows)
            still = still || CleanName(r.name) == m_selectedCard;
        if (!still)
            m_selectedCard.clear();
    } else {
        fillList();
    }
    selectionChanged();
    return m_view.ok;
}

void TfraContact::fillList()
{
    const QString current = GetSelectedContact();
    m_trvContacts->setUpdatesEnabled(false);
    m_trvContacts->clear();
    QHash<QString, QTreeWidgetItem *> groups;
    QTreeWidgetItem *select = nullptr;
    for (const QString &city : ContactCities(m_view.rows)) {
        auto *group =
            new QTreeWidgetItem(m_trvContacts, {city.isEmpty() ? QStringLiteral("(brak miasta)") : city});
        group->setFirstColumnSpanned(true);
        group->setExpanded(true);
        groups.insert(city, group);
    }
    for (const ContactRow &r : m_view.rows) {
        auto *item = new QTreeWidgetItem(groups.value(r.city),
                                         {r.name, r.address, r.city, r.phone, r.email, r.bankAccount});
        if (!select && r.name == current)
            select = item;
    }
    m_trvContacts->expandAll();
    if (select)
        m_trvContacts->setCurrentItem(select);
    m_trvContacts->setUpdatesEnabled(true);
}

void TfraContact::btnCreateClick()
{
    TfrmCompanyModify dialog(this);
    if (RunDocumentModifyDialog(dialog) != QDialog::Accepted)
        return;
    const ContactResult r = CreateContactRow(App().db(), App().profile, dialog.form(), CreatePath::View);
    ShowContactResult(r);
    if (r.ok())
        RefreshContactsView();
}

void TfraContact::btnModifyClick()
{
    const QString name = GetSelectedContact();
    if (name.isEmpty()) {
        ShowMessageDialog(kInvalidContact,
                          QStringLiteral("Nie zaznaczono żadnego kontaktu do modyfikowania."), mkMessage);
        return;
    }
    ContactRow row;
    ContactResult r;
    {
        WaitCursor busy;
        r = ReadContact(App().db(), App().profile, name, row);
    }
    if (!r.ok()) {
        ShowContactResult(r);
        return;
    }
    TfrmCompanyModify dialog(this);
    dialog.setForm(FormFromRow(row));
    if (RunDocumentModifyDialog(dialog) != QDialog::Accepted)
        return;
    r = ModifyContactRow(App().db(), App().profile, row.id, dialog.form());
    ShowContactResult(r);
    if (r.ok())
        m_selectedCard = CleanName(dialog.form().name);
    RefreshContactsView();
}

void TfraContact::btnDeleteClick()
{
    const QString name = GetSelectedContact();
    if (name.isEmpty()) {
        ShowMessageDialog(kInvalidContact, QStringLiteral("Nie zaznaczono żadnego kontaktu do usunięcia."),
                          mkMessage);
        return;
    }
    AssistantAnimate(QStringLiteral("GetAttention"));
    const ConfirmQuestion ask = DeleteQuestion(name);
    if (ShowMessageDialog(ask.title, ask.text, mkQuestion) != mrYes)
        return;
    if (CountContactsNamed(App().db(), App().profile, name) > 1) {
        const ConfirmQuestion many = DeleteManyQuestion();
        if (ShowMessageDialog(many.title, many.text, mkQuestion) != mrYes)
            return;
    }
    ContactResult r;
    {
        WaitCursor busy;
        r = DeleteContact(App().db(), App().profile, name);
    }
    ShowContactResult(r);
    m_selectedCard.clear();
    RefreshContactsView();
}

void TfraContact::btnAnalyzeClick()
{
    const QString name = GetSelectedContact();
    if (name.isEmpty()) {
        ShowMessageDialog(kInvalidContact,
                          QStringLiteral("Nie zaznaczono żadnego kontaktu do pokazania płatności."),
                          mkMessage);
        return;
    }
    AssistantAnimate(QStringLiteral("Read"));
    TfrmContactBrowse browse(name, monthFirst(), monthLast(), this);
    RunDocumentModifyDialog(browse);
    RefreshContactsView();
}

void TfraContact::popContactPrintClick()
{
    // In the list layout there are no cards: the query's rows are printed, as the cards would be.
    QList<NamedValues> contacts;
    for (const ContactRow &r : m_view.rows)
        contacts.append(ContactPrintValues(r));
    TfrmContactOutput report(contacts, m_view.header);
    PreviewReport(report, this,
                  {QStringLiteral("Problem wydruku"),
                   QStringLiteral("Wydrukowanie kontaktów jest niemożliwe."),
                   QStringLiteral("Upewnij się że drukarka jest prawidłowo zainstalowana.")},
                  true);
}

void TfraContact::popContactViewCardClick()
{
    m_popViewCard->setChecked(true);
    if (m_cardLayout)
        return;
    WaitCursor busy;
    m_cardLayout = true;
    m_stack->setCurrentWidget(m_cards);
    m_trvContacts->clear();
    RefreshContactsView();
}

void TfraContact::popContactViewListClick()
{
    m_popViewList->setChecked(true);
    if (!m_cardLayout)
        return;
    WaitCursor busy;
    m_cardLayout = false;
    m_stack->setCurrentWidget(m_trvContacts);
    m_cards->setRows({});
    RefreshContactsView();
}

void TfraContact::popContactOrderByNameClick()
{
    m_popOrderName->setChecked(true);
    m_order = ContactOrder::ByName;
    Shell().preferences.prgmContactOrderName = true;
    Shell().preferences.prgmContactOrderCity = false;
    RefreshContactsView();
}

void TfraContact::popContactOrderByCityClick()
{
    m_popOrderCity->setChecked(true);
    m_order = ContactOrder::ByCity;
    Shell().preferences.prgmContactOrderName = false;
    Shell().preferences.prgmContactOrderCity = true;
    RefreshContactsView();
}

// ---- The history window -------------------------------------------------------------------------

TfrmContactBrowse::TfrmContactBrowse(const QString &contact, const QDate &first, const QDate &last,
                                     QWidget *parent)
    : QDialog(parent), m_contact(contact)
{
    setObjectName(QStringLiteral("TfrmContactBrowse"));
    setWindowTitle(QStringLiteral("Historia płatności"));
    resize(640, 480);
    auto *menuBar = new QMenuBar(this);
    QMenu *menu = menuBar->addMenu(QStringLiteral("Płatności"));
    QAction *print = menu->addAction(QStringLiteral("Drukuj płatności"));
    print->setObjectName(QStringLiteral("mnuPrint"));
    connect(print, &QAction::triggered, this, &TfrmContactBrowse::btnPrintClick);
    menu->addSeparator();
    AddHistoryChoices(menu, this, &m_kind, &m_order, [this] { RefreshHistory(); });
    menu->addSeparator();
    QAction *close = menu->addAction(QStringLiteral("Zamknij"));
    connect(close, &QAction::triggered, this, &QDialog::accept);

    auto *list = new THtmlListBox(this);
    m_lsvBrowse = list;
    m_lsvBrowse->setObjectName(QStringLiteral("lsvBrowse"));
    connect(m_lsvBrowse, &QListWidget::itemDoubleClicked, this, &TfrmContactBrowse::btnModifyClick);
    connect(m_lsvBrowse, &QListWidget::itemClicked, this, [] { playSelect(); });

    const HistoryWindowParts parts = LayOutHistoryWindow(
        this, menuBar, m_lsvBrowse, first, last, [this] { RefreshHistory(); }, [this] { btnModifyClick(); },
        [this] { btnDeleteClick(); });
    m_lblHeader = parts.header;
    m_btnFirst = parts.first;
    m_btnLast = parts.last;
    m_lblSummary = parts.summary;
    parts.close->setDefault(true); // Enter closes the window
    RefreshHistory();
}

void TfrmContactBrowse::RefreshHistory()
{
    m_history = ContactHistory(App().db(), App().profile, m_contact, m_btnFirst->date(), m_btnLast->date(),
                               m_kind, m_order);
    if (!m_history.ok)
        ShowInfoDialog(m_history.title, m_history.message, m_history.detail);
    m_lblHeader->setText(m_history.header);
    QStringList texts;
    for (const ContactHistoryItem &item : m_history.items)
        texts << item.text;
    static_cast<THtmlListBox *>(m_lsvBrowse)->setItems(texts);
    m_lblSummary->setText(m_history.summary);
}

int TfrmContactBrowse::currentId() const
{
    const int row = m_lsvBrowse->currentRow();
    return row >= 0 && row < m_history.items.size() ? m_history.items.at(row).id : -1;
}

void TfrmContactBrowse::btnModifyClick()
{
    const int id = currentId();
    if (id <= 0) {
        ShowMessageDialog(
            QStringLiteral("Nieprawidłowa płatność"),
            QStringLiteral("Aby zmienić istniejącą płatność, musisz zaznaczyć odpowiednią płatność "
                           "na liście płatności."),
            mkMessage);
        return;
    }
    if (ModifyDocument(id, this))
        RefreshHistory();
}

void TfrmContactBrowse::btnDeleteClick()
{
    if (DeleteHistoryDocument(currentId(), QStringLiteral("Aby usunąć istniejącą płatność, musisz zaznaczyć "
                                                          "odpowiednią płatność na liście płatności.")))
        RefreshHistory();
}

void TfrmContactBrowse::btnPrintClick()
{
    QList<TfrmDocumentOutput::Line> lines;
    for (const ContactHistoryItem &item : m_history.items) {
        const NamedValues v = HistoryPrintValues(item.text);
        lines.append({v.at(0).second, v.at(2).second, v.at(1).second});
    }
    TfrmDocumentOutput report(lines, m_history.header, m_history.summary);
    PreviewReport(report, this, ListPrintFailure(), true);
}

void TfrmContactBrowse::done(int result)
{
    AssistantAnimate(QStringLiteral("Blink"));
    QDialog::done(result);
}

void InstallContactsArea()
{
    ViewRegistry::instance().set(QStringLiteral("fraContact"),
                                 [](QWidget *parent) { return new TfraContact(parent); });
}
