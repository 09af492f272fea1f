#pragma once
// The steps of the archiving tool and its small window.

#include <QDialog>
#include <QString>

// The copy: folder from the argument or a folder dialog; records "prgmBackupArchive".
bool ArchiveCommand(const QString &folder, bool batch);
// The restore: the file from the argument or a file dialog, only while no Kasomir runs, after a
// confirmation (confirmed = no question).
bool RestoreCommand(const QString &file, bool confirmed, bool batch);

class TfrmArchiveInterface : public QDialog {
    Q_OBJECT
public:
    explicit TfrmArchiveInterface(QWidget *parent = nullptr);
};
