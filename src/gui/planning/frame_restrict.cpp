#include "frame_restrict.h"

#include "core/report/list_reports.h"
#include "core/shell/colour_scheme.h"
#include "core/shell/shell_context.h"
#include "gui/common/named_controls.h"
#include "gui/planning/restrict_account.h"
#include "gui/planning/restrict_category.h"
#include "gui/planning/restrict_create.h"
#include "gui/planning/restrict_list_delegate.h"
#include "gui/report/report_output.h"
#include "gui/shell/chart_axis.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/shell_pictures.h"
#include "gui/shell/shortcuts.h"

#include <QActionGroup>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

TfraRestrict::TfraRestrict(QWidget *parent) : TViewFrame(parent)
{
    setObjectName(QStringLiteral("fraRestrict"));

    m_lblLeftBar = new QLabel(this);
    m_lblLeftBar->setObjectName(QStringLiteral("imgLeftBar"));
    m_lblLeftBar->setFixedWidth(32);
    m_lblLeftBar->setScaledContents(true);

    m_btnCreate =
        NamedCommandButton(this, QStringLiteral("Utwórz ograniczenie"), QStringLiteral("btnCreate"));
    m_btnModify = NamedCommandButton(this, QStringLiteral("Zmień ograniczenie"), QStringLiteral("btnModify"));
    m_btnDelete = NamedCommandButton(this, QStringLiteral("Usuń ograniczenie"), QStringLiteral("btnDelete"));
    connect(m_btnCreate, &QPushButton::clicked, this, &TfraRestrict::btnCreateClick);
    connect(m_btnModify, &QPushButton::clicked, this, &TfraRestrict::btnModifyClick);
    connect(m_btnDelete, &QPushButton::clicked, this, &TfraRestrict::btnDeleteClick);

    m_lblHeader = new QLabel(this);
    m_lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = m_lblHeader->font();
    bold.setBold(true);
    m_lblHeader->setFont(bold);

    m_lsvRestrict = new QListWidget(this);
    m_lsvRestrict->setObjectName(QStringLiteral("lsvRestrict"));
    m_lsvRestrict->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lsvRestrict->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lsvRestrict->setWordWrap(true);
    m_lsvRestrict->setResizeMode(QListView::Adjust);
    m_lsvRestrict->setMouseTracking(true);
    m_delegate = new TRestrictListDelegate(m_lsvRestrict);
    m_delegate->setPicture(ShellIcon(QStringLiteral("restrict")).pixmap(16, 16));
    m_lsvRestrict->setItemDelegate(m_delegate);
    m_lsvRestrict->installEventFilter(this);
    connect(m_lsvRestrict, &QListWidget::itemClicked, this, [this] { lsvRestrictClick(); });
    connect(m_lsvRestrict, &QListWidget::currentRowChanged, this, [this] { lsvRestrictClick(); });
    connect(m_lsvRestrict, &QListWidget::itemDoubleClicked, this, [this] { btnModifyClick(); });
    connect(m_delegate, &TRestrictListDelegate::anchorClicked, this, &TfraRestrict::lsvRestrictAnchorClick);

    // The analysis panel: its heading with the close button, then the chart.
    m_panStatisticHeader = new QFrame(this);
    m_panStatisticHeader->setObjectName(QStringLiteral("panStatisticHeader"));
    auto *lblStatistic1 =
        new QLabel(QStringLiteral("Wykorzystanie zaznaczonego ograniczenia:"), m_panStatisticHeader);
    lblStatistic1->setObjectName(QStringLiteral("lblStatistic1"));
    lblStatistic1->setFont(bold);
    m_btnClose = new QPushButton(QStringLiteral("×"), m_panStatisticHeader);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setToolTip(QStringLiteral("Zamknij"));
    m_btnClose->setFlat(true);
    m_btnClose->setFixedSize(20, 20);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    connect(m_btnClose, &QPushButton::clicked, this, &TfraRestrict::btnCloseClick);
    auto *headerLayout = new QHBoxLayout(m_panStatisticHeader);
    headerLayout->setContentsMargins(4, 2, 2, 2);
    headerLayout->addWidget(lblStatistic1, 1);
    headerLayout->addWidget(m_btnClose);

    m_panStatistic = new QFrame(this);
    m_panStatistic->setObjectName(QStringLiteral("panStatistic"));
    auto *lblStatistic2 =
        new QLabel(QStringLiteral("Termometr pokazuje zaawansowanie wykonania lub dopełnienia ograniczenia:"),
                   m_panStatistic);
    lblStatistic2->setObjectName(QStringLiteral("lblStatistic2"));
    lblStatistic2->setWordWrap(true);
    m_barSet = new QBarSet(QStringLiteral("Ograniczenie"));
    m_barSet->append({0.0, 0.0});
    // The current bar, once past the limit, stands apart from the limit's colour.
    m_barSet->setSelectedColor(QColor(0xC0, 0x20, 0x20));
    auto *series = new QHorizontalBarSeries;
    series->append(m_barSet);
    series->setLabelsVisible(true);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    auto *categories = new QBarCategoryAxis;
    // Drawn from the bottom up: "pełne" stands above "bieżące".
    categories->append({QStringLiteral("bieżące"), QStringLiteral("pełne")});
    chart->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);
    m_valueAxis = NewRoundValueAxis();
    chart->addAxis(m_valueAxis, Qt::AlignBottom);
    series->attachAxis(m_valueAxis);
    m_chtRestrict = new QChartView(chart, m_panStatistic);
    m_chtRestrict->setObjectName(QStringLiteral("chtRestrict"));
    m_chtRestrict->setRenderHint(QPainter::Antialiasing);
    m_chtRestrict->setMinimumHeight(150);
    auto *statisticLayout = new QVBoxLayout(m_panStatistic);
    statisticLayout->setContentsMargins(4, 0, 4, 4);
    statisticLayout->addWidget(lblStatistic2);
    statisticLayout->addWidget(m_chtRestrict, 1);

    // The pop-up menu.
    m_popRestrict = new QMenu(this);
    m_popRestrict->setObjectName(QStringLiteral("popRestrict"));
    m_popRestrictCreate = NamedMenuEntry(m_popRestrict, QStringLiteral("Utwórz ograniczenie"),
                                         QStringLiteral("popRestrictCreate"));
    m_popRestrictModify = NamedMenuEntry(m_popRestrict, QStringLiteral("Otwórz organiczenie"),
                                         QStringLiteral("popRestrictModify"));
    m_popRestrictDelete = NamedMenuEntry(m_popRestrict, QStringLiteral("Usuń ograniczenie"),
                                         QStringLiteral("popRestrictDelete"));
    m_popRestrict->addSeparator();
    m_popRestrictPrint = NamedMenuEntry(m_popRestrict, QStringLiteral("Drukuj ograniczenia"),
                                        QStringLiteral("popRestrictPrint"));
    m_popRestrictPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_popRestrict->addSeparator();
    m_popRestrictOrderByName = NamedMenuEntry(m_popRestrict, QStringLiteral("Sortuj według nazw"),
                                              QStringLiteral("popRestrictOrderByName"));
    m_popRestrictOrderByType = NamedMenuEntry(m_popRestrict, QStringLiteral("Sortuj według typu"),
                                              QStringLiteral("popRestrictOrderByType"));
    m_popRestrictOrderByValue = NamedMenuEntry(m_popRestrict, QStringLiteral("Sortuj według wartości"),
                                               QStringLiteral("popRestrictOrderByValue"));
    auto *orders = new QActionGroup(this);
    for (QAction *a : {m_popRestrictOrderByName, m_popRestrictOrderByType, m_popRestrictOrderByValue}) {
        a->setCheckable(true);
        orders->addAction(a);
    }
    m_popRestrict->addSeparator();
    m_popRestrictStatistic = NamedMenuEntry(m_popRestrict, QStringLiteral("Pokazuj analizę"),
                                            QStringLiteral("popRestrictStatistic"));
    m_popRestrictStatistic->setCheckable(true);
    connect(m_popRestrictCreate, &QAction::triggered, this, &TfraRestrict::btnCreateClick);
    connect(m_popRestrictModify, &QAction::triggered, this, &TfraRestrict::btnModifyClick);
    connect(m_popRestrictDelete, &QAction::triggered, this, &TfraRestrict::btnDeleteClick);
    connect(m_popRestrictPrint, &QAction::triggered, this, &TfraRestrict::popRestrictPrintClick);
    connect(m_popRestrictOrderByName, &QAction::triggered, this, &TfraRestrict::popRestrictOrderByNameClick);
    connect(m_popRestrictOrderByType, &QAction::triggered, this, &TfraRestrict::popRestrictOrderByTypeClick);
    connect(m_popRestrictOrderByValue, &QAction::triggered, this,
            &TfraRestrict::popRestrictOrderByValueClick);
    connect(m_popRestrictStatistic, &QAction::triggered, this, &TfraRestrict::popRestrictStatisticClick);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnCreate);
    buttons->addWidget(m_btnModify);
    buttons->addWidget(m_btnDelete);
    buttons->addStretch(1);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 4, 0, 0); // the command buttons clear of the toolbar above
    content->addLayout(buttons);
    content->addWidget(m_lblHeader);
    content->addWidget(m_lsvRestrict, 3);
    content->addWidget(m_panStatisticHeader);
    content->addWidget(m_panStatistic, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 4);
    layout->addWidget(m_lblLeftBar);
    layout->addLayout(content, 1);

    // The sort entry and the panel as the settings file left them (the last order set wins).
    const Preferences &p = Shell().preferences;
    m_order = p.prgmRestrictOrderValue  ? RestrictOrder::ByValue
              : p.prgmRestrictOrderType ? RestrictOrder::ByType
                                        : RestrictOrder::ByName;
    m_popRestrictOrderByName->setChecked(m_order == RestrictOrder::ByName);
    m_popRestrictOrderByType->setChecked(m_order == RestrictOrder::ByType);
    m_popRestrictOrderByValue->setChecked(m_order == RestrictOrder::ByValue);
    setStatisticVisible(p.prgmRestrictStatistic);
    m_lblHeader->setText(RestrictOrderHeader(m_order));

    ApplyShortcuts();
    if (TfrmDefaultInterface *window = MainWindow())
        connect(window, &TfrmDefaultInterface::shortcutsChanged, this, &TfraRestrict::ApplyShortcuts);
}

