#include "archive_window.h"

#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "core/shell/archive_routines.h"
#include "core/shell/instance_lock.h"
#include "datastore/database_location.h"
#include "datastore/database_routines.h"
#include "datastore/settings_file.h"
#include "gui/shell/shell_pictures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QVBoxLayout>

namespace
{

const QString kArchiveTitle = QStringLiteral("Kopia zapasowa");
const QString kRestoreTitle = QStringLiteral("Odtwarzanie danych");
const QString kFolderKey = QStringLiteral("prgmBackupFolder");

QString LastFolder()
{
    QString folder = ReadSetting(QStringLiteral("Backup"), kFolderKey);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

// Kasomir ends right after starting the tool; give it a moment to close its database.
bool WaitForKasomirToEnd()
{
    // KASOMIR_ARCHIVE_WAIT: seconds to wait (15 unless set).
    bool set = false;
    const int seconds = qEnvironmentVariableIntValue("KASOMIR_ARCHIVE_WAIT", &set);
    QDeadlineTimer deadline(qint64(set ? qMax(0, seconds) : 15) * 1000);
    while (IsKasomirRunning() && !deadline.hasExpired())
        QThread::msleep(100);
    return !IsKasomirRunning();
}

// The configured database; a setting that cannot be used is shown under the step's title.
bool configuredLocation(const QString &title, const QString &sentence, DatabaseLocation *location)
{
    QString error;
    if (ConfiguredDatabase(location, &error))
        return true;
    ShowInfoDialog(title, sentence, error);
    return false;
}

// Which database a message is about, when it is not the file of this machine.
QString serverNote(const DatabaseLocation &location)
{
    return location.isServer() ? QStringLiteral("\n\nBaza danych: ") + location.displayName() : QString();
}

} // namespace

bool ArchiveCommand(const QString &folderArgument, bool batch)
{
    OpenLog();
    QString folder = folderArgument;
    if (folder.isEmpty()) {
        if (batch)
            return false;
        folder = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Wybierz folder kopii zapasowej"),
                                                   LastFolder());
        if (folder.isEmpty())
            return false;
    }
    DatabaseLocation location;
    if (!configuredLocation(QStringLiteral("Problem archiwizacji"),
                            QStringLiteral("Wykonanie kopii zapasowej danych programu jest niemożliwe."),
                            &location))
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ArchiveOutcome outcome = ArchiveDatabase(location, folder);
    QGuiApplication::restoreOverrideCursor();
    WriteLog(QStringLiteral("kasomir-archive /archive,Folder=") + folder + QStringLiteral(",Result=") +
             (outcome.ok ? outcome.file : outcome.error));
    if (outcome.damaged) {
        // Copying a damaged file would only push the good copies out: offer the newest instead.
        const QString newest = NewestArchive(folder);
        const QString text = DamagedDatabaseQuestion(DatabaseFile(), outcome.error, newest);
        if (newest.isEmpty() || batch) {
            ShowInfoDialog(QStringLiteral("Uszkodzona baza danych"), text, QDir::toNativeSeparators(folder));
            return false;
        }
        if (ShowMessageDialog(QStringLiteral("Uszkodzona baza danych"), text, mkQuestion) == mrYes)
            return RestoreCommand(newest, true, batch);
        return false;
    }
    if (!outcome.ok) {
        ShowInfoDialog(QStringLiteral("Problem archiwizacji"),
                       QStringLiteral("Wykonanie kopii zapasowej danych programu jest niemożliwe."),
                       outcome.error, QDir::toNativeSeparators(folder));
        return false;
    }
    RecordBackupDate(QDate::currentDate());
    WriteSetting(QStringLiteral("Backup"), kFolderKey, folder);
    ShowMessageDialog(kArchiveTitle,
                      QStringLiteral("Kopia zapasowa danych programu została zapisana w pliku:\n") +
                          QDir::toNativeSeparators(outcome.file) + serverNote(location),
                      mkInformation);
    return true;
}

