#pragma once
// Folders of the three programs. Every folder returned ends with "/".

#include <QString>

QString ProgramFolder();
// Tests (and a portable copy simulated by them) put the program folder elsewhere; empty restores it.
void SetProgramFolderForTests(const QString &path);
QString TempFolder();
// The per-user data folder of the platform (stands in for "Local AppData").
QString LocalAppDataFolder();
bool FolderExists(const QString &path);
bool EnsureFolder(const QString &path);
// The home of the data: KASOMIR_HOME when set; the program folder of a portable copy (it holds
// "Shared"); otherwise the per-user folder veltaro/kasomir (created when missing).
QString DataHomeFolder();
// Folder of the settings file and the logs + file name (the rule of the home above).
QString DataFilePath(const QString &company, const QString &product, const QString &fileName);
// The database folder: home + "Shared/".
QString DatabaseFolder();
