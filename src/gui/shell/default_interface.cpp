#include "default_interface.h"

#include "common/date_routines.h"
#include "common/desktop_entry.h"
#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/shell_routines.h"
#include "common/sound_routines.h"
#include "core/shell/app_version.h"
#include "core/shell/archive_routines.h"
#include "core/shell/backup_reminder.h"
#include "core/shell/colour_scheme.h"
#include "core/shell/screen_check.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "core/shell/startup_routines.h"
#include "core/shell/web_addresses.h"
#include "datastore/app_context.h"
#include "datastore/database_location.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"
#include "datastore/settings_file.h"
#include "gui/common/wait_cursor.h"
#include "gui/pickers/calculate_interface.h"
#include "gui/profile/manager_modify.h"
#include "gui/shell/about_dialog.h"
#include "gui/shell/command_map.h"
#include "gui/shell/shell_pictures.h"
#include "gui/shell/shortcuts.h"
#include "gui/shell/view_frame.h"
#include "gui/shell/view_registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QThread>

#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <memory>

namespace
{

TfrmDefaultInterface *g_mainWindow = nullptr;

const QString kDemonstration = QStringLiteral("Demonstracja");

// The toolbar drawn over its background pictures.
class TShellToolBar : public QToolBar
{
public:
    explicit TShellToolBar(QWidget *parent)
        : QToolBar(parent), m_spacing(ShellPicture(QStringLiteral("backgroundtoolbar1"))),
          m_end(ShellPicture(QStringLiteral("backgroundtoolbar2")))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(rect(), m_spacing);
        p.drawPixmap(QRect(width() - 6, 0, 6, height()), m_end);
    }

private:
    QPixmap m_spacing;
    QPixmap m_end;
};

// The status bar over its background picture.
class TShellStatusBar : public QStatusBar
{
public:
    explicit TShellStatusBar(QWidget *parent)
        : QStatusBar(parent), m_back(ShellPicture(QStringLiteral("backgroundstatusbar1")))
    {
        setSizeGripEnabled(true);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter p(this);
            p.drawPixmap(rect(), m_back);
            p.setPen(QColor(0xA9, 0xC4, 0xE3));
            p.drawLine(0, 0, width(), 0);
        }
        QStatusBar::paintEvent(event);
    }

private:
    QPixmap m_back;
};

QString Genitive(int month)
{
    static const char *names[] = {"stycznia", "lutego",   "marca",    "kwietnia",     "maja",      "czerwca",
                                  "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf8(names[month - 1]);
}

} // namespace

TfrmDefaultInterface *MainWindow()
{
    return g_mainWindow;
}

void TClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

TfrmDefaultInterface::TfrmDefaultInterface(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_commandLine(ParseCommandLine(arguments))
{
    g_mainWindow = this;
    setObjectName(QStringLiteral("frmDefaultInterface"));
    setWindowTitle(QStringLiteral("Veltaro Kasomir"));
    setWindowIcon(ShellIcon(QStringLiteral("kasomir")));
    setMinimumSize(640, 440);
    resize(800, 600);
    BuildViews();
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();
    BindCommands();
    setWorkingMenusVisible(false);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { setEndSession(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // The session or the system ended the program without closing the window.
        if (!m_closed && !m_terminated) {
            Shell().endSession = true;
            FormClose();
        }
    });
}

TfrmDefaultInterface::~TfrmDefaultInterface()
{
    for (const QString &name : std::as_const(m_defaults))
        if (CommandMap::instance().isDefault(name))
            CommandMap::instance().remove(name);
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

// --- Building ---------------------------------------------------------------------------------

void TfrmDefaultInterface::BuildViews()
{
    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("pnlViews"));
    setCentralWidget(m_views);
    for (const FrameInfo &info : ViewFrames()) {
        TViewFrame *frame = nullptr;
        if (const ViewRegistry::Factory factory = ViewRegistry::instance().factory(info.objectName))
            frame = factory(m_views);
        if (!frame) {
            if (info.objectName == QLatin1String("fraStartup"))
                frame = new TfraStartupPlaceholder(m_views);
            else
                frame =
                    new TfraPlaceholder(info.title,
                                        QStringLiteral("Ta część programu będzie dostępna w kolejnej wersji "
                                                       "programu."),
                                        m_views);
        }
        frame->setObjectName(info.objectName);
        connect(frame, &TViewFrame::commandRequested, this,
                [this, frame](const QString &command) { runCommand(command, frame); });
        m_frames.insert(info.objectName, frame);
        m_views->addWidget(frame);
    }
    m_views->setCurrentWidget(m_frames.value(QStringLiteral("fraStartup")));
}

void TfrmDefaultInterface::BuildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    for (const MenuInfo &info : MainMenus()) {
        QMenu *m = bar->addMenu(info.caption);
        m->setObjectName(info.objectName);
        m->menuAction()->setObjectName(info.objectName + QStringLiteral("Item"));
        m->setToolTipsVisible(true);
        m_menus.insert(info.objectName, m);
        const QString said = info.assistantText;
        connect(m, &QMenu::aboutToShow, this, [said] { AssistantThink(said); });
    }
    QHash<QString, bool> submenuAdded;
    auto targetMenu = [&](const QString &name) -> QMenu * {
        if (QMenu *m = m_menus.value(name))
            return m;
        for (const SubmenuInfo &sub : MainSubmenus()) {
            if (sub.objectName != name)
                continue;
            QMenu *parentMenu = m_menus.value(sub.parent);
            QMenu *m = parentMenu->addMenu(sub.caption);
            m->setObjectName(sub.objectName);
            m_menus.insert(sub.objectName, m);
            return m;
        }
        return nullptr;
    };
    auto *orderGroup = new QActionGroup(this);
    orderGroup->setExclusive(true);
    for (const MenuEntry &entry : MainMenuEntries()) {
        QMenu *m = targetMenu(entry.menu);
        if (!m)
            continue;
        if (entry.objectName.isEmpty()) {
            m->addSeparator();
            continue;
        }
        QAction *a = m->addAction(entry.caption);
        a->setObjectName(entry.objectName);
        a->setStatusTip(entry.hint);
        a->setToolTip(entry.hint);
        a->setCheckable(entry.checkable);
        a->setData(entry.command);
        if (!entry.icon.isEmpty())
            a->setIcon(ShellIcon(entry.icon));
        if (entry.shortcut == ShortcutSlot::Fixed)
            a->setShortcut(QKeySequence::fromString(entry.fixedShortcut, QKeySequence::PortableText));
        if (DocumentOrderEntries().contains(entry.objectName))
            orderGroup->addAction(a);
        const QString command = entry.command;
        connect(a, &QAction::triggered, this, [this, command, a] { runCommand(command, a); });
        m_actions.insert(entry.objectName, a);
    }
    // The "Pomoc" menu enables the two assistant switches only while the assistant is shown.
    connect(m_menus.value(QStringLiteral("mnuHelp")), &QMenu::aboutToShow, this, [this] {
        const bool visible = action(QStringLiteral("mnuAssistantVisible"))->isChecked();
        action(QStringLiteral("mnuAssistantAnimate"))->setEnabled(visible);
        action(QStringLiteral("mnuAssistantMessage"))->setEnabled(visible);
    });
    // The navigation actions: the toolbar's buttons, also reachable by keyboard.
    for (const NavigationEntry &nav : NavigationEntries()) {
        auto *a = new QAction(ShellIcon(nav.icon), nav.caption, this);
        a->setObjectName(nav.objectName);
        a->setStatusTip(nav.hint);
        a->setToolTip(nav.hint);
        a->setData(nav.command);
        const QString command = nav.command;
        connect(a, &QAction::triggered, this, [this, command, a] { runCommand(command, a); });
        m_actions.insert(nav.objectName, a);
        addAction(a);
    }
}

