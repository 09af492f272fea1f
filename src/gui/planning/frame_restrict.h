#pragma once
// The restrictions view of the main window: the list of the profile's restrictions with their
// state, three sort orders, the analysis panel with the two-bar chart, the printout and the
// create, change and delete commands.

#include "core/planning/restriction_routines.h"
#include "gui/shell/view_frame.h"

#include <QDate>
#include <memory>

class QAction;
class QActionGroup;
class QBarSet;
class QChartView;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class TAlReport;
class QPushButton;
class TRestrictListDelegate;

class TfraRestrict : public TViewFrame {
    Q_OBJECT
public:
    explicit TfraRestrict(QWidget *parent = nullptr);

    void RefreshView() override;
    void PrepareView() override;
    // "restrict-create", "restrict-modify", "restrict-delete", "restrict-print".
    bool ExecuteCommand(const QString &command) override;

    // The commands.
    void btnCreateClick();
    void btnModifyClick();
    void btnDeleteClick();
    void popRestrictPrintClick();
    void popRestrictOrderByNameClick();
    void popRestrictOrderByTypeClick();
    void popRestrictOrderByValueClick();
    void popRestrictStatisticClick();
    void btnCloseClick();
    void lsvRestrictClick();
    void lsvRestrictAnchorClick(const QString &href);

    // The selected item's ID; -1 when nothing is selected or the text gives no number.
    int selectedID() const;
    // Selects the item of a restriction (false when it is not listed) and runs lsvRestrictClick.
    bool selectID(int id);
    QStringList items() const;
    QString headerText() const;
    RestrictOrder order() const { return m_order; }
    void setOrder(RestrictOrder order);
    bool statisticVisible() const { return m_statisticVisible; }
    void setStatisticVisible(bool visible);
    // The bars "pełne" (limit) and "bieżące" (current).
    double chartLimit() const;
    double chartCurrent() const;
    // Whether the current bar shows a passed limit.
    bool chartExceeded() const;
    // The evaluation's "today" (tests); an invalid date means the current date.
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }
    // Gives the create, change and delete entries the configured shortcuts.
    void ApplyShortcuts();

    // Prints the list on the default printer; false after "Problem wydruku" (or when cancelled).
    bool PrintList();
    // The printout as a PDF file.
    bool PrintToPdf(const QString &fileName);
    // The printout TfrmRestrictOutput: one detail line per item, the header as footer.
    std::unique_ptr<TAlReport> ReportForm() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void BuildList();
    // exceeded: the current bar is drawn in the colour of a passed limit.
    void ShowChart(const Money &limit, const Money &current, bool exceeded = false);
    void SavePreferenceState() const;
    QAction *shortcutActionFor(const QKeyEvent *key) const;

    QDate m_today;
    RestrictOrder m_order = RestrictOrder::ByName;
    bool m_statisticVisible = true;
    QLabel *m_lblLeftBar = nullptr;
    QLabel *m_lblHeader = nullptr;
    QListWidget *m_lsvRestrict = nullptr;
    TRestrictListDelegate *m_delegate = nullptr;
    QPushButton *m_btnCreate = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QFrame *m_panStatisticHeader = nullptr;
    QFrame *m_panStatistic = nullptr;
    QPushButton *m_btnClose = nullptr;
    QChartView *m_chtRestrict = nullptr;
    QBarSet *m_barSet = nullptr;
    class QCategoryAxis *m_valueAxis = nullptr;
    QMenu *m_popRestrict = nullptr;
    QAction *m_popRestrictCreate = nullptr;
    QAction *m_popRestrictModify = nullptr;
    QAction *m_popRestrictDelete = nullptr;
    QAction *m_popRestrictPrint = nullptr;
    QAction *m_popRestrictOrderByName = nullptr;
    QAction *m_popRestrictOrderByType = nullptr;
    QAction *m_popRestrictOrderByValue = nullptr;
    QAction *m_popRestrictStatistic = nullptr;
};
