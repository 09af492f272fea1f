#include "frame_account.h"

#include "account_balances.h"
#include "account_browse.h"
#include "account_create.h"
#include "account_modify.h"
#include "transfer_create.h"

#include "common/date_routines.h"
#include "core/report/list_reports.h"
#include "core/shell/colour_scheme.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "gui/common/named_controls.h"
#include "gui/documents/document_item_delegate.h"
#include "gui/report/report_output.h"
#include "gui/shell/chart_axis.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/shell_pictures.h"
#include "gui/shell/shortcuts.h"
#include "gui/shell/view_registry.h"

#include <QActionGroup>
#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace AccountViewRoutines;

namespace
{

// The default account: the account picture with a gold star.
QPixmap defaultAccountPicture()
{
    QPixmap pixmap = DrawShellIcon(QStringLiteral("account"), 24);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 2.6 : 6.0;
        const double a = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(17 + r * std::cos(a), 7 + r * std::sin(a));
    }
    p.setPen(QPen(QColor(0x9A, 0x6B, 0x00), 0.8));
    p.setBrush(QColor(0xF5, 0xC2, 0x18));
    p.drawPolygon(star);
    return pixmap;
}

QPixmap paycardPicture()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1E, 0x3D, 0x60), 1.2));
    p.setBrush(QColor(0xCB, 0xE4, 0xFC));
    p.drawRoundedRect(QRectF(2, 5, 20, 14), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1E, 0x3D, 0x60));
    p.drawRect(QRectF(2.5, 8, 19, 3));
    p.setBrush(QColor(0xF5, 0xC2, 0x18));
    p.drawRect(QRectF(5, 13, 5, 3.5));
    return pixmap;
}

} // namespace

AccountViewDialogHooks &AccountViewDialogs()
{
    static AccountViewDialogHooks hooks;
    return hooks;
}