void TfraRestrict::ApplyShortcuts()
{
    // The configured shortcuts, as every other view has them (not fixed ones).
    ApplyViewShortcuts(m_popRestrictCreate, m_popRestrictModify, m_popRestrictDelete);
}

void TfraRestrict::PrepareView()
{
    const QPixmap leftBar = ShellPicture(QStringLiteral("leftbar"));
    m_lblLeftBar->setPixmap(leftBar);
    m_lblLeftBar->setVisible(!leftBar.isNull());
    if (TfrmDefaultInterface *window = MainWindow()) {
        window->ApplyButtonColours(m_btnCreate);
        window->ApplyButtonColours(m_btnModify);
        window->ApplyButtonColours(m_btnDelete);
    }
    const ColourScheme &colours = Colours();
    QPalette palette = m_lsvRestrict->palette();
    palette.setColor(QPalette::Base, colours.listBackground);
    m_lsvRestrict->setPalette(palette);
    m_lsvRestrict->setFont(QFont(QStringLiteral("Tahoma"), 10));
    m_delegate->setLinkColour(colours.linkText);
    RefreshView();
}

void TfraRestrict::RefreshView()
{
    BuildList();
}

void TfraRestrict::BuildList()
{
    const int keep = selectedID();
    RestrictionListOptions options;
    options.order = m_order;
    options.month = KasomirMonthBounds();
    options.today = today();
    const QStringList list = BuildRestrictionItems(options);
    QSignalBlocker block(m_lsvRestrict);
    m_lsvRestrict->clear();
    m_lsvRestrict->addItems(list);
    m_lblHeader->setText(RestrictOrderHeader(m_order));
    int row = -1;
    for (int i = 0; i < list.size(); ++i)
        if (keep > 0 && RestrictionItemID(list.at(i)) == keep)
            row = i;
    if (row >= 0)
        m_lsvRestrict->setCurrentRow(row);
    block.unblock();
    lsvRestrictClick();
}

