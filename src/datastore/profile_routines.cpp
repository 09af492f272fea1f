#include "profile_routines.h"

#include "app_context.h"
#include "database_routines.h"
#include "settings_file.h"

#include "common/message_routines.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sodium.h>

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray folded(const QString &password) { return password.toUpper().toUtf8(); }

} // namespace

QString HashProfilePassword(const QString &password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray secret = folded(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.constData(), quint64(secret.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool HasProfilePassword(const QString &stored) { return !stored.trimmed().isEmpty(); }

bool CheckProfilePassword(const QString &stored, const QString &typed)
{
    if (!HasProfilePassword(stored))
        return true;
    if (!IsPasswordHash(stored))
        return stored.trimmed().toUpper() == typed.toUpper();
    if (!sodiumReady())
        return false;
    const QByteArray hash = stored.trimmed().toLatin1();
    const QByteArray secret = folded(typed);
    return crypto_pwhash_str_verify(hash.constData(), secret.constData(), quint64(secret.size())) == 0;
}

bool CheckProfilePassword(const ProfileRow &row, const QString &typed) { return CheckProfilePassword(row.MSP, typed); }

// --- The profile name of a run ------------------------------------------------------------------

QString ChooseProfileName(const QString &settingsProfile, const QStringList &arguments, const QString &logonName)
{
    QString name = settingsProfile.trimmed();
    if (name.isEmpty())
        name = logonName.trimmed();
    if (!arguments.isEmpty() && arguments.first().contains(QLatin1String("/M")))
        name = arguments.value(1).trimmed();
    if (name.compare(QLatin1String("EMPTY"), Qt::CaseInsensitive) == 0)
        name.clear();
    else if (name.compare(QLatin1String("DEMONSTRATOR"), Qt::CaseInsensitive) == 0)
        name = QString::fromLatin1(kDemonstrationProfile);
    if (name.trimmed().isEmpty())
        name = QString::fromLatin1(kAdministratorProfile);
    return name;
}

QString LogonName()
{
    for (const char *variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

QString LoadProfileName(const QStringList &arguments, const QString &logonName)
{
    return ChooseProfileName(ReadSetting(QStringLiteral("database"), QStringLiteral("prgmUserProfile")), arguments,
                             logonName);
}

QString SynchroProfileName(const QStringList &arguments)
{
    QString name = arguments.value(0).trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2).trimmed();
    return name.isEmpty() ? QString::fromLatin1(kAdministratorProfile) : name;
}

QString ReminderProfileName()
{
    SettingsFile file;
    if (!file.load())
        return QString::fromLatin1(kAdministratorProfile);
    const QString name = file.value(QStringLiteral("database"), QStringLiteral("prgmUserProfile"));
    return name.isEmpty() ? QString::fromLatin1(kAdministratorProfile) : name;
}

// --- Rows of Managers ---------------------------------------------------------------------------

namespace {

const QString kSelectProfile = QStringLiteral("SELECT * FROM Managers WHERE (MSN=?)");

ProfileRow rowFromQuery(const QSqlQuery &q)
{
    ProfileRow row;
    const QSqlRecord r = q.record();
    auto text = [&](const char *column) { return q.value(r.indexOf(QLatin1String(column))).toString(); };
    row.MSN = text("MSN");
    row.MFI = text("MFI");
    row.MLA = text("MLA");
    row.MTC = text("MTC");
    row.MSP = text("MSP");
    row.MCI = text("MCI");
    row.MAD = text("MAD");
    row.MPC = text("MPC");
    row.MPN = text("MPN");
    row.MFN = text("MFN");
    row.MEM = text("MEM");
    return row;
}

QStringList firstColumn(const QString &statement)
{
    QStringList names;
    QSqlQuery q(App().db());
    if (!q.exec(statement))
        return names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QString lastError(const QSqlQuery &q)
{
    const QString text = q.lastError().text().trimmed();
    return text.isEmpty() ? QStringLiteral("nieznany błąd bazy danych") : text;
}

const QString kInvalidTitle = QStringLiteral("Nieprawidłowe informacje");

} // namespace

bool ReadProfile(const QString &name, ProfileRow *row, bool *found, QString *error)
{
    QSqlQuery q(App().db());
    q.prepare(kSelectProfile);
    q.addBindValue(name);
    if (!q.exec()) {
        if (error)
            *error = lastError(q);
        return false;
    }
    const bool exists = q.next();
    if (found)
        *found = exists;
    if (exists && row)
        *row = rowFromQuery(q);
    return true;
}

bool ProfileExists(const QString &name)
{
    bool found = false;
    return ReadProfile(name, nullptr, &found) && found;
}

bool WriteProfile(const ProfileRow &row, QString *error)
{
    bool found = false;
    if (!ReadProfile(row.MSN, nullptr, &found, error))
        return false;
    QSqlQuery q(App().db());
    if (found)
        q.prepare(QStringLiteral("UPDATE Managers SET MFI=?, MLA=?, MTC=?, MSP=?, MCI=?, MAD=?, MPC=?, MPN=?, MFN=?, MEM=? "
                                 "WHERE (MSN=?)"));
    else
        q.prepare(QStringLiteral("INSERT INTO Managers (MFI, MLA, MTC, MSP, MCI, MAD, MPC, MPN, MFN, MEM, MSN) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QString *value : {&row.MFI, &row.MLA, &row.MTC, &row.MSP, &row.MCI, &row.MAD, &row.MPC, &row.MPN,
                                 &row.MFN, &row.MEM, &row.MSN})
        q.addBindValue(*value);
    if (!q.exec()) {
        if (error)
            *error = lastError(q);
        return false;
    }
    return true;
}

QStringList ProfileNames() { return firstColumn(QStringLiteral("SELECT MSN FROM Managers ORDER BY MSN ASC")); }

QStringList LocationNames() { return firstColumn(QStringLiteral("SELECT LNM FROM Locations ORDER BY LNM ASC")); }

// --- Logic of the profile properties dialog --------------------------------------------------------

bool LoadProfileForm(const QString &profile, ProfileForm *form, bool *hasPassword)
{
    ProfileRow row;
    bool found = false;
    QString error;
    if (!ReadProfile(profile, &row, &found, &error)) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                       QStringLiteral("Otworzenie tabeli użytkowników jest niemożliwe. Upewnij się że baza danych nie "
                                      "została zablokowana."),
                       error, kSelectProfile);
        return false;
    }
    ProfileForm f;
    f.MSN = profile;
    if (found) {
        f.MFI = row.MFI;
        f.MLA = row.MLA;
        f.MTC = row.MTC;
        f.MCI = row.MCI;
        f.MAD = row.MAD;
        f.MPC = row.MPC;
        f.MPN = row.MPN;
        f.MFN = row.MFN;
        f.MEM = row.MEM;
    }
    if (form)
        *form = f;
    if (hasPassword)
        *hasPassword = found && HasProfilePassword(row.MSP);
    return true;
}

void FillPersonalPlaceholders(ProfileForm &form)
{
    form.MFI = QStringLiteral("(imię)");
    form.MLA = QStringLiteral("(nazwisko)");
    form.MTC = QStringLiteral("(brak)");
    form.MCI = QStringLiteral("(miasto)");
    form.MAD = QStringLiteral("(ulica)");
    form.MPC = QStringLiteral("(kod)");
    form.MPN = QStringLiteral("(telefon)");
    form.MFN = QStringLiteral("(faks)");
    form.MEM = QStringLiteral("(e-mail)");
}

bool HasPersonalPlaceholders(const ProfileForm &form)
{
    return form.MFI == QStringLiteral("(imię)") && form.MLA == QStringLiteral("(nazwisko)");
}

bool RequiredFieldMissing(const QString &text) { return text.trimmed().isEmpty(); }

bool ConfirmProfileForm(ProfileForm &form, const QString &oldName)
{
    for (QString *field : {&form.MSN, &form.MFI, &form.MLA, &form.MTC, &form.MSP, &form.MCI, &form.MAD, &form.MPC,
                           &form.MPN, &form.MFN, &form.MEM})
        *field = field->trimmed();
    if (!form.clearPassword && form.MSP.toUpper() != form.MSP1.toUpper()) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowe hasło"),
                          QStringLiteral("Wprowadzone hasło dostępowe zostało błędnie wprowadzone."), mkMessage);
        return false;
    }
    if (form.MSN.isEmpty()) {
        ShowMessageDialog(kInvalidTitle,
                          QStringLiteral("Nie podano nazwy użytkownika. Wprowadź nazwę zestawu danych użytkownika."),
                          mkMessage);
        return false;
    }
    // Taking over another profile's row would hand its data to whoever opened the dialog.
    if (form.MSN != oldName
        && (ProfileExists(form.MSN)
            || (form.MSN.compare(QLatin1String(kDemonstrationProfile), Qt::CaseInsensitive) == 0
                && oldName.compare(QLatin1String(kDemonstrationProfile), Qt::CaseInsensitive) != 0))) {
        ShowMessageDialog(kInvalidTitle,
                          QStringLiteral("Profil o podanej nazwie już istnieje. Wybierz inną nazwę użytkownika."),
                          mkMessage);
        return false;
    }
    if (form.MFI.isEmpty() || form.MLA.isEmpty() || form.MAD.isEmpty() || form.MPC.isEmpty() || form.MCI.isEmpty()) {
        ShowMessageDialog(kInvalidTitle,
                          QStringLiteral("Niektóre pola oznaczone symbolem gwiazdki nie zostały poprawnie wypełnione. "
                                         "Wprowadź prawidłowe dane oraz wybierz odpowiednie elementy z list."),
                          mkMessage);
        return false;
    }
    if (form.MTC.isEmpty()
        && ShowMessageDialog(kInvalidTitle,
                             QStringLiteral("Numer identyfikacyjny wydaje się być nieprawidłowy. Możesz zapisać "
                                            "nieprawidłowe dane i ewentualnie poprawić je później.\n\nCzy chcesz "
                                            "kontynuować?"),
                             mkQuestion)
               != mrYes)
        return false;
    return true;
}

ProfileCancel CancelProfileForm(const ProfileForm &form)
{
    if (!form.MFI.trimmed().isEmpty() && !form.MLA.trimmed().isEmpty())
        return ProfileCancel::Close;
    const int answer = ShowMessageDialog(
        kInvalidTitle,
        QStringLiteral("Nie podano wymaganych danych bieżącego użytkownika.\n\nAby pracować z programem musisz "
                       "sprecyzować podstawowe właściwości bieżącego użytkownika programu. Możesz wprowadzić znaki "
                       "zapytania do pól z danymi których nie chcesz podawać lub chcesz podać później.\n\nCzy chcesz "
                       "anulować i zakończyć pracę z programem?"),
        mkQuestion);
    return answer == mrYes ? ProfileCancel::CloseAndEnd : ProfileCancel::Stay;
}

bool SaveProfileForm(const QString &oldName, const ProfileForm &form)
{
    const QString saveFailure = QStringLiteral(
        "Zachowanie użytkownika okazało się niemożliwe. Upewnij się że poprawnie wprowadzono parametry użytkownika.");
    QString error;
    ProfileRow target;
    bool targetFound = false;
    ProfileRow old;
    bool oldFound = false;
    if (!ReadProfile(form.MSN, &target, &targetFound, &error)
        || (form.MSN != oldName && !ReadProfile(oldName, &old, &oldFound, &error))) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"), saveFailure, error, kSelectProfile);
        return false;
    }
    ProfileRow row;
    row.MSN = form.MSN;
    row.MFI = form.MFI;
    row.MLA = form.MLA;
    row.MTC = form.MTC;
    row.MCI = form.MCI;
    row.MAD = form.MAD;
    row.MPC = form.MPC;
    row.MPN = form.MPN;
    row.MFN = form.MFN;
    row.MEM = form.MEM;
    if (form.clearPassword) {
        row.MSP.clear();
    } else if (!form.MSP.isEmpty()) {
        row.MSP = HashProfilePassword(form.MSP);
        if (row.MSP.isEmpty()) {
            ShowInfoDialog(QStringLiteral("Problem kwerendy"), saveFailure,
                           QStringLiteral("Zabezpieczenie hasła jest niemożliwe"), QString());
            return false;
        }
    } else {
        // Unchanged: the password of the profile the dialog showed goes with its data.
        row.MSP = targetFound ? target.MSP : (oldFound ? old.MSP : QString());
    }
    if (!WriteProfile(row, &error)) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"), saveFailure, error,
                       targetFound ? QStringLiteral("UPDATE Managers ... WHERE (MSN=?)")
                                   : QStringLiteral("INSERT INTO Managers ..."));
        return false;
    }
    App().profile = form.MSN;
    WriteSetting(QStringLiteral("database"), QStringLiteral("prgmUserProfile"), form.MSN);
    if (oldName.compare(form.MSN, Qt::CaseInsensitive) != 0) {
        ShowMessageDialog(QStringLiteral("Zmiana użytkownika"),
                          QStringLiteral("Powinieneś ponownie uruchomić program aby zmiana zestawu danych została "
                                         "poprawnie zastosowana."),
                          mkInformation);
        return false;
    }
    return true;
}
