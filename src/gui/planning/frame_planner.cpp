#include "frame_planner.h"

#include "calendar_widget.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/documents/document_routines.h"
#include "core/report/list_reports.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/wait_cursor.h"
#include "gui/documents/document_modify.h"
#include "gui/pickers/date_button.h"
#include "gui/pickers/pickers.h"
#include "gui/planning/history_menu.h"
#include "gui/report/report_output.h"
#include "gui/shell/view_registry.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

using namespace PlannerRoutines;

namespace
{

QColor trackColour(const QString &track)
{
    if (track == kUnpaidTrack)
        return QColor(230, 120, 40);
    if (track == kIncomeTrack)
        return QColor(60, 160, 70);
    return QColor(200, 50, 50);
}

const QString kInvalidDocument = QStringLiteral("Nieprawidłowa płatność");

// "Usuwanie płatności" with the assistant's attention; true on "Tak".
bool ConfirmDocumentDelete()
{
    AssistantAnimate(QStringLiteral("GetAttention"));
    return ShowMessageDialog(QStringLiteral("Usuwanie płatności"),
                             QStringLiteral("Usunąć zaznaczoną płatność?"), mkQuestion) == mrYes;
}

void showChangeFailure(const PlannerChange &c)
{
    if (c.status == PlannerStatus::NotFound && c.title == kInvalidDocument)
        ShowMessageDialog(c.title, c.message, mkMessage);
    else
        ShowInfoDialog(c.title, c.message, c.detail);
}

} // namespace

// ---- The month widget -----------------------------------------------------------------------------

TPlannerMonth::TPlannerMonth(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("panPlanner"));
    viewport()->setMouseTracking(false);
    verticalScrollBar()->setSingleStep(rowHeight() / 2);
}

void TPlannerMonth::setMonth(const QDate &first, const QDate &last)
{
    m_first = first;
    m_days = first.isValid() && last.isValid() ? int(first.daysTo(last)) + 1 : 0;
    relayout();
}

void TPlannerMonth::setItems(const QList<PlannerItem> &items)
{
    m_items = items;
    m_selected = -1;
    m_dragging = -1;
    relayout();
}

void TPlannerMonth::setMarkWeekends(bool mark)
{
    m_markWeekends = mark;
    viewport()->update();
}

void TPlannerMonth::clearSelection()
{
    m_selected = -1;
    viewport()->update();
}