int TfraRestrict::selectedID() const
{
    const QListWidgetItem *item = m_lsvRestrict->currentItem();
    if (!item || !item->isSelected())
        return -1;
    return RestrictionItemID(item->text());
}

bool TfraRestrict::selectID(int id)
{
    for (int i = 0; i < m_lsvRestrict->count(); ++i) {
        if (RestrictionItemID(m_lsvRestrict->item(i)->text()) == id) {
            QSignalBlocker block(m_lsvRestrict);
            m_lsvRestrict->setCurrentRow(i);
            block.unblock();
            lsvRestrictClick();
            return true;
        }
    }
    return false;
}

QStringList TfraRestrict::items() const
{
    QStringList list;
    for (int i = 0; i < m_lsvRestrict->count(); ++i)
        list << m_lsvRestrict->item(i)->text();
    return list;
}

QString TfraRestrict::headerText() const
{
    return m_lblHeader->text();
}

void TfraRestrict::lsvRestrictClick()
{
    const int id = selectedID();
    if (id < 1) {
        ShowChart(Money(), Money());
        return;
    }
    if (TfrmDefaultInterface *window = MainWindow())
        window->PlayNavigationSound(QStringLiteral("Select"));
    Money current;
    Money limit;
    const Money margin = EvaluateRestriction(id, KasomirMonthBounds().first, KasomirMonthBounds().last,
                                             current, limit, today());
    ShowChart(limit, current, margin < Money());
}

