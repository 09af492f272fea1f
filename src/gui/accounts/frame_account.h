#pragma once
// The accounts view of the main window ("Kartoteka kont"): every money holder of the profile with
// its balance, two sort orders, the analysis panel with the day-by-day balance of the selected
// account over the budget month, the hint panel, the printout and the account commands. The logic
// is AccountViewRoutines'; the create, change and transfer commands are those of the command map.

#include "core/accounts/account_view_routines.h"
#include "gui/shell/view_frame.h"

#include <QDate>
#include <functional>
#include <memory>

class QAction;
class QAreaSeries;
class QChartView;
class QFrame;
class QLabel;
class QLineSeries;
class QListWidget;
class QMenu;
class TAlReport;
class QPushButton;
class QValueAxis;
class QCategoryAxis;
class TDocumentItemDelegate;

// The dialogs the view opens; tests replace them. Empty members mean the real dialogs.
struct AccountViewDialogHooks {
    std::function<void(int accountId)> showBalances;                 // TfrmAccountBalances
    std::function<void(const QString &kind, int holderId)> browse;   // TfrmAccountBrowse
    std::function<void(int exchangeId)> showHoldings;                // holdings of an investment account
};
AccountViewDialogHooks &AccountViewDialogs();

class TfraAccount : public TViewFrame {
    Q_OBJECT
public:
    explicit TfraAccount(QWidget *parent = nullptr);

    void RefreshView() override;
    void PrepareView() override;
    // "account-create", "account-modify", "account-delete", "account-print".
    bool ExecuteCommand(const QString &command) override;

    // The commands.
    void btnCreateClick();
    void btnModifyClick();
    void btnDeleteClick();
    void btnDefaultClick();
    void popAccountDefaultClick();
    void btnTransferClick();
    void btnBalanceClick();
    void btnImportClick();
    void popAccountPrintListClick();
    void popAccountOrderByNameClick();
    void popAccountOrderByTypeClick();
    void popAccountStatisticClick();
    void btnCloseClick();
    void btnHintCloseClick();
    void lsvAccountClick();
    void lsvAccountAnchorClick(const QString &href);

    // The key of the selected entry ("A"/"P"/"E" + name, "-1"); empty when nothing is selected.
    QString selectedKey() const;
    // Selects the entry of a key (false when it is not listed) and runs lsvAccountClick.
    bool selectKey(const QString &key);
    const QList<AccountViewRoutines::AccountViewEntry> &entries() const { return m_entries; }
    QStringList items() const;
    QString headerText() const;
    AccountViewRoutines::AccountOrder order() const { return m_order; }
    void setOrder(AccountViewRoutines::AccountOrder order);
    bool statisticVisible() const { return m_statisticVisible; }
    void setStatisticVisible(bool visible);
    bool hintVisible() const;
    // The points of the chart (day label, value in thousands); empty when the chart is emptied.
    QList<QPair<QString, double>> chartPoints() const;
    // The balances' "today" (tests); an invalid date means the current date.
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }
    void ApplyShortcuts();

    // Prints the list on the default printer; false after "Problem wydruku" (or when cancelled).
    bool PrintList();
    bool PrintToPdf(const QString &fileName);
    // The printout TfrmAccountOutput: one detail line per entry, the header as footer.
    std::unique_ptr<TAlReport> ReportForm() const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Loads the list; the load's result (false: no account or a failure).
    bool BuildList();
    void ShowChart(int accountId);
    void SavePreferenceState() const;
    void updateCommands();
    bool runCommand(const QString &name, const std::function<void()> &fallback);

    QDate m_today;
    AccountViewRoutines::AccountOrder m_order = AccountViewRoutines::AccountOrder::ByName;
    bool m_statisticVisible = true;
    QList<AccountViewRoutines::AccountViewEntry> m_entries;
    QList<QPair<QString, double>> m_points;

    QLabel *m_lblLeftBar = nullptr;
    QLabel *m_lblHeader = nullptr;
    QListWidget *m_lsvAccount = nullptr;
    TDocumentItemDelegate *m_delegate = nullptr;
    QPushButton *m_btnCreate = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnDefault = nullptr;
    QPushButton *m_btnTransfer = nullptr;
    QPushButton *m_btnBalance = nullptr;
    QPushButton *m_btnImport = nullptr;
    QFrame *m_panHint = nullptr;
    QFrame *m_panStatisticHeader = nullptr;
    QFrame *m_panStatistic = nullptr;
    QPushButton *m_btnClose = nullptr;
    QChartView *m_chtAccount = nullptr;
    QLineSeries *m_line = nullptr;
    QAreaSeries *m_area = nullptr;
    QCategoryAxis *m_axisY = nullptr;
    QCategoryAxis *m_axisX = nullptr;
    QMenu *m_popAccount = nullptr;
    QMenu *m_popChart = nullptr;
    QAction *m_popAccountCreate = nullptr;
    QAction *m_popAccountModify = nullptr;
    QAction *m_popAccountDelete = nullptr;
    QAction *m_popAccountDefault = nullptr;
    QAction *m_popAccountPrintList = nullptr;
    QAction *m_popAccountOrderByName = nullptr;
    QAction *m_popAccountOrderByType = nullptr;
    QAction *m_popAccountStatistic = nullptr;
    QAction *m_popChartHide = nullptr;
};

// Binds the view "fraAccount" (call before the main window is created).
void InstallAccountView();
