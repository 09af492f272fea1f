#pragma once
// Kasomir's main window: the start-up sequence (FormCreate), the start page, entering the program,
// the eight views in one stacked area, the menus, toolbar and status bar, the command map's own
// commands and the closing sequence. There is one main window per process (MainWindow()).

#include "core/shell/command_line.h"
#include "gui/shell/command_table.h"

#include <QDate>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QAbstractButton;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QToolBar;
class TViewFrame;

// A status-bar label that answers a click.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class TfrmDefaultInterface : public QMainWindow {
    Q_OBJECT
public:
    // arguments: the command line after the program's name.
    explicit TfrmDefaultInterface(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TfrmDefaultInterface() override;

    enum class StartResult {
        Running,    // the start page is ready
        Stopped,    // a fatal check failed; the process ends at once without further dialogs
        Terminated, // the program is to end (older data found)
    };
    // The start-up sequence; its dialogs go through the installed prompt.
    StartResult FormCreate();
    // Prepares the start page and starts the update check when asked for.
    void FormShow();
    // The window placement of the settings file (first activation).
    void LoadWindowPlacement();
    bool SaveWindowPlacement();

    // Leaves the start page (address "kasomir:default" of the start page, command "program-enter").
    void EnterProgram();
    bool isWorking() const { return m_working; }

    void ShowCurrentMonth();
    void SetStatusText(const QString &text);
    QDate DefaultDocumentDate() const;
    void PlayNavigationSound(const QString &name);
    void ApplyButtonColours(QAbstractButton *button) const;
    // Fills empty "imgDetailsL/M/R" pictures of a dialog; false when given no dialog.
    bool ApplyDetailsImage(QWidget *dialog) const;
    void ApplyShortcuts();
    // "archive", "restore" or empty; true when the tool started (the program then ends).
    bool RunArchiveTool(const QString &mode, const QString &file = QString());
    // PRAGMA quick_check of the database off the GUI thread; a failure offers the newest backup.
    void CheckDatabaseInBackground();
    void OfferRestoreOfDamagedDatabase(const QString &file, const QString &damage);

    void ShowStartupView();
    void ShowDocumentsView();
    // "Narzędzia → Kalkulator": the desktop's calculator, or the program's own window.
    void OpenCalculator();
    void ShowAccountsView();
    void ShowContactsView();
    void ShowExchangeView();
    void ShowPlannerView();
    void ShowReportsView();
    void ShowRestrictView();
    // Shows one of the eight frames by its object name; false for an unknown name.
    bool ShowView(const QString &frameName);
    TViewFrame *view(const QString &frameName) const;
    TViewFrame *currentView() const;
    QString currentViewName() const;
    // Refreshes a view when it is the visible one (after a command that changed rows).
    void RefreshView(const QString &frameName);

    // Runs a command of the command map; false when the name is not bound.
    bool runCommand(const QString &name, QObject *sender = nullptr);
    // The animated toolbar's command names ("actDocumentExecute" ...); others are ignored.
    bool runToolbarCommand(const QString &toolbarName);
    // A menu entry or navigation action by object name (nullptr when unknown).
    QAction *action(const QString &objectName) const;
    QMenu *menu(const QString &objectName) const;
    QToolBar *toolBar() const { return m_toolbar; }
    // The arguments in force.
    const KasomirCommandLine &commandLine() const { return m_commandLine; }

    // Brings the window to the front (a second start asked for it).
    void raiseWindow();
    // Ends the program after the current handler without the backup reminder.
    void Terminate();
    bool terminationRequested() const { return m_terminated; }
    // The desktop session ends: no backup reminder, the preferences are still written.
    void setEndSession();

Q_SIGNALS:
    // After ApplyShortcuts: views give their popup entries the shortcuts again.
    void shortcutsChanged();
    // After a confirmed month selection.
    void currentMonthChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    void BuildViews();
    void BindCommands();
    void bindDefault(const QString &name, std::function<void(QObject *)> handler);
    void bindLater(const QString &name);
    void setWorkingMenusVisible(bool visible);
    void ShowNavigationView(const QString &frameName);
    void FormCloseQuery();
    void FormClose();
    bool EditProfile();
    void SelectMonth();
    void OrderDocuments(const QString &entry);
    void ApplyDocumentOrder();
    void ToggleAssistant(const QString &entry);
    void ShowAbout();

    KasomirCommandLine m_commandLine;
    QStackedWidget *m_views = nullptr;
    QHash<QString, TViewFrame *> m_frames;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QToolBar *m_toolbar = nullptr;
    QLabel *m_lblStatus = nullptr;
    TClickLabel *m_lblPeroid = nullptr;
    TClickLabel *m_lblManager = nullptr;
    TClickLabel *m_lblUpdate = nullptr;
    QLabel *m_lblProgress = nullptr;
    QProgressBar *m_prgProgress = nullptr;
    QStringList m_defaults; // command names this window bound as defaults
    QString m_statusText;
    bool m_working = false;
    QPointer<QWidget> m_calculator; // the program's own calculator window, while open
    bool m_terminated = false;
    bool m_closing = false;
    bool m_closed = false;
    bool m_skipReminder = false;
};

// The main window of the process (nullptr before it is created and after it is gone).
TfrmDefaultInterface *MainWindow();