void TfraRestrict::ShowChart(const Money &limit, const Money &current, bool exceeded)
{
    m_barSet->replace(0, current.toDouble());
    m_barSet->replace(1, limit.toDouble());
    m_barSet->setBarSelected(0, exceeded);
    SetRoundTicks(m_valueAxis, 0, qMax(limit.toDouble(), current.toDouble()));
}

bool TfraRestrict::chartExceeded() const
{
    return m_barSet->isBarSelected(0);
}

double TfraRestrict::chartLimit() const
{
    return m_barSet->at(1);
}

double TfraRestrict::chartCurrent() const
{
    return m_barSet->at(0);
}

void TfraRestrict::lsvRestrictAnchorClick(const QString &href)
{
    if (href.compare(QStringLiteral("restrict-create"), Qt::CaseInsensitive) == 0)
        btnCreateClick();
}

void TfraRestrict::btnCreateClick()
{
    TfrmRestrictCreate wizard(this);
    if (wizard.exec() != QDialog::Accepted)
        return;
    BuildList();
    selectID(wizard.insertedID());
}

void TfraRestrict::btnModifyClick()
{
    const std::optional<RestrictionRow> stored = RestrictionToModify(selectedID());
    if (!stored)
        return;
    const bool category = stored->RTP == QLatin1String(kRestrictCategory);
    std::unique_ptr<TfrmRestrictRule> dialog;
    if (category)
        dialog = std::make_unique<TfrmRestrictCategory>(this);
    else
        dialog = std::make_unique<TfrmRestrictAccount>(this);
    dialog->setRow(*stored);
    if (dialog->exec() != QDialog::Accepted)
        return;
    RestrictionRow changed = dialog->row();
    changed.ID = stored->ID;
    changed.RTP = stored->RTP;
    changed.RWN = stored->RWN;
    UpdateRestriction(changed);
    BuildList();
}

