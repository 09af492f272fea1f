// Commands over the data store: the database, profiles and the settings file.
#include "cli.h"

#include "datastore/app_context.h"
#include "datastore/database_copy.h"
#include "datastore/database_location.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"
#include "datastore/settings_file.h"

#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace
{

bool connect(bool createWhenMissing = false)
{
    QString error;
    if (ConnectDatabase(&error, createWhenMissing))
        return true;
    cli::fail(QStringLiteral("Problem podłączenia"),
              QStringLiteral("Podłączenie do bazy danych jest niemożliwe. (") + error + u')');
    return false;
}

// --profile, else the profile Kasomir would choose (settings file, logon name).
QString profileOf(const cli::Context &ctx)
{
    return ctx.profile.isEmpty() ? LoadProfileName({}, qEnvironmentVariable("USER")) : ctx.profile;
}

cli::Record profileRecord(const ProfileRow &row)
{
    return {{QStringLiteral("name"), row.MSN},
            {QStringLiteral("first"), row.MFI},
            {QStringLiteral("last"), row.MLA},
            {QStringLiteral("tax"), row.MTC},
            {QStringLiteral("city"), row.MCI},
            {QStringLiteral("address"), row.MAD},
            {QStringLiteral("postal"), row.MPC},
            {QStringLiteral("phone"), row.MPN},
            {QStringLiteral("fax"), row.MFN},
            {QStringLiteral("email"), row.MEM},
            {QStringLiteral("password"),
             HasProfilePassword(row.MSP) ? QStringLiteral("tak") : QStringLiteral("nie")}};
}

int init(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("init"));
    if (!connect(true))
        return cli::Failure;
    DatabaseLocation location;
    ConfiguredDatabase(&location);
    // The file, or the server's address (never with a password).
    cli::print(location.isServer() ? DatabaseUrl(location) : location.file);
    return cli::Ok;
}

int profileList(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("profile list"));
    if (!connect())
        return cli::Failure;
    for (const QString &name : ProfileNames()) {
        ProfileRow row;
        bool found = false;
        if (ReadProfile(name, &row, &found) && found)
            cli::emitRecord(ctx, {{QStringLiteral("name"), row.MSN},
                                  {QStringLiteral("first"), row.MFI},
                                  {QStringLiteral("last"), row.MLA}});
    }
    return cli::Ok;
}

int profileShow(cli::Context &ctx)
{
    if (ctx.args.size() > 1)
        return cli::usage(QStringLiteral("profile show [NAME]"));
    if (!connect())
        return cli::Failure;
    const QString name = ctx.args.isEmpty() ? profileOf(ctx) : ctx.arg(0);
    ProfileRow row;
    bool found = false;
    QString error;
    if (!ReadProfile(name, &row, &found, &error))
        return cli::fail(QStringLiteral("Problem kwerendy"), error);
    if (!found)
        return cli::fail(QStringLiteral("Brak użytkownika"),
                         QStringLiteral("Nie znaleziono profilu ") + name);
    cli::emitRecord(ctx, profileRecord(row));
    return cli::Ok;
}

int profileSet(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral(
        "profile set --first F --last L --city C --address A --postal P [--tax T] [--phone N] [--fax N] "
        "[--email E] [--password PW|-] [--clear-password]");
    struct Option {
        const char *name;
        QString ProfileForm::*field;
    };
    const Option options[] = {
        {"first", &ProfileForm::MFI},   {"last", &ProfileForm::MLA},   {"city", &ProfileForm::MCI},
        {"address", &ProfileForm::MAD}, {"postal", &ProfileForm::MPC}, {"tax", &ProfileForm::MTC},
        {"phone", &ProfileForm::MPN},   {"fax", &ProfileForm::MFN},    {"email", &ProfileForm::MEM}};
    QList<std::pair<QString ProfileForm::*, QString>> given;
    for (const Option &o : options) {
        const QString value = ctx.option(QString::fromLatin1(o.name));
        if (!value.isNull())
            given.append({o.field, value});
    }
    QString password = ctx.option(QStringLiteral("password"));
    const bool passwordGiven = !password.isNull();
    // "-": read from standard input, so the password stays out of the process list.
    if (password == QLatin1String("-")) {
        QTextStream in(stdin);
        password = in.readLine();
    }
    const bool clearPassword = ctx.flag(QStringLiteral("clear-password"));
    if (!ctx.args.isEmpty() || (passwordGiven && clearPassword))
        return cli::usage(synopsis);
    if (!connect())
        return cli::Failure;

    const QString name = profileOf(ctx);
    ProfileForm form;
    if (!LoadProfileForm(name, &form))
        return cli::Failure;
    for (const auto &[field, value] : given)
        form.*field = value;
    form.MSP = form.MSP1 = password;
    form.clearPassword = clearPassword;
    if (!ConfirmProfileForm(form, name))
        return cli::Failure;
    // The name is unchanged, so a false result is a failure already reported.
    if (!SaveProfileForm(name, form))
        return cli::Failure;
    ProfileRow row;
    bool found = false;
    if (ReadProfile(form.MSN, &row, &found) && found)
        cli::emitRecord(ctx, profileRecord(row));
    return cli::Ok;
}

int settingsGet(cli::Context &ctx)
{
    if (ctx.args.size() != 2)
        return cli::usage(QStringLiteral("settings get SECTION KEY"));
    SettingsFile file;
    if (!file.load())
        return cli::fail(QStringLiteral("Problem odczytu"), QStringLiteral("Odczytanie pliku ") +
                                                                file.path() +
                                                                QStringLiteral(" jest niemożliwe."));
    if (!file.contains(ctx.arg(0), ctx.arg(1)))
        return cli::fail(QStringLiteral("Brak ustawienia"), QStringLiteral("Brak klucza ") + ctx.arg(1) +
                                                                QStringLiteral(" w sekcji ") + ctx.arg(0));
    cli::print(file.value(ctx.arg(0), ctx.arg(1)));
    return cli::Ok;
}