void TPlannerMonth::relayout()
{
    m_byRow = QList<QList<int>>(m_days);
    m_column.clear();
    for (int i = 0; i < m_items.size(); ++i) {
        const int row = m_items.at(i).day - 1;
        if (row < 0 || row >= m_days)
            continue;
        m_column.insert(i, int(m_byRow[row].size()));
        m_byRow[row].append(i);
    }
    verticalScrollBar()->setRange(0, qMax(0, m_days * rowHeight() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

void TPlannerMonth::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

QRect TPlannerMonth::itemRect(int index) const
{
    if (index < 0 || index >= m_items.size() || !m_column.contains(index))
        return QRect();
    const int row = m_items.at(index).day - 1;
    const int x = 120 + m_column.value(index) * (itemWidth() + 4);
    const int y = row * rowHeight() - verticalScrollBar()->value() + 2;
    return QRect(x, y, itemWidth(), rowHeight() - 4);
}

int TPlannerMonth::rowAt(const QPoint &point) const
{
    const int row = (point.y() + verticalScrollBar()->value()) / rowHeight();
    return row >= 0 && row < m_days ? row : -1;
}

int TPlannerMonth::itemAt(const QPoint &point) const
{
    const int row = rowAt(point);
    if (row < 0)
        return -1;
    for (int index : m_byRow.at(row))
        if (itemRect(index).contains(point))
            return index;
    return -1;
}

void TPlannerMonth::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QColor background(255, 254, 249), inactive(233, 233, 233);
    const QColor grid = palette().color(QPalette::Button);
    const int top = verticalScrollBar()->value();
    const int firstRow = top / rowHeight();
    const int lastRow = qMin(m_days - 1, (top + viewport()->height()) / rowHeight());
    const int width = viewport()->width();
    m_painted = 0;
    QTextDocument doc;
    doc.setDocumentMargin(2);
    doc.setTextWidth(itemWidth() - 8);
    for (int row = firstRow; row <= lastRow; ++row) {
        const QDate day = m_first.addDays(row);
        const QRect r(0, row * rowHeight() - top, width, rowHeight());
        const bool weekend = day.dayOfWeek() >= 6;
        p.fillRect(r, m_markWeekends && weekend ? inactive : background);
        if (row == m_dropRow)
            p.fillRect(r, QColor(82, 115, 173, 40));
        QLinearGradient side(r.topLeft(), r.topLeft() + QPoint(116, 0));
        side.setColorAt(0, QColor(203, 228, 252));
        side.setColorAt(1, QColor(226, 242, 254));
        p.fillRect(QRect(r.left(), r.top(), 116, r.height()), side);
        p.setPen(Qt::black);
        p.drawText(QRect(r.left() + 6, r.top(), 108, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("%1 %2").arg(day.day()).arg(PlannerDayName(day)));
        p.setPen(grid);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        int hidden = 0;
        for (int index : m_byRow.at(row)) {
            const QRect ir = itemRect(index);
            if (ir.left() >= width) {
                ++hidden;
                continue;
            }
            const PlannerItem &item = m_items.at(index);
            p.fillRect(ir, Qt::white);
            p.fillRect(QRect(ir.left(), ir.top(), 5, ir.height()), trackColour(item.track));
            p.setPen(index == m_selected ? QColor(82, 115, 173) : QColor(160, 160, 160));
            p.drawRect(ir.adjusted(0, 0, -1, -1));
            doc.setHtml(item.text.mid(item.text.indexOf(QStringLiteral(":>")) + 2));
            p.save();
            p.translate(ir.left() + 6, ir.top());
            p.setClipRect(QRect(0, 0, ir.width() - 7, ir.height()));
            doc.drawContents(&p);
            p.restore();
            ++m_painted;
        }
        if (hidden > 0) {
            // Items past the right edge are indicated.
            p.setPen(Qt::darkGray);
            p.drawText(QRect(width - 60, r.top(), 56, r.height()), Qt::AlignVCenter | Qt::AlignRight,
                       QStringLiteral("+%1 »").arg(hidden));
        }
    }
}

void TPlannerMonth::mousePressEvent(QMouseEvent *event)
{
    const int index = itemAt(event->position().toPoint());
    m_selected = index;
    m_pressPos = event->position().toPoint();
    m_dragging = event->button() == Qt::LeftButton ? index : -1;
    viewport()->update();
    if (index >= 0)
        emit itemSelected(m_items.at(index).id);
}

void TPlannerMonth::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging < 0 ||
        (event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dropRow = rowAt(event->position().toPoint());
    viewport()->setCursor(Qt::ClosedHandCursor);
    viewport()->update();
}

void TPlannerMonth::mouseReleaseEvent(QMouseEvent *event)
{
    const int dragged = m_dragging;
    const int dropRow = m_dropRow;
    m_dragging = -1;
    m_dropRow = -1;
    viewport()->unsetCursor();
    viewport()->update();
    if (dragged < 0 || dropRow < 0 || event->button() != Qt::LeftButton)
        return;
    const PlannerItem &item = m_items.at(dragged);
    // A drop within the item's own day changes nothing.
    if (dropRow + 1 != item.day)
        emit itemMoved(item.id, item.day, dropRow + 1);
}

void TPlannerMonth::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = itemAt(event->position().toPoint());
    if (index >= 0)
        emit itemDoubleClicked(m_items.at(index).id);
}

void TPlannerMonth::contextMenuEvent(QContextMenuEvent *event)
{
    const int index = itemAt(event->pos());
    if (index >= 0) {
        m_selected = index;
        emit itemSelected(m_items.at(index).id);
        viewport()->update();
    }
    emit contextMenuAt(event->globalPos());
}

// ---- The view -------------------------------------------------------------------------------------

TfraPlanner::TfraPlanner(QWidget *parent) : TViewFrame(parent)
{
    auto *header = new QLabel(QStringLiteral("Kartoteka kalendarza"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto *btnMenu = new QToolButton(this);
    btnMenu->setObjectName(QStringLiteral("btnPlannerMenu"));
    btnMenu->setText(QStringLiteral("▾"));
    btnMenu->setPopupMode(QToolButton::InstantPopup);

    m_popPlanner = new QMenu(this);
    m_popPlanner->setObjectName(QStringLiteral("popPlanner"));
    const auto add = [this](const char *name, const QString &text, void (TfraPlanner::*slot)()) {
        QAction *a = m_popPlanner->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction *create =
        add("popPlannerCreate", QStringLiteral("Utwórz płatność"), &TfraPlanner::popPlannerCreateClick);
    m_actModify =
        add("popPlannerModify", QStringLiteral("Otwórz płatność"), &TfraPlanner::popPlannerModifyClick);
    m_actDelete =
        add("popPlannerDelete", QStringLiteral("Usuń płatność"), &TfraPlanner::popPlannerDeleteClick);
    const Preferences &prefs = Shell().preferences;
    create->setShortcut(QKeySequence(prefs.prgmShortcutCreate));
    m_actModify->setShortcut(QKeySequence(prefs.prgmShortcutModify));
    m_actDelete->setShortcut(QKeySequence(prefs.prgmShortcutDelete));
    for (QAction *a : {create, m_actModify, m_actDelete})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addActions({create, m_actModify, m_actDelete});
    m_popPlanner->addSeparator();
    add("popPlannerPrint", QStringLiteral("Drukuj kalendarz"), &TfraPlanner::popPlannerPrintClick);
    add("popPlannerExport", QStringLiteral("Eksportuj kalendarz"), &TfraPlanner::popPlannerExportClick);
    m_popPlanner->addSeparator();
    m_actToggle = add("popPlannerToggle", QStringLiteral("Zapłacone"), &TfraPlanner::popPlannerToggleClick);
    m_actToggle->setCheckable(true);
    m_popPlanner->addSeparator();
    add("popPlannerBrowse", QStringLiteral("Przeglądaj płatności"), &TfraPlanner::popPlannerBrowseClick);
    m_actShowInactive = add("popPlannerShowInactive", QStringLiteral("Oznacz weekendy"),
                            &TfraPlanner::popPlannerShowInactiveClick);
    m_actShowInactive->setCheckable(true);
    m_actShowInactive->setChecked(prefs.prgmPlannerShowInactive);
    connect(m_popPlanner, &QMenu::aboutToShow, this, &TfraPlanner::popPlannerPopup);
    btnMenu->setMenu(m_popPlanner);

    m_month = new TPlannerMonth(this);
    m_month->setMarkWeekends(prefs.prgmPlannerShowInactive);
    connect(m_month, &TPlannerMonth::itemSelected, this, [this](int id) { m_remembered = id; });
    connect(m_month, &TPlannerMonth::itemDoubleClicked, this, [this](int id) {
        m_remembered = id;
        popPlannerModifyClick();
    });
    connect(m_month, &TPlannerMonth::itemMoved, this, &TfraPlanner::panPlannerItemMove);
    connect(m_month, &TPlannerMonth::contextMenuAt, this,
            [this](const QPoint &pos) { m_popPlanner->exec(pos); });

    auto *top = new QHBoxLayout;
    top->addWidget(header);
    top->addStretch(1);
    top->addWidget(btnMenu);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_month, 1);
}

QDate TfraPlanner::monthFirst() const
{
    if (App().intervalFirst.isValid())
        return App().intervalFirst;
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

void TfraPlanner::PrepareView()
{
    RefreshPlanner();
}

bool TfraPlanner::ExecuteCommand(const QString &command)
{
    if (command == QLatin1String("document-create"))
        popPlannerCreateClick();
    else if (command == QLatin1String("document-modify"))
        popPlannerModifyClick();
    else if (command == QLatin1String("document-delete"))
        popPlannerDeleteClick();
    else
        return false;
    return true;
}

void TfraPlanner::RefreshPlanner()
{
    const QDate first = monthFirst();
    const QDate last = App().intervalLast.isValid() && App().intervalFirst.isValid()
                           ? App().intervalLast
                           : first.addMonths(1).addDays(-1);
    m_month->setMarkWeekends(m_actShowInactive->isChecked());
    m_month->setMonth(first, last);
    PlannerResult r = PlannerItems(App().db(), App().profile, first, last);
    m_remembered = -1;
    m_month->setItems(r.items);
    if (!r.ok)
        ShowInfoDialog(
            QStringLiteral("Problem kwerendy"),
            QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza danych nie "
                           "została zablokowana."),
            r.error);
}

void TfraPlanner::popPlannerCreateClick()
{
    const QDate first = monthFirst();
    CreateDocumentInteractive(QString(), first.isValid() ? first : QDate::currentDate(), this);
    RefreshPlanner();
}

void TfraPlanner::popPlannerModifyClick()
{
    if (m_remembered <= 0) {
        ShowMessageDialog(
            kInvalidDocument,
            QStringLiteral("Aby zmienić istniejącą płatność, musisz majpierw zaznaczyć i podświetlić "
                           "płatność."),
            mkMessage);
        return;
    }
    // Only a document of the profile opens.
    if (!IsProfileDocument(App().db(), App().profile, m_remembered)) {
        RefreshPlanner();
        return;
    }
    ModifyDocument(m_remembered, this);
    RefreshPlanner();
}

void TfraPlanner::popPlannerDeleteClick()
{
    if (m_remembered <= 0) {
        ShowMessageDialog(
            kInvalidDocument,
            QStringLiteral("Aby usunąć istniejącą płatność, musisz majpierw zaznaczyć i podświetlić "
                           "płatność."),
            mkMessage);
        return;
    }
    if (!ConfirmDocumentDelete())
        return;
    if (IsProfileDocument(App().db(), App().profile, m_remembered)) {
        WaitCursor busy;
        DocumentRoutines::DeleteDocument(m_remembered);
    }
    RefreshPlanner();
}

void TfraPlanner::popPlannerPopup()
{
    const bool any = m_remembered > 0;
    for (QAction *a : {m_actToggle, m_actModify, m_actDelete})
        a->setEnabled(any);
    bool paid = false;
    if (any && DocumentRoutines::ReadDocumentPaidState(m_remembered, paid))
        m_actToggle->setChecked(paid);
}

void TfraPlanner::popPlannerToggleClick()
{
    PlannerChange c;
    {
        WaitCursor busy;
        c = ToggleDocumentPaid(App().db(), App().profile, m_remembered);
    }
    if (c.status != PlannerStatus::Ok) {
        showChangeFailure(c);
        return;
    }
    RefreshPlanner();
}

void TfraPlanner::panPlannerItemMove(int id, int fromDay, int toDay)
{
    if (fromDay == toDay)
        return;
    PlannerChange c;
    {
        WaitCursor busy;
        c = MovePlannerDocument(App().db(), App().profile, id, toDay);
    }
    if (c.status != PlannerStatus::Ok && c.status != PlannerStatus::Unchanged)
        showChangeFailure(c);
    // Rebuilt either way: a failed move puts the item back on its document's day.
    RefreshPlanner();
}

void TfraPlanner::popPlannerShowInactiveClick()
{
    Shell().preferences.prgmPlannerShowInactive = m_actShowInactive->isChecked();
    RefreshPlanner();
}

void TfraPlanner::popPlannerBrowseClick()
{
    AssistantAnimate(QStringLiteral("Read"));
    const QDate first = monthFirst();
    const QDate last = first.addMonths(1).addDays(-1);
    TfrmPlannerBrowse browse(first, last, this);
    browse.exec();
    RefreshPlanner();
}

void TfraPlanner::popPlannerPrintClick()
{
    // The month as its list of days and documents.
    const QDate first = monthFirst();
    QList<TfrmDocumentOutput::Line> lines;
    QList<PlannerItem> items = m_month->items();
    std::stable_sort(items.begin(), items.end(), [](const PlannerItem &a, const PlannerItem &b) {
        return a.day != b.day ? a.day < b.day : a.id < b.id;
    });
    for (const PlannerItem &item : items) {
        const QDate day(first.year(), first.month(), item.day);
        lines.append(
            {QStringLiteral("%1 %2: %3").arg(DateToSQL(day), PlannerDayName(day), item.name),
             CurrencyToText(item.value, item.currency.isEmpty() ? QStringLiteral("PLN") : item.currency)});
    }
    TfrmDocumentOutput report(
        lines, QStringLiteral("Kalendarz %1").arg(first.toString(QStringLiteral("yyyy-MM"))), QString());
    report.ReportTitle = QStringLiteral("Kalendarz - Kasomir");
    PreviewReport(report, this,
                  {QStringLiteral("Problem wydruku"),
                   QStringLiteral("Wydrukowanie kalendarza jest niemożliwe."),
                   QStringLiteral("Upewnij się że drukarka jest prawidłowo zainstalowana.")},
                  true);
}

void TfraPlanner::popPlannerExportClick()
{
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz kalendarz"), QString(),
                                                QStringLiteral("Dokument HTML (*.htm)"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".htm");
    const QDate first = monthFirst();
    const QByteArray html =
        PlannerHtml(first, first.addMonths(1).addDays(-1), m_month->items(), m_actShowInactive->isChecked())
            .toUtf8();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(html) != html.size() || !out.commit())
        ShowInfoDialog(
            QStringLiteral("Problem zapisu"), QStringLiteral("Zapisanie kalendarza jest niemożliwe."),
            QStringLiteral("Upewnij się że dostęp do pliku lub dysku jest możliwy."), out.errorString());
}

// ---- The history window ---------------------------------------------------------------------------

TfrmPlannerBrowse::TfrmPlannerBrowse(const QDate &first, const QDate &last, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmPlannerBrowse"));
    setWindowTitle(QStringLiteral("Historia płatności"));
    resize(760, 480);
    auto *menuBar = new QMenuBar(this);
    QMenu *menu = menuBar->addMenu(QStringLiteral("Widok"));
    AddHistoryChoices(menu, this, &m_kind, &m_order, [this] { RefreshHistory(); });
    menu->addSeparator();
    QAction *print = menu->addAction(QStringLiteral("Drukuj płatności"));
    print->setObjectName(QStringLiteral("mnuPrint"));
    connect(print, &QAction::triggered, this, &TfrmPlannerBrowse::btnPrintClick);
    QAction *close = menu->addAction(QStringLiteral("Zamknij"));
    connect(close, &QAction::triggered, this, &QDialog::accept);

    m_grdBrowse = new QTableWidget(0, 6, this);
    m_grdBrowse->setObjectName(QStringLiteral("grdBrowse"));
    m_grdBrowse->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Kategoria"),
                                            QStringLiteral("Tytułem"), QStringLiteral("Podmiot"),
                                            QStringLiteral("Wartość"), QStringLiteral("Zapłacono")});
    m_grdBrowse->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_grdBrowse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdBrowse->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdBrowse->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdBrowse->verticalHeader()->hide();
    m_grdBrowse->setSortingEnabled(true);
    connect(m_grdBrowse, &QTableWidget::cellDoubleClicked, this, &TfrmPlannerBrowse::btnModifyClick);

    const HistoryWindowParts parts = LayOutHistoryWindow(
        this, menuBar, m_grdBrowse, first, last, [this] { RefreshHistory(); }, [this] { btnModifyClick(); },
        [this] { btnDeleteClick(); });
    m_lblHeader = parts.header;
    m_btnFirst = parts.first;
    m_btnLast = parts.last;
    m_lblSummary = parts.summary;
    RefreshHistory();
}

void TfrmPlannerBrowse::RefreshHistory()
{
    m_history =
        PlannerHistory(App().db(), App().profile, m_btnFirst->date(), m_btnLast->date(), m_kind, m_order);
    if (!m_history.ok)
        ShowInfoDialog(
            QStringLiteral("Problem kwerendy"),
            QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza danych nie "
                           "została zablokowana."),
            m_history.error);
    m_lblHeader->setText(m_history.header);
    m_grdBrowse->setSortingEnabled(false);
    m_grdBrowse->setRowCount(int(m_history.rows.size()));
    for (int i = 0; i < m_history.rows.size(); ++i) {
        const HistoryRow &r = m_history.rows.at(i);
        const QStringList cells = {r.Date, r.Category, r.Title, r.Company, r.Value, r.Paid};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setData(Qt::UserRole, r.ID);
            m_grdBrowse->setItem(i, c, item);
        }
    }
    m_grdBrowse->setSortingEnabled(true);
    m_lblSummary->setText(m_history.summary);
}

