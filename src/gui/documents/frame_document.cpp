#include "frame_document.h"

#include "gui/shell/chart_axis.h"

#include "category_create.h"
#include "category_rename.h"
#include "document_item_delegate.h"
#include "document_list_routines.h"

#include "common/sound_routines.h"
#include "core/shell/colour_scheme.h"
#include "core/shell/shell_context.h"
#include "datastore/app_context.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QGraphicsLayout>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QValueAxis>
#include <QVBoxLayout>

using namespace CategoryRoutines;
using namespace DocumentRoutines;

namespace {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QToolButton *treeButton(const QString &name, const QString &hint, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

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
    QAction *properties = m_popCategory->addAction(QStringLiteral("Właściwości"), this,
                                                   [this] { emit commandRequested(QStringLiteral("category-properties")); });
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
    auto *statHeader =
        new QLabel(QStringLiteral("Porównanie bieżącego miesiąca zaznaczonej kategorii z poprzednim:"), m_panStatistic);
    statHeader->setObjectName(QStringLiteral("lblStatisticHeader"));
    statHeader->setFont(headerFont);
    statLayout->addWidget(statHeader);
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
    connect(m_lblStatistic1, &QLabel::linkActivated, this, &TViewFrame::commandRequested);
    connect(m_lblStatistic2, &QLabel::linkActivated, this, &TViewFrame::commandRequested);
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
    updateCategoryCommands();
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
        auto *item = node.parent < 0 ? new QTreeWidgetItem(m_trvCategory) : new QTreeWidgetItem(items[node.parent]);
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

int TfraDocument::selectedDocumentID() const { return GetSelectedDocumentID(m_lsvDocument); }

QString TfraDocument::statisticCurrency() const { return m_lblStatisticCurrency->text(); }

bool TfraDocument::RefreshDocuments(const QString &exportFile)
{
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
    if (m_rebuilding)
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
    if (m_runDialog(&dialog) == QDialog::Accepted && RenameCategory(App().profile, selection.name, dialog.categoryName())) {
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
