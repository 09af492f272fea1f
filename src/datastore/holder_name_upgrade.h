#pragma once
// Schema step 7: account, card and investment-account names are stored cleaned (HolderName) since
// the dialogs and kasomir-cli clean them on creation and rename. Rows stored before are renamed
// the same way, one log line per rename; a name another row of the profile already has gets
// " (2)" (then " (3)", ...).

#include <QSqlDatabase>
#include <QString>

bool CleanStoredHolderNames(QSqlDatabase &db, QString *error = nullptr);
