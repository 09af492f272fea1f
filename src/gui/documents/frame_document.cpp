#include "frame_document.h"

#include "gui/shell/chart_axis.h"

#include "category_create.h"
#include "category_rename.h"
#include "document_item_delegate.h"
#include "document_list_routines.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "common/sound_routines.h"
#include "core/shell/colour_scheme.h"
#include "core/shell/shell_context.h"
#include "datastore/app_context.h"
#include "gui/common/wait_cursor.h"
#include "gui/shell/command_map.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace CategoryRoutines;
using namespace DocumentRoutines;
using namespace DocumentViewRoutines;

namespace
{

QToolButton *treeButton(const QString &name, const QString &hint, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

// Enter in a field of the search panel starts the search.
class SearchEnterFilter : public QObject
{
public:
    SearchEnterFilter(std::function<void()> run, QObject *parent) : QObject(parent), m_run(std::move(run)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            auto *combo = qobject_cast<QComboBox *>(watched);
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(combo && combo->view()->isVisible())) {
                m_run();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_run;
};

} // namespace

SelectCurrencyHook &DocumentViewSelectCurrency()
{
    static SelectCurrencyHook hook;
    return hook;
}

TfraDocument::TfraDocument(QWidget *parent) : TViewFrame(parent)
{
    setObjectName(QStringLiteral("fraDocument"));
    m_runDialog = [](QDialog *dialog) { return dialog->exec(); };

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    // Left: the three category commands above the tree.
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(2, 2, 2, 2);
    auto *buttons = new QHBoxLayout;
    m_btnCategoryCreate = treeButton(QStringLiteral("imgCategoryCreate"), QStringLiteral("Utwórz kategorię"),
                                     QStringLiteral("+"), left);
    m_btnCategoryModify = treeButton(QStringLiteral("imgCategoryModify"), QStringLiteral("Zmień kategorię"),
                                     QStringLiteral("✎"), left);
    m_btnCategoryDelete = treeButton(QStringLiteral("imgCategoryDelete"), QStringLiteral("Usuń kategorię"),
                                     QStringLiteral("−"), left);
    buttons->addWidget(m_btnCategoryCreate);
    buttons->addWidget(m_btnCategoryModify);
    buttons->addWidget(m_btnCategoryDelete);
    buttons->addStretch();
    leftLayout->addLayout(buttons);
    m_trvCategory = new QTreeWidget(left);
    m_trvCategory->setObjectName(QStringLiteral("trvCategory"));
    m_trvCategory->setHeaderHidden(true);
    m_trvCategory->setColumnCount(1);
    m_trvCategory->setContextMenuPolicy(Qt::CustomContextMenu);
    leftLayout->addWidget(m_trvCategory);

    m_popCategory = new QMenu(this);
    m_popCategory->setObjectName(QStringLiteral("popCategory"));
    QAction *create = m_popCategory->addAction(QStringLiteral("Utwórz kategorię"), this,
                                               &TfraDocument::popCategoryCreateClick);
    create->setObjectName(QStringLiteral("popCategoryCreate"));
    QAction *modify = m_popCategory->addAction(QStringLiteral("Zmień kategorię"), this,
                                               &TfraDocument::popCategoryModifyClick);
    modify->setObjectName(QStringLiteral("popCategoryModify"));
    QAction *remove = m_popCategory->addAction(QStringLiteral("Usuń kategorię"), this,
                                               &TfraDocument::popCategoryDeleteClick);
    remove->setObjectName(QStringLiteral("popCategoryDelete"));
    // The category's keywords come with the statement import, through the command map.
    QAction *properties = m_popCategory->addAction(QStringLiteral("Właściwości"), this, [this] {
        emit commandRequested(QStringLiteral("category-properties"));
    });
    properties->setObjectName(QStringLiteral("popCategoryProperties"));

    // Right: header, list, analysis.
    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(2, 2, 2, 2);
    m_lblCategoryName = new QLabel(right);
    m_lblCategoryName->setObjectName(QStringLiteral("lblCategoryName"));
    QFont headerFont = m_lblCategoryName->font();
    headerFont.setBold(true);
    m_lblCategoryName->setFont(headerFont);
    buildNavigationBar(right);
    buildSearchPanel(right);
    rightLayout->addWidget(m_panSearch);
    rightLayout->addWidget(m_lblCategoryName);

    m_lsvDocument = new QListWidget(right);
    m_lsvDocument->setObjectName(QStringLiteral("lsvDocument"));
    m_lsvDocument->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lsvDocument->setResizeMode(QListView::Adjust);
    m_lsvDocument->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lsvDocument->setWordWrap(true);
    m_delegate = new TDocumentItemDelegate(m_lsvDocument);
    m_lsvDocument->setItemDelegate(m_delegate);
    applyScheme();
    rightLayout->addWidget(m_lsvDocument, 1);

    m_panStatistic = new QWidget(right);
    m_panStatistic->setObjectName(QStringLiteral("panStatistic"));
    auto *statLayout = new QVBoxLayout(m_panStatistic);
    statLayout->setContentsMargins(0, 0, 0, 0);
    auto *statHeader = new QLabel(
        QStringLiteral("Porównanie bieżącego miesiąca zaznaczonej kategorii z poprzednim:"), m_panStatistic);
    statHeader->setObjectName(QStringLiteral("lblStatisticHeader"));
    statHeader->setFont(headerFont);
    auto *statTop = new QHBoxLayout;
    statTop->addWidget(statHeader, 1);
    auto *statClose = new QToolButton(m_panStatistic);
    statClose->setObjectName(QStringLiteral("btnStatisticClose"));
    statClose->setText(QStringLiteral("Zamknij"));
    statClose->setToolTip(QStringLiteral("Zamknij"));
    statClose->setAutoRaise(true);
    connect(statClose, &QToolButton::clicked, this, &TfraDocument::hideStatistics);
    statTop->addWidget(statClose);
    statLayout->addLayout(statTop);
    m_lblStatistic1 = new QLabel(m_panStatistic);
    m_lblStatistic1->setObjectName(QStringLiteral("lblStatistic1"));
    m_lblStatistic1->setTextFormat(Qt::RichText);
    statLayout->addWidget(m_lblStatistic1);
    m_chtUsage = new QChartView(m_panStatistic);
    m_chtUsage->setObjectName(QStringLiteral("chtUsage"));
    m_chtUsage->setMinimumHeight(170);
    m_chtUsage->setRenderHint(QPainter::Antialiasing);
    m_chtUsage->chart()->legend()->hide();
    m_chtUsage->chart()->setMargins(QMargins(4, 4, 4, 4));
    m_chtUsage->chart()->layout()->setContentsMargins(0, 0, 0, 0);
    statLayout->addWidget(m_chtUsage);
    m_chtUsage->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *popChart = new QMenu(this);
    popChart->setObjectName(QStringLiteral("popStatistic"));
    QAction *hideChart = popChart->addAction(QStringLiteral("Ukryj"), this, &TfraDocument::hideStatistics);
    hideChart->setObjectName(QStringLiteral("popStatisticHide"));
    connect(m_chtUsage, &QWidget::customContextMenuRequested, this,
            [this, popChart](const QPoint &at) { popChart->popup(m_chtUsage->mapToGlobal(at)); });
    auto *perDay = new QHBoxLayout;
    m_lblStatistic2 = new QLabel(m_panStatistic);
    m_lblStatistic2->setObjectName(QStringLiteral("lblStatistic2"));
    m_lblStatistic2->setTextFormat(Qt::RichText);
    m_lblStatisticCurrency = new QLabel(QStringLiteral("PLN"), m_panStatistic);
    m_lblStatisticCurrency->setObjectName(QStringLiteral("lblStatisticCurrency"));
    perDay->addWidget(m_lblStatistic2, 1);
    perDay->addWidget(m_lblStatisticCurrency);
    statLayout->addLayout(perDay);
    rightLayout->addWidget(m_panStatistic);
    m_panStatistic->setVisible(Shell().preferences.prgmCategoryStatistic);

    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    // Room for the names of four levels of categories from the start; the user may drag it.
    left->setMinimumWidth(170);
    splitter->setSizes({250, 750});

    connect(m_trvCategory, &QTreeWidget::itemSelectionChanged, this, &TfraDocument::trvCategoryChange);
    connect(m_trvCategory, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popCategory->popup(m_trvCategory->viewport()->mapToGlobal(at)); });
    connect(m_btnCategoryCreate, &QToolButton::clicked, this, &TfraDocument::popCategoryCreateClick);
    connect(m_btnCategoryModify, &QToolButton::clicked, this, &TfraDocument::popCategoryModifyClick);
    connect(m_btnCategoryDelete, &QToolButton::clicked, this, &TfraDocument::popCategoryDeleteClick);
    connect(m_delegate, &TDocumentItemDelegate::linkActivated, this, &TViewFrame::commandRequested);
    connect(m_lblStatistic1, &QLabel::linkActivated, this, &TfraDocument::statisticLink);
    connect(m_lblStatistic2, &QLabel::linkActivated, this, &TfraDocument::statisticLink);
    connect(m_lsvDocument, &QListWidget::itemSelectionChanged, this, [this] {
        const int id = selectedDocumentID();
        if (id >= 0)
            PlaySoundFile(QStringLiteral("Select"));
        Q_EMIT documentSelectionChanged(id);
    });
    connect(m_lsvDocument, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (ItemDocumentID(item->text()) >= 0)
            Q_EMIT commandRequested(QStringLiteral("document-modify"));
    });
    buildDocumentMenu();
    updateCategoryCommands();
}

