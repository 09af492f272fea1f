// Synchro: brings the payments recorded on a handheld into the database. Started by Kasomir with
// the profile as its one argument; runs only while Kasomir runs.
#include "frm_default.h"

#include "core/kasomir_lock.h"
#include "core/synchro_routines.h"

#include "common/message_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "gui/common/polish_interface.h"
#include "gui/common/qt_prompt.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("synchro"));
    QApplication::setOrganizationName(QStringLiteral("veltaro"));
    QApplication::setApplicationDisplayName(synchro::ApplicationTitle());
    InstallPolishInterface();
    // KASOMIR_BATCH=1 (scripts, tests): no dialog at all; messages go to stderr.
    const bool batch = qEnvironmentVariableIntValue("KASOMIR_BATCH") != 0;
    QtPrompt prompt;
    if (!batch)
        SetPrompt(&prompt);

    App().profile = synchro::ProfileFromArguments(QApplication::arguments());
    // The lock is only read: Synchro never holds Kasomir's lock.
    if (!synchro::CheckStartedByKasomir())
        return 1;

    QString error;
    if (!ConnectSynchroDatabase(&error)) {
        ShowMessageDialog(synchro::ApplicationTitle(), SynchroConnectionFailureText(error), mkMessage);
        if (batch)
            return 1;
    }

    TfrmDefault window;
    window.show();
    const int rc = app.exec();
    SetPrompt(nullptr);
    return rc;
}