void TfrmDefaultInterface::BuildToolbar()
{
    m_toolbar = new TShellToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("tlbToolbar"));
    m_toolbar->setWindowTitle(QStringLiteral("Pasek narzędzi"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    QAction *create = action(QStringLiteral("mnuDocumentCreate"));
    for (const NavigationEntry &nav : NavigationEntries()) {
        if (nav.objectName == QLatin1String("actHelpTopics")) {
            m_toolbar->addSeparator();
            auto *createButton =
                new QAction(ShellIcon(QStringLiteral("create")), QStringLiteral("Utwórz"), this);
            createButton->setObjectName(QStringLiteral("actToolbarCreate"));
            createButton->setStatusTip(create->statusTip());
            createButton->setToolTip(create->statusTip());
            connect(createButton, &QAction::triggered, this,
                    [this, createButton] { runCommand(QStringLiteral("document-create"), createButton); });
            m_toolbar->addAction(createButton);
            auto *spacer = new QWidget(m_toolbar);
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_toolbar->addWidget(spacer);
        }
        m_toolbar->addAction(action(nav.objectName));
    }
    for (QToolButton *button : m_toolbar->findChildren<QToolButton *>()) {
        button->setMinimumWidth(76);
        button->setAutoRaise(true);
    }
    addToolBar(Qt::TopToolBarArea, m_toolbar);
}

void TfrmDefaultInterface::BuildStatusBar()
{
    auto *bar = new TShellStatusBar(this);
    bar->setObjectName(QStringLiteral("stbStatus"));
    setStatusBar(bar);
    m_lblStatus = new QLabel(bar);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setMinimumWidth(120);
    bar->addWidget(m_lblStatus, 1);
    m_lblUpdate = new TClickLabel(bar);
    m_lblUpdate->setObjectName(QStringLiteral("lblUpdate"));
    m_lblUpdate->setCursor(Qt::PointingHandCursor);
    m_lblUpdate->setStyleSheet(QStringLiteral("color: #0000B9; text-decoration: underline;"));
    m_lblUpdate->hide();
    bar->addWidget(m_lblUpdate, 1);
    connect(m_lblUpdate, &TClickLabel::clicked, this,
            [this] { runCommand(QStringLiteral("utilities-update"), m_lblUpdate); });
    m_lblProgress = new QLabel(bar);
    m_lblProgress->setObjectName(QStringLiteral("lblProgress"));
    m_lblProgress->hide();
    bar->addPermanentWidget(m_lblProgress);
    m_prgProgress = new QProgressBar(bar);
    m_prgProgress->setObjectName(QStringLiteral("prgProgress"));
    m_prgProgress->setMaximumWidth(140);
    m_prgProgress->setMaximumHeight(16);
    m_prgProgress->hide();
    bar->addPermanentWidget(m_prgProgress);
    m_lblPeroid = new TClickLabel(bar);
    m_lblPeroid->setObjectName(QStringLiteral("lblPeroid"));
    m_lblPeroid->setCursor(Qt::PointingHandCursor);
    m_lblPeroid->setToolTip(QStringLiteral("Bieżący miesiąc budżetowy — kliknij, aby wybrać inny"));
    m_lblPeroid->setMinimumWidth(130);
    m_lblPeroid->setAlignment(Qt::AlignCenter);
    m_lblPeroid->setFrameShape(QFrame::StyledPanel);
    bar->addPermanentWidget(m_lblPeroid);
    m_lblPeroid->hide(); // until a budget month is chosen
    connect(m_lblPeroid, &TClickLabel::clicked, this, [this] {
        if (m_working)
            runCommand(QStringLiteral("settings-interval"), m_lblPeroid);
    });
    m_lblManager = new TClickLabel(bar);
    m_lblManager->setObjectName(QStringLiteral("lblManager"));
    m_lblManager->setCursor(Qt::PointingHandCursor);
    m_lblManager->setToolTip(QStringLiteral("Bieżący użytkownik — kliknij, aby zmienić jego właściwości"));
    m_lblManager->setMinimumWidth(130);
    m_lblManager->setAlignment(Qt::AlignCenter);
    m_lblManager->setFrameShape(QFrame::StyledPanel);
    bar->addPermanentWidget(m_lblManager);
    connect(m_lblManager, &TClickLabel::clicked, this,
            [this] { runCommand(QStringLiteral("settings-manager"), m_lblManager); });
}

void TfrmDefaultInterface::bindDefault(const QString &name, std::function<void(QObject *)> handler)
{
    CommandMap::instance().setDefault(name, std::move(handler));
    if (!m_defaults.contains(name))
        m_defaults << name;
}

void TfrmDefaultInterface::bindLater(const QString &name)
{
    // A command of an area still to come: the visible view may answer it, else the notice.
    bindDefault(name, [this, name](QObject *sender) {
        if (TViewFrame *frame = currentView(); frame && frame->ExecuteCommand(name))
            return;
        // A check mark of an entry that did nothing goes back.
        if (auto *a = qobject_cast<QAction *>(sender); a && a->isCheckable())
            a->setChecked(!a->isChecked());
        ShowNotYetAvailable();
    });
}

void TfrmDefaultInterface::BindCommands()
{
    bindDefault(QStringLiteral("program-enter"), [this](QObject *) { EnterProgram(); });
    bindDefault(QStringLiteral("program-close"), [this](QObject *) { close(); });
    bindDefault(QStringLiteral("view-startup"), [this](QObject *) { ShowStartupView(); });
    // The start page's links to the rest of its lists: the program is entered first. The overdue
    // payments show in the documents view until a browser of their own takes this command.
    for (const char *command : {"overdue-payments", "start-documents"})
        bindDefault(QString::fromLatin1(command), [this](QObject *) {
            if (!m_working)
                EnterProgram();
            if (m_working)
                ShowDocumentsView();
        });
    for (const NavigationEntry &nav : NavigationEntries()) {
        if (nav.frame.isEmpty())
            continue;
        const QString frame = nav.frame;
        bindDefault(nav.command, [this, frame](QObject *) { ShowNavigationView(frame); });
    }
    bindDefault(QStringLiteral("help-topics"), [this](QObject *) {
        ShowHelp();
        PlayNavigationSound(QStringLiteral("Module"));
    });

    for (const char *name :
         {"document-create", "document-modify", "document-delete", "document-import", "document-transfer",
          "document-loan-create", "document-print", "document-search", "document-export", "document-schedule",
          "document-browse-future", "document-browse-current", "document-browse-overdue",
          "budget-balance-month", "budget-balance-global", "settings-leasing", "settings-deposits",
          "settings-currencies", "settings-elements"})
        bindLater(QString::fromLatin1(name));

    bindDefault(QStringLiteral("settings-manager"), [this](QObject *) {
        WaitCursor wait;
        EditProfile();
    });
    bindDefault(QStringLiteral("settings-interval"), [this](QObject *) { SelectMonth(); });
    for (const QString &entry : DocumentOrderEntries()) {
        QString command = action(entry)->data().toString();
        bindDefault(command, [this, entry](QObject *) { OrderDocuments(entry); });
    }
    bindDefault(QStringLiteral("settings-preferences"), [this](QObject *) {
        if (!Seams().editPreferences) {
            ShowNotYetAvailable();
            return;
        }
        if (Seams().editPreferences())
            ApplyShortcuts();
    });

    bindDefault(QStringLiteral("utilities-calculator"), [this](QObject *) { OpenCalculator(); });
    bindDefault(QStringLiteral("utilities-archive"), [this](QObject *sender) {
        const bool fromClose = sender && sender->objectName() == QLatin1String("mnuDocumentClose");
        RunArchiveTool(fromClose ? QStringLiteral("Archive") : QString());
    });
    bindDefault(QStringLiteral("utilities-synchronise"), [](QObject *) {
        const QString path = ProgramFolder() + QStringLiteral("synchro");
        if (QFileInfo(path).isFile()) {
            RunProgram(path, {App().profile}, true);
            return;
        }
        ShowMessageDialog(
            QStringLiteral("Niezaimplementowane"),
            QStringLiteral("Niniejsza funkcja nie jest dostępna w tej dystrybucji programu Kasomir.\n"
                           "(Nie odnaleziono wymaganego pliku programu: ") +
                path +
                QStringLiteral(")\n\nPoszukaj aktualizacji programu na stronie internetowej "
                               "programu: ") +
                ProductSiteAddress(),
            mkMessage);
    });
    bindDefault(QStringLiteral("utilities-update"), [](QObject *) { OpenLocation(UpgradePageAddress()); });
    bindDefault(QStringLiteral("statistic-readings"), [](QObject *) {
        const QString path = ProgramFolder() + QStringLiteral("reading");
        if (QFileInfo(path).isFile()) {
            RunProgram(path, {App().profile}, true);
            return;
        }
        ShowMessageDialog(
            QStringLiteral("Niezaimplementowane"),
            QStringLiteral("Niniejsza funkcja nie jest dostępna w tej edycji programu. Poszukaj "
                           "aktualizacji programu na stronie internetowej programu: ") +
                ProductSiteAddress(),
            mkMessage);
    });

    bindDefault(QStringLiteral("internet-investor"), [](QObject *) { OpenLocation(InvestorSiteAddress()); });
    bindDefault(QStringLiteral("internet-product"), [](QObject *) { OpenLocation(ProductSiteAddress()); });
    bindDefault(QStringLiteral("internet-veltaro"), [](QObject *) { OpenLocation(MakerSiteAddress()); });
    bindDefault(QStringLiteral("internet-recommend"),
                [](QObject *) { OpenLocation(RecommendPageAddress()); });
    bindDefault(QStringLiteral("internet-support"), [](QObject *) { OpenLocation(SupportPageAddress()); });
    bindDefault(QStringLiteral("internet-report"), [](QObject *) {
        if (Seams().showSuggestion)
            Seams().showSuggestion();
        else
            ShowNotYetAvailable();
    });
    bindDefault(QStringLiteral("help-hint"), [](QObject *) {
        if (Seams().showHintOfTheDay)
            Seams().showHintOfTheDay();
        else
            ShowNotYetAvailable();
    });
    bindDefault(QStringLiteral("help-information"), [this](QObject *) { ShowAbout(); });
    bindDefault(QStringLiteral("assistant-visible"),
                [this](QObject *) { ToggleAssistant(QStringLiteral("mnuAssistantVisible")); });
    bindDefault(QStringLiteral("assistant-animate"),
                [this](QObject *) { ToggleAssistant(QStringLiteral("mnuAssistantAnimate")); });
    bindDefault(QStringLiteral("assistant-message"),
                [this](QObject *) { ToggleAssistant(QStringLiteral("mnuAssistantMessage")); });
}

void TfrmDefaultInterface::setWorkingMenusVisible(bool visible)
{
    for (const MenuInfo &info : MainMenus())
        if (info.workingOnly)
            m_menus.value(info.objectName)->menuAction()->setVisible(visible);
    m_toolbar->setVisible(visible);
    // The commands of hidden menus keep silent on the start page (their shortcuts included).
    for (const MenuEntry &entry : MainMenuEntries()) {
        if (entry.objectName.isEmpty())
            continue;
        bool working = true;
        for (const MenuInfo &info : MainMenus())
            if (info.objectName == entry.menu && !info.workingOnly)
                working = false;
        if (entry.menu == QLatin1String("mnuInternet") || entry.menu == QLatin1String("mnuAssistant"))
            working = false;
        if (working)
            m_actions.value(entry.objectName)->setEnabled(visible);
    }
    for (const NavigationEntry &nav : NavigationEntries())
        if (!nav.frame.isEmpty())
            m_actions.value(nav.objectName)->setEnabled(visible);
}

// --- Start -----------------------------------------------------------------------------------

TfrmDefaultInterface::StartResult TfrmDefaultInterface::FormCreate()
{
    // 1. The log of this run.
    Shell().endSession = false;
    OpenLog();
    WriteLog(QStringLiteral("TfrmDefaultInterface.FormCreate,Version=") + KasomirVersion());

    // 2. Colour depth.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && !ScreenColourDepthSufficient(screen->depth())) {
        WriteLog(QStringLiteral("TfrmDefaultInterface.FormCreate,ColourDepth=") +
                 QString::number(screen->depth()));
        ReportScreenColourDepth(KasomirVersion());
        return StartResult::Stopped;
    }

    // 3. The command line.
    if (!m_commandLine.isValid()) {
        WriteLog(QStringLiteral("TfrmDefaultInterface.FormCreate,InvalidParameter=") + m_commandLine.first);
        ReportInvalidArgument(m_commandLine.first);
        return StartResult::Stopped;
    }

    // 4.-5. System version, folders.
    std::optional<WaitCursor> wait(std::in_place);
    LoadShellFolders();
    WriteLog(QStringLiteral("TfrmDefaultInterface.FormCreate,ProgramFolder=") + Shell().programFolder);

    // 6. A folder named output.
    if (ProgramFolderInOutput(Shell().programFolder)) {
        wait.reset();
        ReportOutputFolder();
        wait.emplace();
    }

    // 7.-10. Pictures, toolbar, views and the about entry are part of the window already; the
    // document sort captions are those of the command table.

    // 11. Data of an older generation.
    if (OlderGenerationPresent(Shell().programFolder)) {
        wait.reset();
        ReportOlderGeneration();
        m_terminated = true;
        return StartResult::Terminated;
    }

    // 12. The index files of the old engine do not exist here; the data folder is left alone.

    // 13. The connection.
    QString error;
    DatabaseSettings settings;
    if (!ConnectKasomirDatabase(&error, &settings)) {
        wait.reset();
        if (!error.isEmpty())
            ReportConnectionFailure(error, KasomirVersion());
        return StartResult::Stopped;
    }
    QGuiApplication::setApplicationDisplayName(settings.title);
    setWindowTitle(settings.caption);

    // 15. "/C" empties the database.
    if (m_commandLine.clearDatabase()) {
        const bool cleared = ClearDatabaseSettings();
        WriteLog(QStringLiteral("TfrmDefaultInterface.FormCreate ClearDatabaseSettings=") +
                 (cleared ? QStringLiteral("True") : QStringLiteral("False")));
    }

    // 16. The profile of the run.
    QStringList profileArguments;
    if (!m_commandLine.first.isEmpty() || !m_commandLine.second.isEmpty())
        profileArguments << m_commandLine.first << m_commandLine.second;
    App().profile = LoadProfileName(profileArguments);
    m_lblManager->setText(App().profile);
    WriteLog(QStringLiteral("TfrmDefaultInterface.FormCreate,Profile=") + App().profile);

    // 17. Preferences and colours.
    LoadPreferences(Shell().preferences);
    ApplyShortcuts();
    ApplyDocumentOrder();
    action(QStringLiteral("mnuAssistantVisible"))->setChecked(Shell().preferences.prgmAssistantVisible);
    action(QStringLiteral("mnuAssistantAnimate"))->setChecked(Shell().preferences.prgmAssistantAnimate);
    action(QStringLiteral("mnuAssistantMessage"))->setChecked(Shell().preferences.prgmAssistantMessage);
    LoadColours();

    // 18. Help topics only with a help file.
    const bool help = QFileInfo(Shell().programFolder + QStringLiteral("help/index.html")).isFile();
    action(QStringLiteral("mnuHelpTopics"))->setEnabled(help);
    action(QStringLiteral("actHelpTopics"))->setEnabled(help);

    // 20. The assistant.
    wait.reset();
    if (Shell().preferences.prgmAssistantVisible)
        AssistantLoad();
    AssistantAnimate(QStringLiteral("Greet"));
    AssistantThink(
        QStringLiteral("Witam w programie Kasomir firmy Veltaro. Ten program pozwoli łatwo i efektywnie "
                       "analizować Twoje operacje finansowe."));
    SetStatusText(QStringLiteral("Witamy w programie Kasomir"));
    return StartResult::Running;
}