TfraAccount::TfraAccount(QWidget *parent) : TViewFrame(parent)
{
    setObjectName(QStringLiteral("fraAccount"));

    m_lblLeftBar = new QLabel(this);
    m_lblLeftBar->setObjectName(QStringLiteral("imgLeftBar"));
    m_lblLeftBar->setFixedWidth(32);
    m_lblLeftBar->setScaledContents(true);

    m_btnCreate = NamedCommandButton(this, QStringLiteral("Utwórz konto"), QStringLiteral("btnCreate"));
    m_btnModify = NamedCommandButton(this, QStringLiteral("Zmień konto"), QStringLiteral("btnModify"));
    m_btnDelete = NamedCommandButton(this, QStringLiteral("Usuń konto"), QStringLiteral("btnDelete"));
    m_btnDefault = NamedCommandButton(this, QStringLiteral("Ustaw domyślny"), QStringLiteral("btnDefault"));
    m_btnTransfer =
        NamedCommandButton(this, QStringLiteral("Przelew między kontami"), QStringLiteral("btnTransfer"));
    m_btnBalance = NamedCommandButton(this, QStringLiteral("Koryguj saldo"), QStringLiteral("btnBalance"));
    m_btnImport = NamedCommandButton(this, QStringLiteral("Wczytaj wyciąg"), QStringLiteral("btnImport"));
    connect(m_btnCreate, &QPushButton::clicked, this, &TfraAccount::btnCreateClick);
    connect(m_btnModify, &QPushButton::clicked, this, &TfraAccount::btnModifyClick);
    connect(m_btnDelete, &QPushButton::clicked, this, &TfraAccount::btnDeleteClick);
    connect(m_btnDefault, &QPushButton::clicked, this, &TfraAccount::btnDefaultClick);
    connect(m_btnTransfer, &QPushButton::clicked, this, &TfraAccount::btnTransferClick);
    connect(m_btnBalance, &QPushButton::clicked, this, &TfraAccount::btnBalanceClick);
    connect(m_btnImport, &QPushButton::clicked, this, &TfraAccount::btnImportClick);

    auto *lblTitle = new QLabel(QStringLiteral("Kartoteka kont"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    lblTitle->setFont(title);

    m_lblHeader = new QLabel(this);
    m_lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = m_lblHeader->font();
    bold.setBold(true);
    m_lblHeader->setFont(bold);

    m_lsvAccount = new QListWidget(this);
    m_lsvAccount->setObjectName(QStringLiteral("lsvAccount"));
    m_lsvAccount->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lsvAccount->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lsvAccount->setWordWrap(true);
    m_lsvAccount->setResizeMode(QListView::Adjust);
    m_lsvAccount->setMouseTracking(true);
    m_delegate = new TDocumentItemDelegate(m_lsvAccount);
    m_delegate->setPicture(epAccount, DrawShellIcon(QStringLiteral("account"), 24));
    m_delegate->setPicture(epDefaultAccount, defaultAccountPicture());
    m_delegate->setPicture(epPaycard, paycardPicture());
    m_delegate->setPicture(epExchange, DrawShellIcon(QStringLiteral("exchange"), 24));
    m_delegate->setPicture(epEmpty, DrawShellIcon(QStringLiteral("create"), 24));
    m_lsvAccount->setItemDelegate(m_delegate);
    connect(m_lsvAccount, &QListWidget::itemClicked, this, [this] { lsvAccountClick(); });
    connect(m_lsvAccount, &QListWidget::currentRowChanged, this, [this] { lsvAccountClick(); });
    connect(m_lsvAccount, &QListWidget::itemDoubleClicked, this, [this] { btnModifyClick(); });
    connect(m_delegate, &TDocumentItemDelegate::linkActivated, this, &TfraAccount::lsvAccountAnchorClick);

    // The hint panel.
    m_panHint = new QFrame(this);
    m_panHint->setObjectName(QStringLiteral("panHint"));
    m_panHint->setFrameShape(QFrame::StyledPanel);
    auto *lblHint = new QLabel(
        QStringLiteral(
            "Zaznacz konto aby zobaczyć historię jego salda w wybranym miesiącu. Kliknij dwukrotnie konto "
            "aby zmienić jego właściwości; odnośniki pod kontem pozwalają skorygować saldo, wczytać wyciąg "
            "bankowy i przejrzeć płatności."),
        m_panHint);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);
    auto *btnHintClose = new QPushButton(QStringLiteral("×"), m_panHint);
    btnHintClose->setObjectName(QStringLiteral("btnHintClose"));
    btnHintClose->setToolTip(QStringLiteral("Zamknij"));
    btnHintClose->setFlat(true);
    btnHintClose->setFixedSize(20, 20);
    btnHintClose->setFocusPolicy(Qt::NoFocus);
    connect(btnHintClose, &QPushButton::clicked, this, &TfraAccount::btnHintCloseClick);
    auto *hintLayout = new QHBoxLayout(m_panHint);
    hintLayout->setContentsMargins(6, 4, 2, 4);
    hintLayout->addWidget(lblHint, 1);
    hintLayout->addWidget(btnHintClose, 0, Qt::AlignTop);

    // The analysis panel: its heading with the close button, then the chart.
    m_panStatisticHeader = new QFrame(this);
    m_panStatisticHeader->setObjectName(QStringLiteral("panStatisticHeader"));
    auto *lblStatistic = new QLabel(kChartHeader, m_panStatisticHeader);
    lblStatistic->setObjectName(QStringLiteral("lblStatistic"));
    lblStatistic->setFont(bold);
    m_btnClose = new QPushButton(QStringLiteral("×"), m_panStatisticHeader);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setToolTip(QStringLiteral("Zamknij"));
    m_btnClose->setFlat(true);
    m_btnClose->setFixedSize(20, 20);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    connect(m_btnClose, &QPushButton::clicked, this, &TfraAccount::btnCloseClick);
    auto *headerLayout = new QHBoxLayout(m_panStatisticHeader);
    headerLayout->setContentsMargins(4, 2, 2, 2);
    headerLayout->addWidget(lblStatistic, 1);
    headerLayout->addWidget(m_btnClose);

    m_panStatistic = new QFrame(this);
    m_panStatistic->setObjectName(QStringLiteral("panStatistic"));
    const AreaChart chart = NewAreaChart(m_panStatistic);
    m_line = chart.line;
    m_area = chart.area;
    m_area->setName(QStringLiteral("Saldo"));
    m_axisX = chart.axisX;
    m_axisY = chart.axisY;
    m_chtAccount = chart.view;
    m_chtAccount->setObjectName(QStringLiteral("chtAccount"));
    m_chtAccount->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *statisticLayout = new QVBoxLayout(m_panStatistic);
    statisticLayout->setContentsMargins(4, 0, 4, 4);
    statisticLayout->addWidget(m_chtAccount, 1);

    // The pop-up menus.
    m_popAccount = new QMenu(this);
    m_popAccount->setObjectName(QStringLiteral("popAccount"));
    m_popAccountCreate =
        NamedMenuEntry(m_popAccount, QStringLiteral("Utwórz konto"), QStringLiteral("popAccountCreate"));
    m_popAccountModify =
        NamedMenuEntry(m_popAccount, QStringLiteral("Otwórz konto"), QStringLiteral("popAccountModify"));
    m_popAccountDelete =
        NamedMenuEntry(m_popAccount, QStringLiteral("Usuń konto"), QStringLiteral("popAccountDelete"));
    m_popAccount->addSeparator();
    m_popAccountDefault = NamedMenuEntry(m_popAccount, QStringLiteral("Rachunek domyślny"),
                                         QStringLiteral("popAccountDefault"));
    m_popAccount->addSeparator();
    m_popAccountPrintList =
        NamedMenuEntry(m_popAccount, QStringLiteral("Drukuj konta"), QStringLiteral("popAccountPrintList"));
    m_popAccount->addSeparator();
    m_popAccountOrderByName = NamedMenuEntry(m_popAccount, QStringLiteral("Sortuj według nazwy"),
                                             QStringLiteral("popAccountOrderByName"));
    m_popAccountOrderByType = NamedMenuEntry(m_popAccount, QStringLiteral("Sortuj według typu"),
                                             QStringLiteral("popAccountOrderByType"));
    auto *orders = new QActionGroup(this);
    for (QAction *a : {m_popAccountOrderByName, m_popAccountOrderByType}) {
        a->setCheckable(true);
        orders->addAction(a);
    }
    m_popAccount->addSeparator();
    m_popAccountStatistic = NamedMenuEntry(m_popAccount, QStringLiteral("Pokazuj analizę"),
                                           QStringLiteral("popAccountStatistic"));
    m_popAccountStatistic->setCheckable(true);
    connect(m_popAccountCreate, &QAction::triggered, this, &TfraAccount::btnCreateClick);
    connect(m_popAccountModify, &QAction::triggered, this, &TfraAccount::btnModifyClick);
    connect(m_popAccountDelete, &QAction::triggered, this, &TfraAccount::btnDeleteClick);
    connect(m_popAccountDefault, &QAction::triggered, this, &TfraAccount::popAccountDefaultClick);
    connect(m_popAccountPrintList, &QAction::triggered, this, &TfraAccount::popAccountPrintListClick);
    connect(m_popAccountOrderByName, &QAction::triggered, this, &TfraAccount::popAccountOrderByNameClick);
    connect(m_popAccountOrderByType, &QAction::triggered, this, &TfraAccount::popAccountOrderByTypeClick);
    connect(m_popAccountStatistic, &QAction::triggered, this, &TfraAccount::popAccountStatisticClick);
    m_popChart = new QMenu(this);
    m_popChart->setObjectName(QStringLiteral("popChart"));
    m_popChartHide = NamedMenuEntry(m_popChart, QStringLiteral("Ukryj"), QStringLiteral("popChartHide"));
    connect(m_popChartHide, &QAction::triggered, this, &TfraAccount::btnCloseClick);
    connect(m_chtAccount, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popChart->popup(m_chtAccount->mapToGlobal(pos)); });

    // Layout: the command buttons on the left bar, the list, the hint and the analysis panel.
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 4);
    for (QPushButton *b :
         {m_btnCreate, m_btnModify, m_btnDelete, m_btnDefault, m_btnTransfer, m_btnBalance, m_btnImport})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *content = new QVBoxLayout;
    content->addWidget(lblTitle);
    content->addWidget(m_lblHeader);
    content->addWidget(m_lsvAccount, 3);
    content->addWidget(m_panHint);
    content->addWidget(m_panStatisticHeader);
    content->addWidget(m_panStatistic, 2);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 4);
    layout->addWidget(m_lblLeftBar);
    layout->addLayout(buttons);
    layout->addLayout(content, 1);

    // The sort entry and the panels as the settings file left them.
    const Preferences &p = Shell().preferences;
    m_order = p.prgmAccountOrderType && !p.prgmAccountOrderName ? AccountOrder::ByType : AccountOrder::ByName;
    m_popAccountOrderByName->setChecked(m_order == AccountOrder::ByName);
    m_popAccountOrderByType->setChecked(m_order == AccountOrder::ByType);
    setStatisticVisible(p.prgmAccountStatistic);
    m_panHint->setVisible(p.prgmShowHintAccount);
    m_lblHeader->setText(AccountOrderHeader(m_order));
    updateCommands();

    ApplyShortcuts();
    if (TfrmDefaultInterface *window = MainWindow())
        connect(window, &TfrmDefaultInterface::shortcutsChanged, this, &TfraAccount::ApplyShortcuts);
}

