#include "support_area.h"

#include "common/message_routines.h"
#include "core/shell/app_version.h"
#include "core/shell/assistant.h"
#include "core/shell/shell_seams.h"
#include "gui/shell/assistant_window.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/hint_interface.h"
#include "gui/shell/suggest_interface.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>

namespace
{

QPoint MainWindowCorner()
{
    const TfrmDefaultInterface *window = MainWindow();
    return window ? window->geometry().topLeft() : QPoint();
}

TUpdateCheck *UpdateWindow()
{
    // The hidden update window lives for the whole run.
    static QPointer<TUpdateCheck> check;
    if (!check)
        check = new TUpdateCheck(qApp);
    return check;
}

} // namespace

TAssistant &SupportAssistant()
{
    static TAssistant assistant([]() -> std::unique_ptr<IAssistantCharacter> {
        // The window goes before the application does.
        static bool unloadAtQuit = false;
        if (!unloadAtQuit && qApp) {
            unloadAtQuit = true;
            QObject::connect(qApp, &QCoreApplication::aboutToQuit,
                             [] { SupportAssistant().UnloadAssistant(); });
        }
        return std::make_unique<TAssistantCharacter>(MainWindowCorner);
    });
    return assistant;
}

void ApplyUpdateNotice(QWidget *window, const UpdateNotice &notice)
{
    if (!window)
        return;
    auto *update = window->findChild<QLabel *>(QStringLiteral("lblUpdate"));
    auto *status = window->findChild<QLabel *>(QStringLiteral("lblStatus"));
    if (update) {
        update->setText(notice.text);
        update->setVisible(notice.visible);
    }
    if (status)
        status->setVisible(!notice.visible);
}

void StartUpdateCheck()
{
    UpdateWindow()->CheckForUpdate(KasomirVersion(), [](const UpdateCheckResult &result) {
        if (!result.ok) {
            const SupportNotice n = VersionPageFailureNotice(result);
            ShowInfoDialog(n.title, n.text, n.detail, n.secondDetail);
            return;
        }
        ApplyUpdateNotice(MainWindow(), result.notice);
    });
}

void InstallSupportArea()
{
    InstallAssistantSeams(&SupportAssistant());
    Seams().showHintOfTheDay = [] { ShowHintOfTheDay(MainWindow()); };
    Seams().showSuggestion = [] { ShowSuggestion(MainWindow()); };
    Seams().checkForUpdate = [] { StartUpdateCheck(); };
}
