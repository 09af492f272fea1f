#pragma once
// The steps of the start and of entering the program that work on folders and data, as plain
// functions: the main window calls them in order; tests call them one by one.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Start step 2: numbers are written with "." — the default locale's and that of the money texts
// (CurrencyToText); the texts stay Polish. kasomir-cli does the same.
void SetKasomirNumberFormat();

// Data of an older generation of the program: program folder + "Globals.mdb".
bool OlderGenerationPresent(const QString &programFolder);
// "Wcześniejsze dane użytkownika" (the start then ends).
void ReportOlderGeneration();
// A program folder whose lower-cased path contains "output".
bool ProgramFolderInOutput(const QString &programFolder);
// "Problem otwierania" (the start goes on).
void ReportOutputFolder();
// "Problem podłączenia" with the engine's error text and the program's version.
void ReportConnectionFailure(const QString &error, const QString &version);

// When the current month is the calendar month of today, today; otherwise the same day of the
// month inside the current month, or its first day when that day does not exist there.
// An unset month (invalid first day) gives today.
QDate DefaultDocumentDate(const QDate &intervalFirst, const QDate &today = QDate::currentDate());

// EnterProgram step 2: whether the profile has a row of Managers.
enum class ProfileRowState { Present, Missing, Failed };
ProfileRowState CheckProfileRow(const QSqlDatabase &db, const QString &profile);

// EnterProgram step 3: the profile's categories. Failed reports "Problem kwerendy".
enum class CategoriesState { Present, Empty, Failed };
CategoriesState CheckProfileCategories(const QSqlDatabase &db, const QString &profile);
// Copies the category tree of "Demonstracja" into the profile (one transaction); a failing row is
// reported and the copy goes on. Returns the number of rows copied; -1 when the demonstration
// categories cannot be read.
int CopyDemonstrationCategories(const QSqlDatabase &db, const QString &profile);

// EnterProgram step 5. Failed reports "Problem kwerendy" / "Wystąpił problem wykonywania kwerendy".
enum class AccountsState { Present, None, Failed };
AccountsState CheckProfileAccounts(const QSqlDatabase &db, const QString &profile);

// The separate archiving tool: "archive" -> "/archive", "restore" -> "/restore" (any letter case),
// anything else no argument.
QStringList ArchiveToolArguments(const QString &mode);
// Program folder + "kasomir-archive".
QString ArchiveToolPath();
// Starts the tool with the arguments of a mode; on failure the message "Błąd archiwizacji " + code
// is shown and false returned. The caller ends the program after a success.
// file: the copy to restore ("/restore FILE"), empty to let the tool ask.
bool StartArchiveTool(const QString &mode, const QString &file = QString());