void TfraAccount::ApplyShortcuts()
{
    ApplyViewShortcuts(m_popAccountCreate, m_popAccountModify, m_popAccountDelete);
}

void TfraAccount::PrepareView()
{
    const QPixmap leftBar = ShellPicture(QStringLiteral("leftbar"));
    m_lblLeftBar->setPixmap(leftBar);
    m_lblLeftBar->setVisible(!leftBar.isNull());
    if (TfrmDefaultInterface *window = MainWindow())
        for (QPushButton *b :
             {m_btnCreate, m_btnModify, m_btnDelete, m_btnDefault, m_btnTransfer, m_btnBalance, m_btnImport})
            window->ApplyButtonColours(b);
    const ColourScheme &colours = Colours();
    QPalette palette = m_lsvAccount->palette();
    palette.setColor(QPalette::Base, colours.listBackground);
    m_lsvAccount->setPalette(palette);
    m_delegate->setLinkColour(colours.linkText);

    // A profile without an account is offered the creation at once.
    bool failed = false;
    if (!BuildList()) {
        failed = true;
        for (const AccountViewEntry &e : m_entries)
            if (e.key == kPlaceholderKey)
                failed = false;
    }
    if (!failed && !m_entries.isEmpty() && m_entries.first().key == kPlaceholderKey) {
        // The main window makes its view current after preparing it; the offer comes over this view.
        if (auto *stack = qobject_cast<QStackedWidget *>(parentWidget()))
            stack->setCurrentWidget(this);
        // The view is shown under the hourglass; the dialog gets the normal cursor.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        btnCreateClick();
        QApplication::restoreOverrideCursor();
    }
}