void TfrmDefaultInterface::FormShow()
{
    {
        WaitCursor wait;
        ShowStartupView();
    }
    if (!Shell().preferences.prgmUpdateCheck)
        return;
    if (!Seams().checkForUpdate)
        WriteLog(QStringLiteral("TfrmDefaultInterface.FormShow: update check not available"));
    else if (IsOnline())
        Seams().checkForUpdate();
    CheckDatabaseInBackground();
}

void TfrmDefaultInterface::CheckDatabaseInBackground()
{
    // A check of the SQLite file; a server keeps its own pages whole (and an old file beside the
    // settings is then not the database).
    DatabaseLocation location;
    if (!ConfiguredDatabase(&location) || location.isServer())
        return;
    const QString file = location.file;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    // Its own read-only connection: the window stays usable while a large file is read.
    auto damage = std::make_shared<QString>();
    QThread *thread = QThread::create([file, damage] {
        QString findings;
        if (!QuickCheckDatabase(file, &findings))
            *damage = findings.isEmpty() ? QStringLiteral("quick_check") : findings;
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this, file, damage] {
        if (!damage->isEmpty())
            OfferRestoreOfDamagedDatabase(file, *damage);
    });
    thread->start(QThread::LowPriority);
}

void TfrmDefaultInterface::OfferRestoreOfDamagedDatabase(const QString &file, const QString &damage)
{
    WriteLog(QStringLiteral("CheckDatabase,") + file + QStringLiteral(",damaged: ") + damage);
    const QString newest =
        NewestArchive(ReadSetting(QStringLiteral("Backup"), QStringLiteral("prgmBackupFolder")));
    const QString title = QStringLiteral("Uszkodzona baza danych");
    const QString text = DamagedDatabaseQuestion(file, damage, newest);
    if (newest.isEmpty()) {
        ShowMessageDialog(title, text, mkMessage);
        return;
    }
    if (ShowMessageDialog(title, text, mkQuestion) == mrYes)
        RunArchiveTool(QStringLiteral("restore"), newest);
}

