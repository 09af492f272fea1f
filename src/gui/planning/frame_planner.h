#pragma once
// The planner view TfraPlanner ("Kartoteka kalendarza"): the budget month as a row per day with the
// month's documents as items in the rows of their dates, moved by dragging them to another row; and
// the payment history window TfrmPlannerBrowse ("Historia płatności").

#include "core/planning/planner_routines.h"
#include "gui/shell/view_frame.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QDialog>
#include <QHash>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class TDateButton;

// The month widget: paints only the visible rows; items are read-only and move between rows only.
class TPlannerMonth : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TPlannerMonth(QWidget *parent = nullptr);
    void setMonth(const QDate &first, const QDate &last);
    void setItems(const QList<PlannerRoutines::PlannerItem> &items);
    void setMarkWeekends(bool mark);
    int rowHeight() const { return 46; }
    int itemWidth() const { return 190; }
    // The item drawn at a viewport point, -1 for none; its row (0 = day 1).
    int itemAt(const QPoint &point) const;
    int rowAt(const QPoint &point) const;
    QRect itemRect(int index) const; // in viewport coordinates
    const QList<PlannerRoutines::PlannerItem> &items() const { return m_items; }
    int selectedId() const { return m_selected >= 0 ? m_items.at(m_selected).id : -1; }
    void clearSelection();
    int paintedItems() const { return m_painted; }

signals:
    void itemSelected(int id);
    void itemDoubleClicked(int id);
    // An item dropped on another row: the document's id, the old and the new day.
    void itemMoved(int id, int fromDay, int toDay);
    void contextMenuAt(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void relayout();
    QDate m_first;
    int m_days = 0;
    bool m_markWeekends = false;
    QList<PlannerRoutines::PlannerItem> m_items;
    QList<QList<int>> m_byRow; // item indexes per row
    QHash<int, int> m_column;  // item index -> its place in its row
    int m_selected = -1;
    int m_dragging = -1;
    QPoint m_pressPos;
    int m_dropRow = -1;
    int m_painted = 0;
};

class TfraPlanner : public TViewFrame
{
    Q_OBJECT
public:
    explicit TfraPlanner(QWidget *parent = nullptr);
    void RefreshView() override { RefreshPlanner(); }
    void PrepareView() override;
    bool ExecuteCommand(const QString &command) override;
    void RefreshPlanner();
    TPlannerMonth *month() const { return m_month; }
    QMenu *menu() const { return m_popPlanner; }

    void popPlannerCreateClick();
    void popPlannerModifyClick();
    void popPlannerDeleteClick();
    void popPlannerToggleClick();
    void popPlannerPopup();
    void popPlannerShowInactiveClick();
    void popPlannerBrowseClick();
    void popPlannerPrintClick();
    void popPlannerExportClick();
    void panPlannerItemMove(int id, int fromDay, int toDay);

private:
    QDate monthFirst() const;
    TPlannerMonth *m_month = nullptr;
    QMenu *m_popPlanner = nullptr;
    QAction *m_actModify = nullptr;
    QAction *m_actDelete = nullptr;
    QAction *m_actToggle = nullptr;
    QAction *m_actShowInactive = nullptr;
    int m_remembered = -1;
};

class TfrmPlannerBrowse : public QDialog
{
    Q_OBJECT
public:
    TfrmPlannerBrowse(const QDate &first, const QDate &last, QWidget *parent = nullptr);
    void RefreshHistory();
    void btnModifyClick();
    void btnDeleteClick();
    void btnPrintClick();
    const PlannerRoutines::HistoryResult &history() const { return m_history; }

private:
    int currentId() const;
    TDateButton *m_btnFirst = nullptr;
    TDateButton *m_btnLast = nullptr;
    QLabel *m_lblHeader = nullptr;
    QLabel *m_lblSummary = nullptr;
    QTableWidget *m_grdBrowse = nullptr;
    PlannerRoutines::HistoryKind m_kind = PlannerRoutines::HistoryKind::All;
    PlannerRoutines::HistoryOrder m_order = PlannerRoutines::HistoryOrder::ByDate;
    PlannerRoutines::HistoryResult m_history;
};

// Binds "fraPlanner" and the calendar pop-up of PickDate.
void InstallPlannerArea();