void TfraDocument::buildDocumentMenu()
{
    m_lsvDocument->setContextMenuPolicy(Qt::CustomContextMenu);
    m_popDocument = new QMenu(this);
    m_popDocument->setObjectName(QStringLiteral("popDocument"));
    QAction *create = m_popDocument->addAction(QStringLiteral("Utwórz płatność"), this, [this] {
        Q_EMIT commandRequested(QStringLiteral("document-create"));
    });
    create->setObjectName(QStringLiteral("popDocumentCreate"));
    m_popDocumentModify = m_popDocument->addAction(QStringLiteral("Zmień płatność"), this, [this] {
        Q_EMIT commandRequested(QStringLiteral("document-modify"));
    });
    m_popDocumentModify->setObjectName(QStringLiteral("popDocumentModify"));
    m_popDocumentDelete = m_popDocument->addAction(QStringLiteral("Usuń płatność"), this, [this] {
        Q_EMIT commandRequested(QStringLiteral("document-delete"));
    });
    m_popDocumentDelete->setObjectName(QStringLiteral("popDocumentDelete"));
    m_popDocumentSeparator = m_popDocument->addSeparator();
    m_popDocumentPaid =
        m_popDocument->addAction(QStringLiteral("Zapłacone"), this, &TfraDocument::popDocumentPaidClick);
    m_popDocumentPaid->setObjectName(QStringLiteral("popDocumentPaid"));
    m_popDocumentPaid->setCheckable(true);
    connect(m_popDocument, &QMenu::aboutToShow, this, &TfraDocument::popDocumentPopup);
    connect(m_lsvDocument, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popDocument->popup(m_lsvDocument->viewport()->mapToGlobal(at)); });
}