void TfrmDefaultInterface::LoadWindowPlacement()
{
    WindowPlacement placement;
    QString error;
    if (!::LoadWindowPlacement(placement, &error)) {
        ShowInfoDialog(QStringLiteral("Problem rejestru"),
                       QStringLiteral("Wystąpił problem dostępu do rejestru systemowego"), error,
                       QStringLiteral("Odczytanie informacji zostało anulowane"));
        return;
    }
    const QString state = placement.prgmWindowState;
    if (state.compare(QLatin1String("Maximized"), Qt::CaseInsensitive) == 0) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    if (state.compare(QLatin1String("Minimized"), Qt::CaseInsensitive) == 0) {
        setWindowState(windowState() | Qt::WindowMinimized);
        return;
    }
    QRect rect(placement.wndwPositionL, placement.wndwPositionT,
               qMax(placement.wndwPositionW, minimumWidth()), qMax(placement.wndwPositionH, minimumHeight()));
    // A place on a screen no longer attached would leave the window out of reach.
    bool visible = false;
    for (const QScreen *s : QGuiApplication::screens())
        if (s->availableGeometry().intersects(rect))
            visible = true;
    if (!visible && !QGuiApplication::screens().isEmpty())
        rect.moveTo(50, 50);
    setGeometry(rect);
}