int TfrmPlannerBrowse::currentId() const
{
    const int row = m_grdBrowse->currentRow();
    if (row < 0 || !m_grdBrowse->item(row, 0))
        return -1;
    bool ok = false;
    const int id = m_grdBrowse->item(row, 0)->data(Qt::UserRole).toInt(&ok);
    return ok ? id : -1;
}

void TfrmPlannerBrowse::btnModifyClick()
{
    const int id = currentId();
    if (id <= 0)
        return;
    if (ModifyDocument(id, this)) {
        QApplication::processEvents();
        RefreshHistory();
    }
}

void TfrmPlannerBrowse::btnDeleteClick()
{
    if (DeleteHistoryDocument(currentId(),
                              QStringLiteral("Aby usunąć istniejącą płatność, musisz zaznaczyć płatność.")))
        RefreshHistory();
}

void TfrmPlannerBrowse::btnPrintClick()
{
    QList<TfrmDocumentOutput::Line> lines;
    for (const HistoryRow &r : m_history.rows)
        lines.append({r.Title, r.Value});
    TfrmDocumentOutput report(lines, m_history.header, m_history.summary);
    PreviewReport(report, this, ListPrintFailure(), true);
}

void InstallPlannerArea()
{
    ViewRegistry::instance().set(QStringLiteral("fraPlanner"),
                                 [](QWidget *parent) { return new TfraPlanner(parent); });
    if (!Pickers().pickCalendar)
        Pickers().pickCalendar = ShowVeltaroCalendar;
}