void TfraDocument::popDocumentPopup()
{
    const int id = selectedDocumentID();
    const bool any = id >= 0;
    for (QAction *a : {m_popDocumentModify, m_popDocumentDelete, m_popDocumentSeparator, m_popDocumentPaid})
        a->setVisible(any);
    bool paid = false;
    m_popDocumentPaid->setChecked(any && ReadDocumentPaidState(id, paid) && paid);
}

void TfraDocument::popDocumentPaidClick()
{
    const int id = selectedDocumentID();
    if (id < 0)
        return;
    PaidToggle toggle;
    {
        WaitCursor wait;
        toggle = ToggleDocumentPaid(App().db(), App().profile, id);
    }
    // A document that cannot be read or written changes nothing, silently.
    if (toggle.status != ToggleStatus::Ok)
        return;
    m_popDocumentPaid->setChecked(toggle.paidNow);
    RefreshDocuments();
}

void TfraDocument::hideStatistics()
{
    m_panStatistic->hide();
}

void TfraDocument::statisticLink(const QString &link)
{
    if (link == QLatin1String("changecurrency"))
        changeStatisticCurrency();
    else
        Q_EMIT commandRequested(link);
}

void TfraDocument::changeStatisticCurrency()
{
    const SelectCurrencyHook &select = DocumentViewSelectCurrency();
    if (!select)
        return;
    const QString current = m_lblStatisticCurrency->text();
    const QString chosen = select(m_lblStatistic1, current);
    if (chosen.isEmpty() || chosen == current)
        return;
    m_lblStatisticCurrency->setText(chosen);
    RefreshDocuments();
}