bool TfrmDefaultInterface::SaveWindowPlacement()
{
    WindowPlacement placement;
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        placement.prgmWindowState = QStringLiteral("Minimized");
    else if (state & Qt::WindowMaximized)
        placement.prgmWindowState = QStringLiteral("Maximized");
    else
        placement.prgmWindowState = QStringLiteral("Normal");
    const QRect g = geometry();
    placement.wndwPositionL = g.x();
    placement.wndwPositionT = g.y();
    placement.wndwPositionW = g.width();
    placement.wndwPositionH = g.height();
    QString error;
    return ::SaveWindowPlacement(placement, &error);
}

// --- Entering the program ---------------------------------------------------------------------

bool TfrmDefaultInterface::EditProfile()
{
    if (Seams().editProfileProperties)
        return Seams().editProfileProperties();
    return EditProfileProperties(this);
}

void TfrmDefaultInterface::EnterProgram()
{
    if (m_working)
        return;
    // Not past the start page's password: nothing opens (the hidden --enter included).
    if (Seams().startPagePassed && !Seams().startPagePassed())
        return;
    WriteLog(QStringLiteral("TfrmDefaultInterface.EnterProgram"));
    // 1. The working window.
    m_working = true;
    setWorkingMenusVisible(true);
    ShowDocumentsView();
    std::optional<WaitCursor> wait(std::in_place);
    const QString profile = App().profile;
    const QSqlDatabase db = App().db();

    // 2. The profile's personal data.
    if (profile.compare(kDemonstration, Qt::CaseInsensitive) != 0) {
        const ProfileRowState row = CheckProfileRow(db, profile);
        if (row == ProfileRowState::Failed)
            return;
        if (row == ProfileRowState::Missing) {
            wait.reset();
            if (!EditProfile())
                return;
            wait.emplace();
        }
    }

    // 3. Default categories.
    if (CheckProfileCategories(db, profile) == CategoriesState::Empty)
        SeamCopyDefaultCategories(profile);

    // 4. Keywords.
    SetStatusText(QStringLiteral("Sprawdzanie słów kluczowych dla kategorii"));
    SeamLoadKeywords();

    // 5. Accounts.
    SetStatusText(QStringLiteral("Sprawdzanie ustawień kont finansowych"));
    if (CheckProfileAccounts(db, profile) == AccountsState::None) {
        ShowAccountsView();
        wait.reset();
        SeamCreateFirstAccount();
        RefreshView(QStringLiteral("fraAccount"));
        wait.emplace();
    } else {
        ShowDocumentsView();
    }

    // 6. The budget month.
    SetStatusText(QStringLiteral("Sprawdzanie bieżącego miesiąca finansowego"));
    wait.reset();
    if (!SeamSelectMonth()) {
        WriteLog(QStringLiteral("TfrmDefaultInterface.EnterProgram,MonthCancelled"));
        close();
        return;
    }
    ShowCurrentMonth();
    SeamMonthChanged();
    Q_EMIT currentMonthChanged();
    RefreshView(QStringLiteral("fraDocument"));

    // 7. Hint of the day.
    if (Shell().preferences.prgmShowHint >= 0) {
        if (Seams().showHintOfTheDay)
            Seams().showHintOfTheDay();
        else
            WriteLog(QStringLiteral("TfrmDefaultInterface.EnterProgram: hint of the day not available"));
    }

    // 8. Welcome.
    AssistantThink(
        QStringLiteral("Tutaj znajduje się główne okno programu, które podzielone jest na kategorie oraz "
                       "płatności. Możesz utworzyć płatność klikając przycisk Utwórz."));
    SetStatusText(QStringLiteral("Witamy w programie Kasomir"));
}

