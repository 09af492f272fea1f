#include "process_entry.h"

#include "common/log_routines.h"
#include "common/message_routines.h"
#include "core/shell/instance_lock.h"
#include "core/shell/startup_routines.h"
#include "gui/common/polish_interface.h"
#include "gui/common/qt_prompt.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/kasomir_application.h"
#include "gui/shell/shell_pictures.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSplashScreen>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace
{

bool BatchMode()
{
    return qEnvironmentVariableIntValue("KASOMIR_BATCH") != 0;
}

void ShowAlreadyRunning()
{
    const QString text = QStringLiteral("Program Kasomir został już uruchomiony.");
    if (BatchMode()) {
        std::fprintf(stderr, "Kasomir: %s\n", qUtf8Printable(text));
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kasomir"), text, QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

} // namespace

int RunKasomir(TKasomirApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("kasomir"));
    QApplication::setOrganizationName(QStringLiteral("veltaro"));
    if (!BatchMode())
        InstallQtPrompt();

    // 1. One instance: the running one is asked to come to the front.
    if (!AcquireKasomirLock()) {
        NotifyRunningInstance(KasomirInstanceName());
        ShowAlreadyRunning();
        return kExitAlreadyRunning;
    }
    TInstanceServer server(KasomirInstanceName());
    server.listen();

    // 2. Polish widgets and standard dialogs; the program's own numbers are written with "."
    // (by the number routines, never through the widgets' locale).
    InstallPolishInterface();
    SetKasomirNumberFormat();

    // 3. The splash window.
    std::unique_ptr<QSplashScreen> splash;
    if (!BatchMode()) {
        splash = std::make_unique<QSplashScreen>(ShellPicture(QStringLiteral("splashscreen")));
        splash->setObjectName(QStringLiteral("frmSplash"));
        splash->setFixedSize(402, 247);
        splash->show();
        app.processEvents();
    }

    // 4. The main window.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kasomir"));
    TfrmDefaultInterface window(QApplication::arguments().mid(1));
    QObject::connect(&server, &TInstanceServer::raiseRequested, &window, &TfrmDefaultInterface::raiseWindow);
    const TfrmDefaultInterface::StartResult started = window.FormCreate();
    if (started != TfrmDefaultInterface::StartResult::Running) {
        if (splash)
            splash->close();
        CloseLog();
        return started == TfrmDefaultInterface::StartResult::Stopped ? kExitStopped : kExitNormal;
    }

    // 5. Show the window, away with the splash, run.
    window.LoadWindowPlacement();
    window.show();
    window.FormShow();
    if (splash)
        splash->finish(&window);

    const KasomirCommandLine &line = window.commandLine();
    if (line.autoEnter)
        QTimer::singleShot(0, &window, [&window] { window.EnterProgram(); });
    if (!line.screenshotFile.isEmpty()) {
        const QString file = line.screenshotFile;
        QTimer::singleShot(600, &window, [&window, file] {
            window.grab().save(file);
            window.Terminate();
        });
    }
    const int code = app.exec();
    CloseLog();
    return code;
}
