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