void TfraRestrict::btnDeleteClick()
{
    if (DeleteSelectedRestriction(selectedID()))
        BuildList();
}

void TfraRestrict::setOrder(RestrictOrder order)
{
    m_order = order;
    m_popRestrictOrderByName->setChecked(order == RestrictOrder::ByName);
    m_popRestrictOrderByType->setChecked(order == RestrictOrder::ByType);
    m_popRestrictOrderByValue->setChecked(order == RestrictOrder::ByValue);
    SavePreferenceState();
    BuildList();
}

void TfraRestrict::popRestrictOrderByNameClick()
{
    setOrder(RestrictOrder::ByName);
}
void TfraRestrict::popRestrictOrderByTypeClick()
{
    setOrder(RestrictOrder::ByType);
}
void TfraRestrict::popRestrictOrderByValueClick()
{
    setOrder(RestrictOrder::ByValue);
}

void TfraRestrict::setStatisticVisible(bool visible)
{
    m_statisticVisible = visible;
    m_panStatisticHeader->setVisible(visible);
    m_panStatistic->setVisible(visible);
    m_popRestrictStatistic->setChecked(visible);
    SavePreferenceState();
}

void TfraRestrict::popRestrictStatisticClick()
{
    setStatisticVisible(!m_statisticVisible);
}

void TfraRestrict::btnCloseClick()
{
    setStatisticVisible(false);
}

void TfraRestrict::SavePreferenceState() const
{
    // The main window writes these to the settings file when it closes.
    Preferences &p = Shell().preferences;
    p.prgmRestrictOrderName = m_order == RestrictOrder::ByName;
    p.prgmRestrictOrderType = m_order == RestrictOrder::ByType;
    p.prgmRestrictOrderValue = m_order == RestrictOrder::ByValue;
    p.prgmRestrictStatistic = m_statisticVisible;
}

std::unique_ptr<TAlReport> TfraRestrict::ReportForm() const
{
    return std::make_unique<TfrmRestrictOutput>(items(), headerText(), today());
}

bool TfraRestrict::PrintList()
{
    return PrintReport(*ReportForm(), this, ListPrintFailure());
}

bool TfraRestrict::PrintToPdf(const QString &fileName)
{
    return PrintReportToPdf(*ReportForm(), fileName, this, ListPrintFailure());
}

void TfraRestrict::popRestrictPrintClick()
{
    PreviewReport(*ReportForm(), this, ListPrintFailure(), true);
}

bool TfraRestrict::ExecuteCommand(const QString &command)
{
    if (command == QLatin1String("restrict-create"))
        btnCreateClick();
    else if (command == QLatin1String("restrict-modify"))
        btnModifyClick();
    else if (command == QLatin1String("restrict-delete"))
        btnDeleteClick();
    else if (command == QLatin1String("restrict-print"))
        popRestrictPrintClick();
    else
        return false;
    return true;
}

void TfraRestrict::contextMenuEvent(QContextMenuEvent *event)
{
    m_popRestrictStatistic->setChecked(m_statisticVisible);
    m_popRestrict->popup(event->globalPos());
}

QAction *TfraRestrict::shortcutActionFor(const QKeyEvent *key) const
{
    const QKeySequence pressed(key->keyCombination());
    for (QAction *a : {m_popRestrictCreate, m_popRestrictModify, m_popRestrictDelete, m_popRestrictPrint})
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed)
            return a;
    return nullptr;
}

bool TfraRestrict::eventFilter(QObject *watched, QEvent *event)
{
    // The view's entries answer their shortcuts while the list has the focus, before the main
    // window's menu entries with the same keys.
    if (watched == m_lsvRestrict) {
        if (event->type() == QEvent::ShortcutOverride) {
            if (shortcutActionFor(static_cast<QKeyEvent *>(event))) {
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            if (QAction *a = shortcutActionFor(static_cast<QKeyEvent *>(event))) {
                a->trigger();
                return true;
            }
        }
    }
    return TViewFrame::eventFilter(watched, event);
}