void TfraAccount::RefreshView()
{
    BuildList();
}

bool TfraAccount::BuildList()
{
    const QString keep = selectedKey();
    const AccountViewList list = LoadAccountView(m_order, today());
    m_entries = list.entries;
    QSignalBlocker block(m_lsvAccount);
    m_lsvAccount->clear();
    for (const AccountViewEntry &e : m_entries)
        m_lsvAccount->addItem(e.item);
    m_lblHeader->setText(list.header);
    for (int i = 0; i < m_entries.size(); ++i)
        if (!keep.isEmpty() && m_entries.at(i).key == keep)
            m_lsvAccount->setCurrentRow(i);
    block.unblock();
    lsvAccountClick();
    return list.result();
}

QString TfraAccount::selectedKey() const
{
    const QListWidgetItem *item = m_lsvAccount->currentItem();
    if (!item || !item->isSelected())
        return QString();
    const int row = m_lsvAccount->row(item);
    return row >= 0 && row < m_entries.size() ? m_entries.at(row).key : QString();
}

bool TfraAccount::selectKey(const QString &key)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).key == key) {
            QSignalBlocker block(m_lsvAccount);
            m_lsvAccount->setCurrentRow(i);
            block.unblock();
            lsvAccountClick();
            return true;
        }
    }
    return false;
}

QStringList TfraAccount::items() const
{
    QStringList list;
    for (int i = 0; i < m_lsvAccount->count(); ++i)
        list << m_lsvAccount->item(i)->text();
    return list;
}

QString TfraAccount::headerText() const
{
    return m_lblHeader->text();
}