int settingsSet(cli::Context &ctx)
{
    if (ctx.args.size() != 3)
        return cli::usage(QStringLiteral("settings set SECTION KEY VALUE"));
    if (ctx.arg(0).trimmed().isEmpty() || ctx.arg(1).trimmed().isEmpty() || ctx.arg(1).contains(u'='))
        return cli::usage(QStringLiteral("settings set SECTION KEY VALUE (klucz bez znaku =)"));
    const QString section = ctx.arg(0);
    QString key = ctx.arg(1);
    // The database's own keys are checked as the programs will read them; a password never goes in.
    if (section.trimmed().compare(QLatin1String(kDatabaseSection), Qt::CaseInsensitive) == 0 &&
        IsDatabaseSettingKey(key)) {
        QString error;
        if (!CheckDatabaseSetting(&key, ctx.arg(2), &error))
            return cli::fail(QStringLiteral("Nieprawidłowe ustawienie"), error);
    }
    if (!WriteSetting(section, key, ctx.arg(2)))
        return cli::fail(QStringLiteral("Problem zapisywania"), SettingsSaveError().isEmpty()
                                                                    ? QStringLiteral("Zapisanie pliku ") +
                                                                          SettingsFile::defaultPath() +
                                                                          QStringLiteral(" jest niemożliwe.")
                                                                    : SettingsSaveError());
    return cli::Ok;
}

int databaseShow(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(QStringLiteral("database"));
    DatabaseLocation location;
    QString error;
    if (!ConfiguredDatabase(&location, &error))
        return cli::fail(QStringLiteral("Nieprawidłowe ustawienie"), error);
    const QString source = !qEnvironmentVariableIsEmpty("KASOMIR_DATABASE_URL")
                               ? QStringLiteral("KASOMIR_DATABASE_URL")
                           : location.isServer() ? QStringLiteral("ustawienia")
                                                 : QStringLiteral("domyślna");
    cli::emitRecord(ctx, {{QStringLiteral("engine"), DatabaseEngineName(location.engine)},
                          {QStringLiteral("url"), DatabaseUrl(location)},
                          {QStringLiteral("where"), location.displayName()},
                          {QStringLiteral("source"), source}});
    return cli::Ok;
}

int databaseCopy(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("database copy --to postgresql://...|sqlite:PLIK");
    const QString url = ctx.option(QStringLiteral("to"));
    if (url.trimmed().isEmpty() || !ctx.args.isEmpty())
        return cli::usage(synopsis);
    DatabaseLocation target;
    QString error;
    if (!ParseDatabaseUrl(url, &target, &error))
        return cli::fail(QStringLiteral("Nieprawidłowy adres"), error);
    // A password typed into the command line would be seen by every user in the process list.
    if (!target.password.isEmpty())
        return cli::fail(
            QStringLiteral("Nieprawidłowy adres"),
            QStringLiteral("Hasło nie może być częścią adresu w wierszu poleceń; podaj je w pliku "
                           "~/.pgpass, w pliku wskazanym zmienną PGPASSFILE albo w pliku usług "
                           "(PGSERVICE)."));
    if (!target.isServer())
        target.file = QFileInfo(target.file).absoluteFilePath();
    if (!connect())
        return cli::Failure;
    QTextStream err(stderr);
    const DatabaseCopyOutcome outcome =
        CopyDatabase(App().db(), target, [&err](const QString &table, qint64 done, qint64 total) {
            err << table << u' ' << done << u'/' << total << Qt::endl;
        });
    if (!outcome.ok)
        return cli::fail(QStringLiteral("Problem kopiowania"), outcome.error);
    for (const TableCopy &table : outcome.tables)
        cli::emitRecord(ctx, {{QStringLiteral("table"), table.table}, {QStringLiteral("rows"), table.rows}});
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("init"), QStringLiteral("init"),
                     QStringLiteral("tworzy folder, tabele i dane słownikowe bazy (bezpieczne wielokrotnie)"),
                     init});
KASOMIR_CLI_COMMAND({QStringLiteral("profile list"), QStringLiteral("profile list"),
                     QStringLiteral("lista profili (użytkowników)"), profileList});
KASOMIR_CLI_COMMAND({QStringLiteral("profile show"), QStringLiteral("profile show [NAME]"),
                     QStringLiteral("dane profilu (bez hasła)"), profileShow});
KASOMIR_CLI_COMMAND({QStringLiteral("profile set"),
                     QStringLiteral("profile set --first F --last L --city C --address A --postal P [...]"),
                     QStringLiteral("zapis danych profilu; --password PW|- (stdin), --clear-password"),
                     profileSet});
KASOMIR_CLI_COMMAND({QStringLiteral("settings get"), QStringLiteral("settings get SECTION KEY"),
                     QStringLiteral("wartość klucza pliku kasomir.ini"), settingsGet});
KASOMIR_CLI_COMMAND({QStringLiteral("settings set"), QStringLiteral("settings set SECTION KEY VALUE"),
                     QStringLiteral("zapis klucza pliku kasomir.ini"), settingsSet});

KASOMIR_CLI_COMMAND({QStringLiteral("database"), QStringLiteral("database"),
                     QStringLiteral("używana baza danych: plik albo serwer (bez hasła)"), databaseShow});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("database copy"), QStringLiteral("database copy --to postgresql://...|sqlite:PLIK"),
     QStringLiteral("kopia wszystkich tabel do pustej bazy (serwer albo plik) w jednej transakcji"),
     databaseCopy});

} // namespace
