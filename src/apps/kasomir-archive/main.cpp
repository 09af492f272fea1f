// kasomir-archive: the backup copy of Kasomir's data and its restoring, started by Kasomir with
// "/archive" or "/restore" (Kasomir ends right after starting it).
//
//   kasomir-archive                  a small window offering both
//   kasomir-archive /archive [DIR]   a copy into DIR (asked for when not given)
//   kasomir-archive /restore [FILE]  puts FILE back (asked for when not given), after a confirmation
//   --yes                            confirms the restore without asking (scripts)
// KASOMIR_ARCHIVE_WAIT: seconds the restore waits for Kasomir to end (15).
// KASOMIR_BATCH=1: no dialog; messages go to stderr.
#include "archive_window.h"

#include "common/log_routines.h"
#include "common/message_routines.h"
#include "gui/common/qt_prompt.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kasomir-archive"));
    QApplication::setOrganizationName(QStringLiteral("veltaro"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kasomir"));
    const bool batch = qEnvironmentVariableIntValue("KASOMIR_BATCH") != 0;
    if (!batch)
        InstallQtPrompt();

    QStringList args = QApplication::arguments().mid(1);
    const bool yes = args.removeAll(QStringLiteral("--yes")) > 0;
    const QString mode = args.value(0).toLower();
    const QString operand = args.value(1);
    if (mode == QLatin1String("/archive"))
        return ArchiveCommand(operand, batch) ? 0 : 1;
    if (mode == QLatin1String("/restore"))
        return RestoreCommand(operand, yes, batch) ? 0 : 1;
    if (!mode.isEmpty()) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowy parametr"),
                          QStringLiteral("Program archiwizujący przyjmuje parametry /archive lub /restore."),
                          mkMessage);
        return 2;
    }
    if (batch)
        return 2;
    TfrmArchiveInterface window;
    window.show();
    return app.exec();
}