bool RestoreCommand(const QString &fileArgument, bool confirmed, bool batch)
{
    OpenLog();
    QString file = fileArgument;
    if (file.isEmpty()) {
        if (batch)
            return false;
        file = QFileDialog::getOpenFileName(
            nullptr, QStringLiteral("Wybierz kopię zapasową"), LastFolder(),
            QStringLiteral("Kopia zapasowa Kasomir (*.db);;Wszystkie pliki (*)"));
        if (file.isEmpty())
            return false;
    }
    DatabaseLocation location;
    if (!configuredLocation(QStringLiteral("Problem odtwarzania"),
                            QStringLiteral("Odtworzenie danych z kopii zapasowej jest niemożliwe."),
                            &location))
        return false;
    QString error;
    if (!IsValidArchive(file, location, &error)) {
        ShowInfoDialog(QStringLiteral("Problem odtwarzania"),
                       QStringLiteral("Wybrany plik nie jest prawidłową kopią zapasową danych programu."),
                       error, QDir::toNativeSeparators(file));
        return false;
    }
    // While the restore runs, no Kasomir may start: the tool holds Kasomir's lock.
    if (!WaitForKasomirToEnd() || !AcquireKasomirLock()) {
        ShowMessageDialog(
            kRestoreTitle,
            QStringLiteral("Odtworzenie danych jest możliwe tylko wtedy, gdy program Kasomir nie "
                           "jest uruchomiony.\n\nZamknij program Kasomir i spróbuj ponownie."),
            mkMessage);
        return false;
    }
    if (!confirmed &&
        ShowMessageDialog(kRestoreTitle,
                          QStringLiteral("Odtworzyć dane programu z kopii zapasowej?\n\n") +
                              QDir::toNativeSeparators(file) +
                              QStringLiteral("\n\nBieżące dane programu zostaną zastąpione danymi z kopii."),
                          mkQuestion) != mrYes) {
        ReleaseKasomirLock();
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ArchiveOutcome outcome = RestoreDatabase(file, location);
    QGuiApplication::restoreOverrideCursor();
    ReleaseKasomirLock();
    WriteLog(QStringLiteral("kasomir-archive /restore,File=") + file + QStringLiteral(",Result=") +
             (outcome.ok ? QStringLiteral("True") : outcome.error));
    if (!outcome.ok) {
        ShowInfoDialog(QStringLiteral("Problem odtwarzania"),
                       QStringLiteral("Odtworzenie danych z kopii zapasowej jest niemożliwe."), outcome.error,
                       QDir::toNativeSeparators(file));
        return false;
    }
    ShowMessageDialog(kRestoreTitle,
                      QStringLiteral("Dane programu zostały odtworzone z kopii zapasowej. Poprzednie dane "
                                     "zapisano w pliku:\n") +
                          QDir::toNativeSeparators(
                              location.isServer() ? outcome.previous
                                                  : location.file + QStringLiteral(".przed-odtworzeniem")) +
                          serverNote(location),
                      mkInformation);
    return true;
}

TfrmArchiveInterface::TfrmArchiveInterface(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArchiveInterface"));
    setWindowTitle(QStringLiteral("Archiwizacja danych"));
    setWindowIcon(ShellIcon(QStringLiteral("kasomir")));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("Kopia zapasowa pozwala na odtworzenie danych w przypadku awarii "
                                           "komputera. Zapisz ją na wybranym przez siebie dysku."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    auto *archive = new QPushButton(QStringLiteral("&Wykonaj kopię zapasową"), this);
    archive->setObjectName(QStringLiteral("btnArchive"));
    auto *restore = new QPushButton(QStringLiteral("&Odtwórz dane z kopii"), this);
    restore->setObjectName(QStringLiteral("btnRestore"));
    auto *close = new QPushButton(QStringLiteral("&Zamknij"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(archive);
    buttons->addWidget(restore);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(archive, &QPushButton::clicked, this, [] { ArchiveCommand(QString(), false); });
    connect(restore, &QPushButton::clicked, this, [] { RestoreCommand(QString(), false, false); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(460);
}