bool TfraAccount::hintVisible() const
{
    return !m_panHint->isHidden();
}

void TfraAccount::updateCommands()
{
    const QString key = selectedKey();
    // The placeholder entry stands for no row: nothing to change or delete.
    const bool holder = !key.isEmpty() && key != kPlaceholderKey;
    for (QWidget *w : std::initializer_list<QWidget *>{m_btnModify, m_btnDelete})
        w->setEnabled(holder);
    for (QAction *a : {m_popAccountModify, m_popAccountDelete, m_popAccountDefault})
        a->setEnabled(holder);
}

void TfraAccount::lsvAccountClick()
{
    updateCommands();
    const QString key = selectedKey();
    // Only an account has a balance history; a card or investment account entry empties the chart.
    int accountId = 0;
    if (KeyKind(key) == HolderKind::Account) {
        const int row = m_lsvAccount->currentRow();
        accountId = row >= 0 && row < m_entries.size() ? m_entries.at(row).id : 0;
        if (TfrmDefaultInterface *window = MainWindow())
            window->PlayNavigationSound(QStringLiteral("Select"));
    }
    ShowChart(accountId);
}

void TfraAccount::ShowChart(int accountId)
{
    m_points.clear();
    m_line->clear();
    const QStringList labels = m_axisX->categoriesLabels();
    for (const QString &l : labels)
        m_axisX->remove(l);
    if (accountId < 1) {
        m_axisX->setRange(0, 1);
        SetRoundTicks(m_axisY, 0, 0);
        return;
    }
    const MonthRange month = SelectedMonth(today());
    const QList<BalancePoint> points = AccountBalanceChart(accountId, month.first, month.last);
    double low = 0, high = 0;
    for (int i = 0; i < points.size(); ++i) {
        const double v = points.at(i).value.toDouble() / 1000.0;
        m_points.append({points.at(i).label, v});
        m_line->append(i, v);
        low = std::min(low, v);
        high = std::max(high, v);
        // A label every fifth day keeps the axis readable.
        if (i % 5 == 0 && i + 3 < points.size())
            m_axisX->append(points.at(i).label, i);
    }
    m_axisX->setRange(0, std::max<qsizetype>(1, points.size() - 1));
    // The area stands on zero; the axis shows zero and the whole range of the month.
    SetRoundTicks(m_axisY, low, high);
}

QList<QPair<QString, double>> TfraAccount::chartPoints() const
{
    return m_points;
}

bool TfraAccount::runCommand(const QString &name, const std::function<void()> &fallback)
{
    if (CommandMap::instance().has(name)) {
        CommandMap::instance().run(name, this);
        return true;
    }
    fallback();
    return false;
}

void TfraAccount::btnCreateClick()
{
    runCommand(QStringLiteral("account-create"), [this] { ShowAccountCreateInterface(this); });
    BuildList();
}

void TfraAccount::btnModifyClick()
{
    // Nothing selected (or the placeholder): the change answers "Nieprawidłowe konto".
    QString key = selectedKey();
    if (key == kPlaceholderKey)
        key.clear();
    // The command reads the holder's key from its sender.
    setProperty("accountKey", key);
    runCommand(QStringLiteral("account-modify"), [this, key] { ModifyHolder(key, this); });
    BuildList();
}

void TfraAccount::btnDeleteClick()
{
    const QString key = selectedKey();
    if (!ConfirmHolderDelete(key))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DeleteHolder(key);
    QApplication::restoreOverrideCursor();
    BuildList();
}

void TfraAccount::btnDefaultClick()
{
    popAccountDefaultClick();
}

void TfraAccount::popAccountDefaultClick()
{
    if (SetDefaultFromEntry(selectedKey()))
        BuildList();
}

void TfraAccount::btnTransferClick()
{
    runCommand(QStringLiteral("document-transfer"), [this] { TransferCreate(this); });
    BuildList();
}

void TfraAccount::btnBalanceClick()
{
    const int id = BalanceAccountID(selectedKey());
    if (id <= 0)
        return;
    if (AccountViewDialogs().showBalances)
        AccountViewDialogs().showBalances(id);
    else
        ShowAccountBalances(id, this);
    BuildList();
}

void TfraAccount::btnImportClick()
{
    if (ImportFromEntry(selectedKey()))
        BuildList();
}