void TfrmDefaultInterface::SelectMonth()
{
    if (!SeamSelectMonth())
        return;
    ShowCurrentMonth();
    SeamMonthChanged();
    Q_EMIT currentMonthChanged();
    // The view in sight shows the new month at once; the others read it when they are shown.
    if (currentViewName() == QLatin1String("fraPlanner"))
        ShowPlannerView();
    else if (TViewFrame *frame = currentView())
        frame->RefreshView();
}

void TfrmDefaultInterface::ShowCurrentMonth()
{
    const QDate first = App().intervalFirst;
    if (!first.isValid()) {
        m_lblPeroid->clear();
        m_lblPeroid->hide();
        return;
    }
    m_lblPeroid->show();
    m_lblPeroid->setText(QStringLiteral("%1 %2").arg(first.year()).arg(MonthName(first.month())));
    AssistantThink(QStringLiteral("Wszystkie płatności zapisywane będą dla %1").arg(Genitive(first.month())));
}

void TfrmDefaultInterface::SetStatusText(const QString &text)
{
    m_statusText = text;
    m_lblStatus->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QDate TfrmDefaultInterface::DefaultDocumentDate() const
{
    return ::DefaultDocumentDate(App().intervalFirst);
}

void TfrmDefaultInterface::PlayNavigationSound(const QString &name)
{
    if (!Shell().preferences.prgmPlayWave)
        return;
    const QString file = Shell().soundsFolder + name + QStringLiteral(".wav");
    if (QFileInfo(file).isFile())
        PlaySoundFile(file);
}

void TfrmDefaultInterface::ApplyButtonColours(QAbstractButton *button) const
{
    if (!button)
        return;
    const ColourScheme &c = Colours();
    button->setStyleSheet(
        QStringLiteral(
            "QAbstractButton { background-color: %1; border: 1px solid %2; color: %3; padding: 4px 10px; "
            "border-radius: 2px; }"
            "QAbstractButton:hover { background-color: %4; }"
            "QAbstractButton:focus { background-color: %5; }"
            "QAbstractButton:pressed { background-color: %6; border-color: %7; }")
            .arg(c.colour.name(), c.colourBorder.name(), c.colourText.name(), c.colourHighLight.name(),
                 c.colourFocused.name(), c.colourDown.name(), c.colourShadow.name()));
}

bool TfrmDefaultInterface::ApplyDetailsImage(QWidget *dialog) const
{
    if (!dialog) {
        WriteLog(QStringLiteral("ApplyDetailsImage:cmpParent not assigned"));
        return false;
    }
    static const QList<QPair<QString, QString>> parts = {
        {QStringLiteral("imgDetailsL"), QStringLiteral("DialogDetailsL")},
        {QStringLiteral("imgDetailsM"), QStringLiteral("DialogDetailsM")},
        {QStringLiteral("imgDetailsR"), QStringLiteral("DialogDetailsR")}};
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        for (const auto &part : parts) {
            if (!label->objectName().contains(part.first) || !label->pixmap().isNull())
                continue;
            QPixmap picture = ShellPicture(part.second);
            if (picture.isNull()) {
                // Drawn details: a soft band in the scheme's colour.
                picture = QPixmap(64, 48);
                picture.fill(Colours().colour);
            }
            label->setPixmap(picture);
            label->setScaledContents(true);
        }
    }
    return true;
}