void TfraDocument::buildNavigationBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("panNavigation"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    struct Button {
        const char *name;
        QString text;
        QString hint;
    };
    const QList<Button> buttons = {
        {"hvrQuickIncome", QStringLiteral("Dochody"), QStringLiteral("Wprowadź kilka dochodów")},
        {"hvrQuickOutcome", QStringLiteral("Wydatki"), QStringLiteral("Wprowadź kilka wydatków")},
        {"hvrQuickTransfer", QStringLiteral("Przelew"), QStringLiteral("Przelew między kontami")},
        {"hvrQuickStatistic1", QStringLiteral("Kategorie"), QStringLiteral("Wydatki według kategorii")},
        {"hvrQuickStatistic2", QStringLiteral("Kontakty"), QStringLiteral("Wydatki według kontaktów")},
        {"hvrQuickStatistic3", QStringLiteral("Miejscowości"), QStringLiteral("Wydatki według miejscowości")},
    };
    for (const Button &b : buttons) {
        auto *button = new QToolButton(bar);
        const QString command = QString::fromLatin1(b.name);
        button->setObjectName(command);
        button->setText(b.text);
        button->setToolTip(b.hint);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, command] { NavigationCommand(command); });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    parent->layout()->addWidget(bar);
}

bool TfraDocument::NavigationCommand(const QString &name)
{
    // The bar's names and the commands of the program they run.
    static const QList<QPair<QString, QString>> commands = {
        {QStringLiteral("hvrquickincome"), QStringLiteral("document-multiple-income")},
        {QStringLiteral("hvrquickoutcome"), QStringLiteral("document-multiple-outcome")},
        {QStringLiteral("hvrquicktransfer"), QStringLiteral("document-transfer")},
        {QStringLiteral("hvrquickstatistic1"), QStringLiteral("statistic-category-outcome")},
        {QStringLiteral("hvrquickstatistic2"), QStringLiteral("statistic-contact-outcome")},
        {QStringLiteral("hvrquickstatistic3"), QStringLiteral("statistic-town-outcome")},
    };
    const QString key = name.trimmed().toLower();
    for (const auto &[bar, command] : commands) {
        if (bar != key)
            continue;
        try {
            if (!CommandMap::instance().run(command, this))
                ShowNotYetAvailable();
        } catch (const std::exception &e) {
            ShowMessageDialog(QString(),
                              QStringLiteral("Wykonanie polecenia nie jest możliwe:") + QStringLiteral(" ") +
                                  QString::fromUtf8(e.what()),
                              mkMessage);
        }
        return true;
    }
    return false;
}

