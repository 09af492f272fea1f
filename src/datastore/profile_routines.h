#pragma once
// Profiles: the choice of the profile name of a run, the access password, and the logic of the
// profile properties dialog (load, check, save) as plain functions.

#include <QString>
#include <QStringList>

// One row of Managers.
struct ProfileRow {
    QString MSN; // profile name
    QString MFI; // first name
    QString MLA; // last name
    QString MTC; // tax or personal identification number
    QString MSP; // access password hash (empty = no password)
    QString MCI; // city
    QString MAD; // street address
    QString MPC; // postal code
    QString MPN; // telephone
    QString MFN; // fax
    QString MEM; // e-mail address
};

// --- Access password --------------------------------------------------------------------------
// The password is kept as a salted Argon2id hash (libsodium's encoded string) of the password
// after upper-casing, so that the start page's comparison without regard to letter case still
// holds. Clear text is never stored, logged or shown.

QString HashProfilePassword(const QString &password);
// Whether a stored MSP value is a hash (and not a clear password of an older file).
bool IsPasswordHash(const QString &stored);
// True when the profile has a password (MSP not blank).
bool HasProfilePassword(const QString &stored);
// Whether the typed text opens a profile with the stored MSP: letter case does not matter; a
// blank MSP means no password (anything opens). An older clear MSP is compared trimmed.
bool CheckProfilePassword(const QString &stored, const QString &typed);
bool CheckProfilePassword(const ProfileRow &row, const QString &typed);

// --- The profile name of a run ----------------------------------------------------------------

// Kasomir's rule on given inputs: the settings file's profile (trimmed), else the logon name;
// when the first argument contains "/M", the second argument, trimmed; "EMPTY" (any case) gives
// the empty name and "DEMONSTRATOR" (any case) "Demonstracja"; a blank result "Administrator".
// arguments are the command-line arguments after the program name.
QString ChooseProfileName(const QString &settingsProfile, const QStringList &arguments, const QString &logonName);
// The logon name of the user (USER, else USERNAME, else LOGNAME).
QString LogonName();
// ChooseProfileName with "prgmUserProfile" of section "database" of the settings file.
QString LoadProfileName(const QStringList &arguments, const QString &logonName = LogonName());
// Synchro: the first argument trimmed (one pair of enclosing double quotes removed), or
// "Administrator".
QString SynchroProfileName(const QStringList &arguments);
// Reminder: "prgmUserProfile" as stored (not trimmed); "Administrator" when absent, empty or
// unreadable.
QString ReminderProfileName();

// --- Rows of Managers (connection App().db()) ----------------------------------------------------

// The row of the profile; *found tells whether there is one. False (with the statement's error)
// when the statement fails.
bool ReadProfile(const QString &name, ProfileRow *row, bool *found, QString *error = nullptr);
bool ProfileExists(const QString &name);
// Inserts the row, or updates the row of row.MSN when there is one.
bool WriteProfile(const ProfileRow &row, QString *error = nullptr);
// Every MSN, ordered; errors give the names read so far.
QStringList ProfileNames();
// Every city of Locations, ordered; errors give the names read so far.
QStringList LocationNames();

// --- Logic of the profile properties dialog ------------------------------------------------------

// The dialog's fields, named after their controls. The dialog never shows the stored password:
// MSP and MSP1 start empty. Both left empty keep the password; both filled set a new one;
// clearPassword (the check box "Usuń hasło") removes it.
struct ProfileForm {
    QString MSN, MFI, MLA, MTC, MSP, MSP1, MCI, MAD, MPC, MPN, MFN, MEM;
    bool clearPassword = false;
};

// Personal data of the profile that is current when the dialog opens (password fields empty).
// A failing statement: the information dialog "Problem kwerendy" and false. *hasPassword may be
// null.
bool LoadProfileForm(const QString &profile, ProfileForm *form, bool *hasPassword = nullptr);
// chkManagerSkipPersonal: "(imię)", "(nazwisko)", "(brak)", "(miasto)", "(ulica)", "(kod)",
// "(telefon)", "(faks)", "(e-mail)".
void FillPersonalPlaceholders(ProfileForm &form);
// First name exactly "(imię)" and last name exactly "(nazwisko)".
bool HasPersonalPlaceholders(const ProfileForm &form);
// A required field's marker "*" is visible while this is true (trimmed text empty).
bool RequiredFieldMissing(const QString &text);

// btnConfirmClick: trims the fields (not MSP1) and checks them in order, each failure a message
// and false (the dialog stays open): passwords that differ other than in letter case; an empty
// profile name; a new name that belongs to another existing profile; an empty required field;
// an empty tax number (a question; "Tak" goes on). True: close as confirmed.
bool ConfirmProfileForm(ProfileForm &form, const QString &oldName);

enum class ProfileCancel { Close, Stay, CloseAndEnd };
// btnCancelClick: with first and last name filled the dialog closes; otherwise the question,
// "Nie" keeps it open and "Tak" closes it and ends the program.
ProfileCancel CancelProfileForm(const ProfileForm &form);

// Confirmed: stores the row of form.MSN (the password as decided by the form, hashed), makes it
// the profile of App(), writes "prgmUserProfile" and, when the name changed other than in
// letter case, shows "Zmiana użytkownika" and returns false. A failing statement: the
// information dialog "Problem kwerendy" and false (the profile of App() is not changed).
bool SaveProfileForm(const QString &oldName, const ProfileForm &form);