void TfrmDefaultInterface::ApplyShortcuts()
{
    action(QStringLiteral("mnuDocumentCreate"))->setShortcut(CreateShortcut());
    action(QStringLiteral("mnuDocumentModify"))->setShortcut(ModifyShortcut());
    action(QStringLiteral("mnuDocumentDelete"))->setShortcut(DeleteShortcut());
    Q_EMIT shortcutsChanged();
}

void TfrmDefaultInterface::ApplyDocumentOrder()
{
    const Preferences &p = Shell().preferences;
    const bool flags[] = {p.prgmDocumentOrderName, p.prgmDocumentOrderContact, p.prgmDocumentOrderDate,
                          p.prgmDocumentOrderValue};
    const QStringList entries = DocumentOrderEntries();
    int chosen = 2; // by date when nothing is set
    for (int i = 0; i < 4; ++i)
        if (flags[i]) {
            chosen = i;
            break;
        }
    for (int i = 0; i < 4; ++i)
        action(entries.at(i))->setChecked(i == chosen);
}

void TfrmDefaultInterface::OrderDocuments(const QString &entry)
{
    const QStringList entries = DocumentOrderEntries();
    Preferences &p = Shell().preferences;
    bool *flags[] = {&p.prgmDocumentOrderName, &p.prgmDocumentOrderContact, &p.prgmDocumentOrderDate,
                     &p.prgmDocumentOrderValue};
    for (int i = 0; i < 4; ++i) {
        *flags[i] = entries.at(i) == entry;
        action(entries.at(i))->setChecked(*flags[i]);
    }
    RefreshView(QStringLiteral("fraDocument"));
}

void TfrmDefaultInterface::ToggleAssistant(const QString &entry)
{
    QAction *a = action(entry);
    Preferences &p = Shell().preferences;
    if (entry == QLatin1String("mnuAssistantVisible")) {
        p.prgmAssistantVisible = a->isChecked();
        if (a->isChecked()) {
            AssistantLoad();
            AssistantShow();
        } else {
            AssistantHide();
            AssistantUnload();
        }
    } else if (entry == QLatin1String("mnuAssistantAnimate")) {
        p.prgmAssistantAnimate = a->isChecked();
    } else {
        p.prgmAssistantMessage = a->isChecked();
    }
}

void TfrmDefaultInterface::ShowAbout()
{
    AssistantAnimate(QStringLiteral("Write"));
    if (Seams().showAbout) {
        Seams().showAbout();
        return;
    }
    TfrmAboutInterface about(this);
    about.exec();
}

bool TfrmDefaultInterface::RunArchiveTool(const QString &mode, const QString &file)
{
    WriteLog(QStringLiteral("RunArchiveTool,Mode=") + mode);
    if (!StartArchiveTool(mode, file))
        return false;
    // The tool works on a closed database: the program ends (the preferences are still saved).
    m_skipReminder = true;
    if (!m_closing)
        QTimer::singleShot(0, this, [this] { close(); });
    return true;
}

// --- Views ------------------------------------------------------------------------------------

bool TfrmDefaultInterface::ShowView(const QString &frameName)
{
    TViewFrame *frame = m_frames.value(frameName);
    if (!frame)
        return false;
    WaitCursor wait;
    frame->PrepareView();
    m_views->setCurrentWidget(frame);
    return true;
}

void TfrmDefaultInterface::ShowNavigationView(const QString &frameName)
{
    if (!m_working)
        return;
    ShowView(frameName);
    PlayNavigationSound(QStringLiteral("Module"));
}