void TfraDocument::buildSearchPanel(QWidget *parent)
{
    m_panSearch = new QWidget(parent);
    m_panSearch->setObjectName(QStringLiteral("panSearch"));
    auto *grid = new QGridLayout(m_panSearch);
    grid->setContentsMargins(0, 0, 0, 4);
    auto *header = new QLabel(QStringLiteral("Wyszukiwanie płatności:"), m_panSearch);
    header->setObjectName(QStringLiteral("lblSearchHeader"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto *picture = new QToolButton(m_panSearch);
    picture->setObjectName(QStringLiteral("imgSearch"));
    picture->setText(QStringLiteral("🔍"));
    picture->setToolTip(QStringLiteral("Szukaj"));
    picture->setAutoRaise(true);
    auto *close = new QToolButton(m_panSearch);
    close->setObjectName(QStringLiteral("btnSearchClose"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("Zamknij"));
    close->setAutoRaise(true);
    grid->addWidget(picture, 0, 0);
    grid->addWidget(header, 0, 1, 1, 3);
    grid->addWidget(close, 0, 4, Qt::AlignRight);

    const auto combo = [this](const QString &name, const QStringList &items, int initial) {
        auto *c = new QComboBox(m_panSearch);
        c->setObjectName(name);
        c->addItems(items);
        c->setCurrentIndex(initial);
        return c;
    };
    const auto edit = [this](const QString &name) {
        auto *e = new QLineEdit(m_panSearch);
        e->setObjectName(name);
        return e;
    };
    m_cboSDNM = combo(QStringLiteral("cboSDNM"), NameMatchChoices(), 2);
    m_txtSDNM = edit(QStringLiteral("txtSDNM"));
    m_cboSDNMCase = combo(QStringLiteral("cboSDNMCase"), NameCaseChoices(), 0);
    m_cboSDDT = combo(QStringLiteral("cboSDDT"), DateChoices(), 0);
    m_txtSDDT = edit(QStringLiteral("txtSDDT"));
    m_txtSDDT->setInputMask(QStringLiteral("9999-99-99;_"));
    m_cboSDVL = combo(QStringLiteral("cboSDVL"), ValueChoices(), 0);
    m_txtSDVL = edit(QStringLiteral("txtSDVL"));
    m_txtSDVL->setText(QStringLiteral("0.00"));
    auto *start = new QPushButton(QStringLiteral("Szukaj"), m_panSearch);
    start->setObjectName(QStringLiteral("btnSearchStart"));

    grid->addWidget(new QLabel(QStringLiteral("Nazwa:"), m_panSearch), 1, 0, 1, 2);
    grid->addWidget(m_cboSDNM, 1, 2);
    grid->addWidget(m_txtSDNM, 1, 3);
    grid->addWidget(m_cboSDNMCase, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Data:"), m_panSearch), 2, 0, 1, 2);
    grid->addWidget(m_cboSDDT, 2, 2);
    grid->addWidget(m_txtSDDT, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Kwota:"), m_panSearch), 3, 0, 1, 2);
    grid->addWidget(m_cboSDVL, 3, 2);
    grid->addWidget(m_txtSDVL, 3, 3);
    grid->addWidget(start, 3, 4, Qt::AlignRight);
    grid->setColumnStretch(3, 1);

    auto *enter = new SearchEnterFilter([this] { btnSearchStartClick(); }, this);
    for (QWidget *w : std::initializer_list<QWidget *>{m_cboSDNM, m_txtSDNM, m_cboSDNMCase, m_cboSDDT,
                                                       m_txtSDDT, m_cboSDVL, m_txtSDVL})
        w->installEventFilter(enter);
    connect(start, &QPushButton::clicked, this, [this] { btnSearchStartClick(); });
    connect(picture, &QToolButton::clicked, this, [this] { btnSearchStartClick(); });
    // The close button is the main window's "Szukaj" entry again.
    connect(close, &QToolButton::clicked, this,
            [this] { Q_EMIT commandRequested(QStringLiteral("document-search")); });
    m_panSearch->hide();
}

bool TfraDocument::isSearchVisible() const
{
    return !m_panSearch->isHidden();
}

void TfraDocument::setSearchVisible(bool visible)
{
    if (visible == isSearchVisible())
        return;
    m_searched = false;
    if (visible) {
        m_txtSDDT->setText(DateToSQL(QDate::currentDate()));
        m_panSearch->show();
        m_lblCategoryName->setText(QStringLiteral("Znalezione:"));
        m_lsvDocument->clear();
        Q_EMIT documentSelectionChanged(-1);
        m_txtSDNM->setFocus();
        return;
    }
    m_panSearch->hide();
    m_lblCategoryName->clear();
    RefreshDocuments();
}

SearchCriteria TfraDocument::searchCriteria() const
{
    SearchCriteria c;
    c.profile = App().profile;
    c.nameMatch = NameMatch(qMax(0, m_cboSDNM->currentIndex()));
    c.name = m_txtSDNM->text();
    c.matchCase = m_cboSDNMCase->currentIndex() == 1;
    c.dateComparison = Comparison(qMax(0, m_cboSDDT->currentIndex()));
    c.dateText = m_txtSDDT->text();
    c.valueComparison = Comparison(qMax(0, m_cboSDVL->currentIndex()));
    c.valueText = m_txtSDVL->text();
    return c;
}

bool TfraDocument::btnSearchStartClick()
{
    SearchResult result;
    {
        WaitCursor wait;
        result = SearchDocuments(App().db(), searchCriteria());
    }
    if (result.status == SearchStatus::NoCriteria || result.status == SearchStatus::BadDate) {
        ShowMessageDialog(result.title, result.message, mkMessage);
        return false;
    }
    if (!result.ok()) {
        ShowInfoDialog(result.title, result.message, result.detail, result.statement);
        return false;
    }
    m_searched = true;
    m_lsvDocument->setUpdatesEnabled(false);
    m_lsvDocument->clear();
    m_lsvDocument->addItems(result.items);
    m_lsvDocument->setUpdatesEnabled(true);
    m_lblCategoryName->setText(QStringLiteral("Znalezione:"));
    Q_EMIT documentSelectionChanged(-1);
    return true;
}

void TfraDocument::applyScheme()
{
    m_lsvDocument->setFont(QFont(QStringLiteral("Tahoma"), 10));
    if (Colours().linkText.isValid())
        m_delegate->setLinkColour(Colours().linkText);
    if (Colours().listBackground.isValid()) {
        QPalette palette = m_lsvDocument->palette();
        palette.setColor(QPalette::Base, Colours().listBackground);
        m_lsvDocument->setPalette(palette);
    }
}

void TfraDocument::PrepareView()
{
    applyScheme();
    m_panStatistic->setVisible(Shell().preferences.prgmCategoryStatistic);
    RefreshView();
}

void TfraDocument::RefreshView()
{
    if (!RefreshCategoryTree())
        return;
    const QString remembered = Shell().preferences.prgmDocumentCategory;
    if (remembered.isEmpty() || !SelectCategory(remembered)) {
        if (m_trvCategory->topLevelItemCount() > 0)
            m_trvCategory->setCurrentItem(m_trvCategory->topLevelItem(0));
    }
    RefreshDocuments();
}

bool TfraDocument::ExecuteCommand(const QString &command)
{
    if (command == QLatin1String("category-create"))
        popCategoryCreateClick();
    else if (command == QLatin1String("category-modify"))
        popCategoryModifyClick();
    else if (command == QLatin1String("category-delete"))
        popCategoryDeleteClick();
    else
        return false;
    return true;
}

bool TfraDocument::RefreshCategoryTree()
{
    const QString selected = selectedCategory();
    CategoryTree tree;
    if (!ReadCategoryTree(App().profile, tree))
        return false;
    m_rebuilding = true;
    m_trvCategory->setUpdatesEnabled(false);
    m_trvCategory->clear();
    m_tree = tree;
    QList<QTreeWidgetItem *> items;
    items.reserve(m_tree.nodes.size());
    for (int i = 0; i < m_tree.nodes.size(); ++i) {
        const CategoryNode &node = m_tree.nodes[i];
        auto *item =
            node.parent < 0 ? new QTreeWidgetItem(m_trvCategory) : new QTreeWidgetItem(items[node.parent]);
        item->setText(0, node.text);
        item->setData(0, Qt::UserRole, i);
        items << item;
    }
    m_trvCategory->expandAll();
    m_trvCategory->setUpdatesEnabled(true);
    m_rebuilding = false;
    if (!selected.isEmpty())
        SelectCategory(selected);
    updateCategoryCommands();
    return true;
}

bool TfraDocument::SelectCategory(const QString &name)
{
    QTreeWidgetItem *found = nullptr;
    for (QTreeWidgetItemIterator it(m_trvCategory); *it; ++it)
        if ((*it)->text(0).toUpper() == name.trimmed().toUpper())
            found = *it;
    if (!found)
        return false;
    m_trvCategory->setCurrentItem(found);
    return true;
}

QString TfraDocument::selectedCategory() const
{
    const QTreeWidgetItem *item = m_trvCategory->currentItem();
    if (!item || !item->isSelected() || item->text(0) == kEmptyCategoryNode)
        return QString();
    return item->text(0);
}

CategorySelection TfraDocument::categorySelection() const
{
    const QTreeWidgetItem *item = m_trvCategory->currentItem();
    if (!item || !item->isSelected())
        return {};
    CategorySelection s;
    s.name = item->text(0);
    s.hasChildren = item->childCount() > 0;
    s.depth = 0;
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        ++s.depth;
    return s;
}

QStringList TfraDocument::descendantsOf(QTreeWidgetItem *item) const
{
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i) {
        names << item->child(i)->text(0);
        names << descendantsOf(item->child(i));
    }
    return names;
}

int TfraDocument::selectedDocumentID() const
{
    return GetSelectedDocumentID(m_lsvDocument);
}

QString TfraDocument::statisticCurrency() const
{
    return m_lblStatisticCurrency->text();
}

bool TfraDocument::RefreshDocuments(const QString &exportFile)
{
    // While the search panel is open the list holds its results: a change repeats the search.
    if (isSearchVisible() && exportFile.isEmpty()) {
        if (m_searched)
            return btnSearchStartClick();
        return true;
    }
    m_lsvDocument->setUpdatesEnabled(false);
    m_lsvDocument->clear();
    QTreeWidgetItem *item = m_trvCategory->currentItem();
    const QString category = selectedCategory();
    if (!item || category.isEmpty()) {
        m_lblCategoryName->clear();
        m_lsvDocument->setUpdatesEnabled(true);
        m_listing = DocumentListing();
        return false;
    }
    DocumentListRequest request = MakeDocumentListRequest(category, descendantsOf(item), exportFile);
    request.statisticCurrency = statisticCurrency();
    {
        WaitCursor wait;
        m_listing = DocumentRoutines::RefreshDocuments(request);
    }
    if (!m_listing.ok) {
        m_lsvDocument->setUpdatesEnabled(true);
        return false;
    }
    m_lsvDocument->addItems(m_listing.items);
    m_lsvDocument->setUpdatesEnabled(true);
    m_lblCategoryName->setText(m_listing.header);
    showStatistics();
    Q_EMIT documentSelectionChanged(-1);
    return true;
}

void TfraDocument::showStatistics()
{
    m_lblStatistic1->setText(m_listing.statistic1);
    m_lblStatistic2->setText(m_listing.statistic2);
    QChart *chart = m_chtUsage->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    auto *set = new QBarSet(QStringLiteral("Kwota"));
    *set << m_listing.previousBarValue << m_listing.currentBarValue;
    set->setColor(Colours().colour.isValid() ? Colours().colour : QColor(0x3c, 0x78, 0xb4));
    auto *series = new QBarSeries;
    series->setObjectName(QStringLiteral("serUsage"));
    series->append(set);
    chart->addSeries(series);
    auto *categories = new QBarCategoryAxis;
    categories->append({m_listing.previousBarTitle, m_listing.currentBarTitle});
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    categories->setLabelsFont(small);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    QCategoryAxis *values = NewRoundValueAxis();
    SetRoundTicks(values, 0, qMax(m_listing.previousBarValue, m_listing.currentBarValue), 3);
    values->setLabelsFont(small);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
}

void TfraDocument::trvCategoryChange()
{
    updateCategoryCommands();
    if (m_rebuilding || isSearchVisible())
        return;
    const QString category = selectedCategory();
    if (category.isEmpty())
        return;
    Shell().preferences.prgmDocumentCategory = category.left(255);
    PlaySoundFile(QStringLiteral("Select"));
    RefreshDocuments();
    Q_EMIT categorySelected(category);
}

void TfraDocument::updateCategoryCommands()
{
    const bool selected = !selectedCategory().isEmpty();
    m_btnCategoryModify->setEnabled(selected);
    m_btnCategoryDelete->setEnabled(selected);
    for (QAction *a : m_popCategory->actions())
        if (a->objectName() != QLatin1String("popCategoryCreate"))
            a->setEnabled(selected);
}

void TfraDocument::popCategoryCreateClick()
{
    const CategorySelection selection = categorySelection();
    if (!CanCreateSubcategory(selection))
        return;
    TfrmCategoryCreate dialog(App().profile, selection.name, this);
    if (m_runDialog(&dialog) == QDialog::Accepted)
        CreateSubcategory(App().profile, dialog.parentName(), dialog.parentDepth(), dialog.categoryName());
    RefreshCategoryTree();
}

void TfraDocument::popCategoryModifyClick()
{
    const CategorySelection selection = categorySelection();
    if (!CanRenameCategory(selection))
        return;
    TfrmCategoryRename dialog(App().profile, selection.name, this);
    if (m_runDialog(&dialog) == QDialog::Accepted &&
        RenameCategory(App().profile, selection.name, dialog.categoryName())) {
        RefreshCategoryTree();
        SelectCategory(dialog.categoryName());
        return;
    }
    RefreshCategoryTree();
}

void TfraDocument::popCategoryDeleteClick()
{
    const CategorySelection selection = categorySelection();
    if (!DeleteCategoryCommand(App().profile, selection))
        return;
    // The deleted node goes; its parent becomes the selection.
    QTreeWidgetItem *item = m_trvCategory->currentItem();
    QTreeWidgetItem *parent = item ? item->parent() : nullptr;
    delete item;
    if (parent)
        m_trvCategory->setCurrentItem(parent);
    RefreshDocuments();
    updateCategoryCommands();
}
