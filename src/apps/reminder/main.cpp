// Reminder: at login, the restrictions of the profile and the expenses that are due, with the offer
// to start Kasomir. One instance per session; it only reads the database.
#include "frm_default_interface.h"

#include "core/reminder/reminder_routines.h"
#include "core/shell/instance_lock.h"
#include "gui/common/polish_interface.h"
#include "gui/common/qt_prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

// Exit codes: a second start, and a start without a connection.
constexpr int kExitAlreadyRunning = 3;
constexpr int kExitNoConnection = 1;

bool BatchMode() { return qEnvironmentVariableIntValue("KASOMIR_BATCH") != 0; }

void ShowAlreadyRunning()
{
    if (BatchMode()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(ReminderCaption()), qUtf8Printable(ReminderAlreadyRunningText()));
        return;
    }
    QMessageBox box(QMessageBox::Critical, ReminderCaption(), ReminderAlreadyRunningText(), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

// The hidden option "--screenshot FILE": the window is saved to the file once shown, then the
// program ends.
QString ScreenshotFile(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("reminder"));
    QApplication::setOrganizationName(QStringLiteral("veltaro"));
    InstallPolishInterface();
    if (!BatchMode())
        InstallQtPrompt();

    TInstanceLock lock(ReminderInstanceName());
    if (!lock.acquire()) {
        ShowAlreadyRunning();
        return kExitAlreadyRunning;
    }

    QGuiApplication::setApplicationDisplayName(ReminderCaption());
    SetReminderNumberFormat();
    reminder::TfrmDefaultInterface window;
    if (!window.FormCreate())
        return kExitNoConnection;
    window.show();
    window.FormShow();

    const QString screenshot = ScreenshotFile(QApplication::arguments());
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(600, &window, [&window, screenshot] {
            window.grab().save(screenshot);
            QApplication::quit();
        });
    }
    return app.exec();
}