void TfrmDefaultInterface::ShowStartupView()
{
    ShowView(QStringLiteral("fraStartup"));
}
void TfrmDefaultInterface::ShowDocumentsView()
{
    ShowView(QStringLiteral("fraDocument"));
}
void TfrmDefaultInterface::ShowAccountsView()
{
    AssistantThink(
        QStringLiteral("Tutaj znajduje się kartoteka kont i rachunków bankowych. Możesz wprowadzić wiele "
                       "kont bankowych oraz wiele kont gotówkowych dla różnych celów. Możesz również "
                       "analizować wszystkie swoje konta."));
    ShowView(QStringLiteral("fraAccount"));
}
void TfrmDefaultInterface::ShowContactsView()
{
    AssistantAnimate(QStringLiteral("Read"));
    ShowView(QStringLiteral("fraContact"));
}
void TfrmDefaultInterface::ShowExchangeView()
{
    AssistantAnimate(QStringLiteral("Read"));
    ShowView(QStringLiteral("fraExchange"));
}
void TfrmDefaultInterface::ShowPlannerView()
{
    ShowView(QStringLiteral("fraPlanner"));
}
void TfrmDefaultInterface::ShowReportsView()
{
    ShowView(QStringLiteral("fraReport"));
}
void TfrmDefaultInterface::ShowRestrictView()
{
    ShowView(QStringLiteral("fraRestrict"));
}

TViewFrame *TfrmDefaultInterface::view(const QString &frameName) const
{
    return m_frames.value(frameName);
}

TViewFrame *TfrmDefaultInterface::currentView() const
{
    return qobject_cast<TViewFrame *>(m_views->currentWidget());
}

QString TfrmDefaultInterface::currentViewName() const
{
    const TViewFrame *frame = currentView();
    return frame ? frame->objectName() : QString();
}

void TfrmDefaultInterface::RefreshView(const QString &frameName)
{
    TViewFrame *frame = m_frames.value(frameName);
    if (frame && m_views->currentWidget() == frame)
        frame->RefreshView();
}

// --- Commands ---------------------------------------------------------------------------------

void TfrmDefaultInterface::OpenCalculator()
{
    // The desktop's calculator, started as its menu starts it; else the program's own.
    if (const std::optional<DesktopEntry> entry = FindCalculatorEntry())
        if (RunProgram(entry->program, entry->arguments, false))
            return;
    if (m_calculator) {
        m_calculator->raise();
        m_calculator->activateWindow();
        return;
    }
    auto *calculator = new TfrmCalculateInterface(this);
    calculator->setObjectName(QStringLiteral("frmCalculator"));
    calculator->setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    calculator->setAttribute(Qt::WA_DeleteOnClose);
    m_calculator = calculator;
    calculator->show();
}

bool TfrmDefaultInterface::runCommand(const QString &name, QObject *sender)
{
    return CommandMap::instance().run(name, sender ? sender : this);
}

bool TfrmDefaultInterface::runToolbarCommand(const QString &toolbarName)
{
    const QString command = CommandOfToolbarName(toolbarName);
    if (command.isEmpty())
        return false;
    QAction *a = nullptr;
    for (const NavigationEntry &nav : NavigationEntries())
        if (nav.toolbarCommand == toolbarName)
            a = action(nav.objectName);
    if (a && !a->isEnabled())
        return false;
    return runCommand(command, a);
}

QAction *TfrmDefaultInterface::action(const QString &objectName) const
{
    return m_actions.value(objectName);
}

QMenu *TfrmDefaultInterface::menu(const QString &objectName) const
{
    return m_menus.value(objectName);
}

void TfrmDefaultInterface::raiseWindow()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void TfrmDefaultInterface::Terminate()
{
    m_terminated = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TfrmDefaultInterface::setEndSession()
{
    Shell().endSession = true;
}

// --- Events -----------------------------------------------------------------------------------

bool TfrmDefaultInterface::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // The hint of the entry under the mouse; when it goes, the last status text comes back.
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        m_lblStatus->setText(tip.isEmpty() ? m_statusText : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmDefaultInterface::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && Shell().preferences.prgmAssistantVisible) {
        if (isActiveWindow())
            AssistantShow();
        else
            AssistantHide();
    }
    QMainWindow::changeEvent(event);
}

void TfrmDefaultInterface::FormCloseQuery()
{
    if (Shell().endSession || m_skipReminder || !Shell().preferences.prgmBackupAutostart)
        return;
    const int age = BackupAge(ReadBackupArchiveDate(), QDate::currentDate());
    const QString text = BackupReminderText(age);
    if (text.isEmpty())
        return;
    if (ShowMessageDialog(BackupReminderTitle(), text, mkQuestion) == mrYes)
        runCommand(QStringLiteral("utilities-archive"), action(QStringLiteral("mnuDocumentClose")));
}

void TfrmDefaultInterface::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    AssistantAnimate(QStringLiteral("Wave"));
    // A failed write keeps the old file; the details say why (a full disk).
    if (!SavePreferences(Shell().preferences))
        ShowInfoDialog(QStringLiteral("Problem rejestru"),
                       QStringLiteral("Wystąpił problem dostępu do rejestru systemowego"),
                       SettingsSaveError().isEmpty() ? SettingsFile::defaultPath() : SettingsSaveError(),
                       QStringLiteral("Zapisanie preferencji użytkownika zostało anulowane."));
    if (!SaveWindowPlacement())
        ShowInfoDialog(QStringLiteral("Problem rejestru"),
                       QStringLiteral("Wystąpił problem dostępu do rejestru systemowego"),
                       SettingsSaveError().isEmpty() ? SettingsFile::defaultPath() : SettingsSaveError(),
                       QStringLiteral("Zapisanie pozycji okna zostało anulowane."));
    WriteLog(QStringLiteral("TfrmDefaultInterface.FormClose"));
}

void TfrmDefaultInterface::closeEvent(QCloseEvent *event)
{
    if (!m_closed && !m_terminated) {
        m_closing = true;
        FormCloseQuery();
        FormClose();
    }
    event->accept();
}