void TfraAccount::lsvAccountAnchorClick(const QString &href)
{
    if (href.compare(QStringLiteral("account-create"), Qt::CaseInsensitive) == 0) {
        btnCreateClick();
        return;
    }
    if (href.compare(QStringLiteral("account-balance"), Qt::CaseInsensitive) == 0) {
        btnBalanceClick();
        return;
    }
    if (href.compare(QStringLiteral("account-import"), Qt::CaseInsensitive) == 0) {
        btnImportClick();
        return;
    }
    QString kind;
    int id = 0;
    if (!ParseHolderLink(href, kind, id))
        return;
    if (kind == QLatin1String("stock")) {
        if (AccountViewDialogs().showHoldings)
            AccountViewDialogs().showHoldings(id);
        else
            ShowNotYetAvailable();
        return;
    }
    if (AccountViewDialogs().browse)
        AccountViewDialogs().browse(kind, id);
    else
        ShowAccountBrowse(kind, id, this);
    BuildList();
}

void TfraAccount::setOrder(AccountOrder order)
{
    m_order = order;
    m_popAccountOrderByName->setChecked(order == AccountOrder::ByName);
    m_popAccountOrderByType->setChecked(order == AccountOrder::ByType);
    SavePreferenceState();
    BuildList();
}

void TfraAccount::popAccountOrderByNameClick()
{
    setOrder(AccountOrder::ByName);
}
void TfraAccount::popAccountOrderByTypeClick()
{
    setOrder(AccountOrder::ByType);
}

void TfraAccount::setStatisticVisible(bool visible)
{
    m_statisticVisible = visible;
    m_panStatisticHeader->setVisible(visible);
    m_panStatistic->setVisible(visible);
    m_popAccountStatistic->setChecked(visible);
    SavePreferenceState();
}

void TfraAccount::popAccountStatisticClick()
{
    setStatisticVisible(!m_statisticVisible);
}

void TfraAccount::btnCloseClick()
{
    setStatisticVisible(false);
}

void TfraAccount::btnHintCloseClick()
{
    m_panHint->setVisible(false);
    Shell().preferences.prgmShowHintAccount = false;
}

void TfraAccount::SavePreferenceState() const
{
    // The main window writes these to the settings file when it closes.
    Preferences &p = Shell().preferences;
    p.prgmAccountOrderName = m_order == AccountOrder::ByName;
    p.prgmAccountOrderType = m_order == AccountOrder::ByType;
    p.prgmAccountStatistic = m_statisticVisible;
}

std::unique_ptr<TAlReport> TfraAccount::ReportForm() const
{
    QList<QStringList> lines;
    for (const AccountViewEntry &e : m_entries)
        lines << e.lines;
    return std::make_unique<TfrmAccountOutput>(lines, headerText(), QDate::currentDate());
}

bool TfraAccount::PrintList()
{
    return PrintReport(*ReportForm(), this, ListPrintFailure());
}

bool TfraAccount::PrintToPdf(const QString &fileName)
{
    return PrintReportToPdf(*ReportForm(), fileName, this, ListPrintFailure());
}

void TfraAccount::popAccountPrintListClick()
{
    PreviewReport(*ReportForm(), this, ListPrintFailure(), true);
}

bool TfraAccount::ExecuteCommand(const QString &command)
{
    if (command == QLatin1String("account-create"))
        btnCreateClick();
    else if (command == QLatin1String("account-modify"))
        btnModifyClick();
    else if (command == QLatin1String("account-delete"))
        btnDeleteClick();
    else if (command == QLatin1String("account-print"))
        popAccountPrintListClick();
    else
        return false;
    return true;
}

void TfraAccount::contextMenuEvent(QContextMenuEvent *event)
{
    updateCommands();
    m_popAccountStatistic->setChecked(m_statisticVisible);
    m_popAccount->popup(event->globalPos());
}

void InstallAccountView()
{
    ViewRegistry::instance().set(QStringLiteral("fraAccount"), [](QWidget *parent) {
        // Showing the accounts view offers the first account itself; the entry into the program
        // shows this view just before it would offer it again.
        Seams().createFirstAccount = [] {};
        return new TfraAccount(parent);
    });
}
