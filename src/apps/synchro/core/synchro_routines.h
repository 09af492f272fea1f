#pragma once
// What Synchro does, without its window: the profile of the run, the default account, posting
// device payments, reading a payments file, the whole synchronisation with a device and the
// system information of a device. Messages go through ShowMessageDialog / ShowInfoDialog; the
// profile and the connection are those of App().

#include "device.h"
#include "payments_file.h"

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace synchro {

// Title of the program and caption of its windows: "Kasomir - Synchronizacja".
QString ApplicationTitle();

// The profile of the run: the first argument (after the program), trimmed and without enclosing
// double quotes; "Administrator" when it is missing or empty.
QString ProfileFromArguments(const QStringList &arguments);

// The ID of the profile's default account; 0 when there is none, -1 when the query fails
// (*error then holds the engine's text).
int DefaultAccountID(QString *error = nullptr);

// Posting needs the connection and a default account. Otherwise a message says why and false
// comes back; *account gets the default account.
bool CheckPostingPossible(int *account);

enum class PostResult {
    Posted,
    Skipped, // the payment cannot be posted (no date, an invalid record, no category); the next one is tried
    Failed,  // a statement failed: the posting of the file stops and is rolled back
};

// Names are cut to these column widths before they are searched and stored.
inline constexpr int kContactColumnWidth = 255;  // CSN
inline constexpr int kCategoryColumnWidth = 255; // CNM
inline constexpr int kTitleColumnWidth = 255;    // DNM
inline constexpr int kMethodColumnWidth = 50;    // DPT

// Posts one device payment as a settled document of the account, found again by its own
// reference (with profile, date and value), so that reading a file twice changes nothing and no
// other document is ever overwritten. With an occurrence above 0, a document stored under the
// earlier reference form with the same date, value, title, contact, category and method is the
// same payment too (the occurrence-th of them); it keeps its reference. Runs inside the caller's
// transaction.
PostResult AppendDevicePayment(int account, const QDate &date, const QString &title, const QString &contact,
                               const QString &category, const Money &amount, const QString &method,
                               const QString &reference, int occurrence = 0);

struct PostingOutcome {
    bool read = false;      // the file was found and read
    bool committed = false; // its payments were posted (or there were none)
    int posted = 0;
    int skipped = 0;
};

// "Synchronizacja płatności została zakończona. ..." with the two counts.
QString FinalReportText(int posted, int skipped);

// Reads a payments file and posts every payment in one transaction; a failed statement rolls
// everything back and says so. The final report is shown when showReport is set.
PostingOutcome PostPaymentsFile(const QString &path, int account, bool showReport = true);
// The hand-picked file: the posting checks first, then PostPaymentsFile.
PostingOutcome ReadChosenFile(const QString &path, bool showReport = true);

struct SyncOptions {
    bool confirm = true;    // the opening "Synchronizacja" notice
    bool showReport = true; // the final report
};

struct SyncOutcome {
    bool finished = false;  // the file was read and posted
    PostingOutcome posting;
    QStringList copied;     // device file names copied in this run
    QStringList deleted;    // device file names deleted in this run
};

// The local payments file: localFolder + "Payments.csv".
QString LocalPaymentsFile(const QString &localFolder);
// Renames an existing file to name + "-" + yyyymmddhhnnss (+ "-n" when taken) + suffix; true
// when the path is free afterwards. *keptAs gets the new path.
bool KeepUnderDatedName(const QString &path, QString *keptAs = nullptr);

// The whole synchronisation: checks, connection, lock files, copies into localFolder, reading and
// posting, then deleting on the device what was copied and read (Payments.csv and Payments.xml);
// other files stay on the device.
SyncOutcome Synchronize(Device &device, const QString &localFolder, const SyncOptions &options = SyncOptions());

// The device folder chosen in Synchro's window, kept in the settings file (section "Synchro",
// key "prgmDeviceFolder"); empty when none was chosen.
QString LoadDeviceFolder();
bool SaveDeviceFolder(const QString &folder);

// The system information grid.
struct SystemInfoRow {
    QString group;
    QString property;
    QString value;
};
QList<SystemInfoRow> SystemInformationRows(const DeviceProperties &properties);
// Connects and reads the properties; a device that cannot be reached shows "Podłączenie
// niemożliwe" and gives false.
bool ReadSystemInformation(Device &device, QList<SystemInfoRow> &rows);

} // namespace synchro
