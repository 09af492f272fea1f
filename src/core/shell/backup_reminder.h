#pragma once
// The backup reminder of the closing: how old the last backup is and what to ask.

#include <QDate>
#include <QString>

// Whole days between the last backup and today (absolute); -1 when there was none (invalid date).
int BackupAge(const QDate &lastBackup, const QDate &today);
// The first line of the reminder for an age; empty when no reminder is due (0..6 days).
QString BackupReminderLine(int age);
// The whole question text for an age; empty when none is due.
QString BackupReminderText(int age);
// The title of the question.
QString BackupReminderTitle();
// Reads "prgmBackupArchive" of section "Backup" the way the archiving tool writes it
// ("YYYY-MM-DD", optionally followed by a time); an invalid date when absent or unreadable.
QDate ParseBackupDate(const QString &text);
