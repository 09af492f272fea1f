// Profile name choice, the access password, the checks and the saving of the profile dialog.
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include "datastore/app_context.h"
#include "datastore/profile_routines.h"
#include "datastore/settings_file.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

QString storedPassword(const QString &profile)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT MSP FROM Managers WHERE MSN=?"));
    q.addBindValue(profile);
    return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

ProfileForm filledForm(const QString &name)
{
    ProfileForm f;
    f.MSN = name;
    f.MFI = QStringLiteral("Jan");
    f.MLA = QStringLiteral("Kowalski");
    f.MTC = QStringLiteral("85010112345");
    f.MCI = QStringLiteral("Kraków");
    f.MAD = QStringLiteral("ul. Długa 5");
    f.MPC = QStringLiteral("30-001");
    return f;
}

void addProfile(const QString &name, const QString &password = QString())
{
    ProfileRow row;
    row.MSN = name;
    row.MFI = QStringLiteral("Anna");
    row.MLA = QStringLiteral("Nowak");
    row.MSP = password.isEmpty() ? QString() : HashProfilePassword(password);
    ASSERT_TRUE(WriteProfile(row));
}

} // namespace

TEST(ProfileName, ChoiceTable)
{
    const QString demo = QStringLiteral("Demonstracja");
    const QString admin = QStringLiteral("Administrator");
    const struct {
        const char *settings;
        QStringList args;
        const char *logon;
        QString expected;
    } cases[] = {
        {"Dom", {}, "jan", QStringLiteral("Dom")},
        {"  Dom  ", {}, "jan", QStringLiteral("Dom")},
        {"", {}, "jan", QStringLiteral("jan")},
        {"   ", {}, "jan", QStringLiteral("jan")},
        {"", {}, "", admin},
        {"Dom", {QStringLiteral("/M"), QStringLiteral(" Firma ")}, "jan", QStringLiteral("Firma")},
        {"Dom", {QStringLiteral("/M")}, "jan", admin},
        {"", {QStringLiteral("/M"), QStringLiteral("EMPTY")}, "", admin},
        {"", {QStringLiteral("/M"), QStringLiteral("empty")}, "jan", admin},
        {"Dom", {QStringLiteral("/M"), QStringLiteral("DEMONSTRATOR")}, "jan", demo},
        {"Dom", {QStringLiteral("/M"), QStringLiteral("Demonstrator")}, "jan", demo},
        {"DEMONSTRATOR", {}, "jan", demo},
        {"", {}, "EMPTY", admin},
        {"Dom", {QStringLiteral("/C")}, "jan", QStringLiteral("Dom")},
        {"Dom", {QStringLiteral("x/Mx"), QStringLiteral("Inny")}, "jan", QStringLiteral("Inny")},
        {"Dom", {QStringLiteral("/m"), QStringLiteral("Inny")}, "jan", QStringLiteral("Dom")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseProfileName(QString::fromUtf8(c.settings), c.args, QString::fromUtf8(c.logon)), c.expected)
            << c.settings << " / " << c.args.join(u' ').toStdString() << " / " << c.logon;
}

TEST(ProfileName, FromSettingsFileForKasomirReminderAndSynchro)
{
    TempHome home(QStringLiteral("Test"), false);
    EXPECT_EQ(LoadProfileName({}, QStringLiteral("jan")), QStringLiteral("jan"));
    EXPECT_EQ(ReminderProfileName(), QStringLiteral("Administrator")); // no key: not the logon name
    ASSERT_TRUE(WriteSetting(QStringLiteral("database"), QStringLiteral("prgmUserProfile"), QStringLiteral("Dom")));
    EXPECT_EQ(LoadProfileName({}, QStringLiteral("jan")), QStringLiteral("Dom"));
    EXPECT_EQ(ReminderProfileName(), QStringLiteral("Dom"));
    EXPECT_EQ(SynchroProfileName({QStringLiteral(" Dom ")}), QStringLiteral("Dom"));
    EXPECT_EQ(SynchroProfileName({QStringLiteral("\"Dom\"")}), QStringLiteral("Dom"));
    EXPECT_EQ(SynchroProfileName({}), QStringLiteral("Administrator"));
    EXPECT_EQ(SynchroProfileName({QStringLiteral("  ")}), QStringLiteral("Administrator"));
}

TEST(ProfilePassword, HashAcceptsOtherLetterCaseOnly)
{
    const QString hash = HashProfilePassword(QStringLiteral("Źdźbło7"));
    ASSERT_TRUE(IsPasswordHash(hash));
    EXPECT_FALSE(hash.contains(QStringLiteral("dźbło"), Qt::CaseInsensitive));
    EXPECT_NE(hash, HashProfilePassword(QStringLiteral("Źdźbło7"))); // salted
    EXPECT_TRUE(CheckProfilePassword(hash, QStringLiteral("Źdźbło7")));
    EXPECT_TRUE(CheckProfilePassword(hash, QStringLiteral("źDŹBŁO7")));
    EXPECT_FALSE(CheckProfilePassword(hash, QStringLiteral("Zdzblo7")));
    EXPECT_FALSE(CheckProfilePassword(hash, QStringLiteral("Źdźbło7 ")));
    EXPECT_FALSE(CheckProfilePassword(hash, QString()));
    // No password: anything opens; a clear password of an older file still works.
    EXPECT_TRUE(CheckProfilePassword(QString(), QStringLiteral("cokolwiek")));
    EXPECT_TRUE(CheckProfilePassword(QStringLiteral("   "), QString()));
    EXPECT_FALSE(HasProfilePassword(QStringLiteral("  ")));
    EXPECT_TRUE(CheckProfilePassword(QStringLiteral(" Tajne "), QStringLiteral("TAJNE")));
    EXPECT_FALSE(CheckProfilePassword(QStringLiteral("Tajne"), QStringLiteral("Jawne")));
}

TEST(ProfileDialogLogic, ConfirmChecksInOrder)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    ScriptedPrompt prompt(mrNo);
    const struct {
        const char *what;
        std::function<void(ProfileForm &)> change;
        bool accepted;
        const char *title;
        const char *text;
    } cases[] = {
        {"valid", [](ProfileForm &) {}, true, "", ""},
        {"passwords in other case", [](ProfileForm &f) { f.MSP = QStringLiteral("Kot"); f.MSP1 = QStringLiteral("kOT"); },
         true, "", ""},
        {"confirmation with trailing space",
         [](ProfileForm &f) { f.MSP = QStringLiteral("Kot"); f.MSP1 = QStringLiteral("Kot "); }, false,
         "Nieprawidłowe hasło", "Wprowadzone hasło dostępowe zostało błędnie wprowadzone."},
        {"only one password field", [](ProfileForm &f) { f.MSP = QStringLiteral("Kot"); }, false, "Nieprawidłowe hasło", ""},
        {"password before required fields",
         [](ProfileForm &f) { f.MSP = QStringLiteral("a"); f.MFI.clear(); }, false, "Nieprawidłowe hasło", ""},
        {"blank first name", [](ProfileForm &f) { f.MFI = QStringLiteral("  "); }, false, "Nieprawidłowe informacje",
         "Niektóre pola oznaczone symbolem gwiazdki nie zostały poprawnie wypełnione. Wprowadź prawidłowe dane oraz "
         "wybierz odpowiednie elementy z list."},
        {"no city", [](ProfileForm &f) { f.MCI.clear(); }, false, "Nieprawidłowe informacje", ""},
        {"no postal code", [](ProfileForm &f) { f.MPC.clear(); }, false, "Nieprawidłowe informacje", ""},
        {"no tax number, answer Nie", [](ProfileForm &f) { f.MTC.clear(); }, false, "Nieprawidłowe informacje",
         "Numer identyfikacyjny wydaje się być nieprawidłowy. Możesz zapisać nieprawidłowe dane i ewentualnie poprawić "
         "je później.\n\nCzy chcesz kontynuować?"},
        {"empty profile name", [](ProfileForm &f) { f.MSN = QStringLiteral(" "); }, false, "Nieprawidłowe informacje", ""},
        {"clear password ignores fields",
         [](ProfileForm &f) { f.clearPassword = true; f.MSP = QStringLiteral("x"); }, true, "", ""},
    };
    for (const auto &c : cases) {
        prompt.clear();
        ProfileForm form = filledForm(QStringLiteral("Dom"));
        c.change(form);
        EXPECT_EQ(ConfirmProfileForm(form, QStringLiteral("Dom")), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_TRUE(prompt.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(prompt.count(), 1) << c.what;
        EXPECT_EQ(prompt.lastTitle(), QString::fromUtf8(c.title)) << c.what;
        if (*c.text) {
            EXPECT_EQ(prompt.lastText(), QString::fromUtf8(c.text)) << c.what;
        }
    }
    // "Tak" to the tax number question goes on; fields are trimmed (not the confirmation).
    prompt.clear();
    prompt.answer(mrYes);
    ProfileForm form = filledForm(QStringLiteral(" Dom "));
    form.MTC.clear();
    form.MFI = QStringLiteral("  Jan ");
    EXPECT_TRUE(ConfirmProfileForm(form, QStringLiteral("Dom")));
    EXPECT_EQ(prompt.lastKind(), int(mkQuestion));
    EXPECT_EQ(form.MFI, QStringLiteral("Jan"));
    EXPECT_EQ(form.MSN, QStringLiteral("Dom"));
}

TEST(ProfileDialogLogic, RenameOntoAnotherProfileIsRefused)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    addProfile(QStringLiteral("Dom"), QStringLiteral("domowe"));
    addProfile(QStringLiteral("Praca"), QStringLiteral("służbowe"));
    const QString before = storedPassword(QStringLiteral("Praca"));
    ScriptedPrompt prompt;
    for (const char *name : {"Praca", "Demonstracja", "DEMONSTRACJA"}) {
        prompt.clear();
        ProfileForm form = filledForm(QString::fromUtf8(name));
        EXPECT_FALSE(ConfirmProfileForm(form, QStringLiteral("Dom"))) << name;
        EXPECT_EQ(prompt.lastText(), QStringLiteral("Profil o podanej nazwie już istnieje. Wybierz inną nazwę użytkownika."));
    }
    EXPECT_EQ(storedPassword(QStringLiteral("Praca")), before);
    // A new name and the own name are fine.
    prompt.clear();
    ProfileForm form = filledForm(QStringLiteral("Nowy"));
    EXPECT_TRUE(ConfirmProfileForm(form, QStringLiteral("Dom")));
    form = filledForm(QStringLiteral("Dom"));
    EXPECT_TRUE(ConfirmProfileForm(form, QStringLiteral("Dom")));
    EXPECT_TRUE(prompt.empty());
}

TEST(ProfileDialogLogic, SaveSameProfileStoresHashAndKeepsUnchangedPassword)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    ScriptedPrompt prompt;
    ProfileForm form = filledForm(QStringLiteral("Dom"));
    form.MSP = form.MSP1 = QStringLiteral("Tajne");
    EXPECT_TRUE(SaveProfileForm(QStringLiteral("Dom"), form));
    EXPECT_TRUE(prompt.empty());
    const QString hash = storedPassword(QStringLiteral("Dom"));
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_TRUE(CheckProfilePassword(hash, QStringLiteral("tajne")));
    EXPECT_EQ(ReadSetting(QStringLiteral("database"), QStringLiteral("prgmUserProfile")), QStringLiteral("Dom"));

    // The dialog shows no password; empty fields keep it.
    ProfileForm shown;
    bool hasPassword = false;
    ASSERT_TRUE(LoadProfileForm(QStringLiteral("Dom"), &shown, &hasPassword));
    EXPECT_TRUE(hasPassword);
    EXPECT_TRUE(shown.MSP.isEmpty());
    EXPECT_TRUE(shown.MSP1.isEmpty());
    EXPECT_EQ(shown.MLA, QStringLiteral("Kowalski"));
    shown.MAD = QStringLiteral("ul. Krótka 1");
    EXPECT_TRUE(SaveProfileForm(QStringLiteral("Dom"), shown));
    EXPECT_EQ(storedPassword(QStringLiteral("Dom")), hash);

    shown.clearPassword = true;
    EXPECT_TRUE(SaveProfileForm(QStringLiteral("Dom"), shown));
    EXPECT_EQ(storedPassword(QStringLiteral("Dom")), QString());
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Managers")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST(ProfileDialogLogic, RenameCarriesDataAndAsksForRestart)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    addProfile(QStringLiteral("Dom"), QStringLiteral("domowe"));
    ScriptedPrompt prompt;
    ProfileForm form;
    ASSERT_TRUE(LoadProfileForm(QStringLiteral("Dom"), &form));
    form.MSN = QStringLiteral("Dom2");
    EXPECT_FALSE(SaveProfileForm(QStringLiteral("Dom"), form));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Zmiana użytkownika"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Powinieneś ponownie uruchomić program aby zmiana zestawu danych została "
                                                "poprawnie zastosowana."));
    EXPECT_EQ(App().profile, QStringLiteral("Dom2"));
    EXPECT_TRUE(CheckProfilePassword(storedPassword(QStringLiteral("Dom2")), QStringLiteral("DOMOWE")));
    EXPECT_EQ(ReadSetting(QStringLiteral("database"), QStringLiteral("prgmUserProfile")), QStringLiteral("Dom2"));
    // Other letter case only: no message, true.
    prompt.clear();
    form.MSN = QStringLiteral("DOM2");
    EXPECT_TRUE(SaveProfileForm(QStringLiteral("Dom2"), form));
    EXPECT_TRUE(prompt.empty());
}

TEST(ProfileDialogLogic, PlaceholdersAndCancel)
{
    ProfileForm form;
    EXPECT_TRUE(RequiredFieldMissing(QStringLiteral("  ")));
    EXPECT_FALSE(RequiredFieldMissing(QStringLiteral(" a ")));
    FillPersonalPlaceholders(form);
    EXPECT_TRUE(HasPersonalPlaceholders(form));
    EXPECT_EQ(form.MTC, QStringLiteral("(brak)"));
    EXPECT_EQ(form.MEM, QStringLiteral("(e-mail)"));
    form.MLA = QStringLiteral("Nowak");
    EXPECT_FALSE(HasPersonalPlaceholders(form));

    ScriptedPrompt prompt;
    EXPECT_EQ(CancelProfileForm(form), ProfileCancel::Close);
    EXPECT_TRUE(prompt.empty());
    form.MLA.clear();
    prompt.answer(mrNo);
    EXPECT_EQ(CancelProfileForm(form), ProfileCancel::Stay);
    EXPECT_EQ(prompt.lastKind(), int(mkQuestion));
    EXPECT_TRUE(prompt.lastText().endsWith(QStringLiteral("Czy chcesz anulować i zakończyć pracę z programem?")));
    prompt.answer(mrYes);
    EXPECT_EQ(CancelProfileForm(form), ProfileCancel::CloseAndEnd);
}

TEST(ProfileDialogLogic, LoadFailureShowsQueryProblem)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE Managers")));
    ScriptedPrompt prompt;
    ProfileForm form;
    EXPECT_FALSE(LoadProfileForm(QStringLiteral("Dom"), &form));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Otworzenie tabeli użytkowników jest niemożliwe. Upewnij się że baza "
                                                "danych nie została zablokowana."));
    EXPECT_TRUE(ProfileNames().isEmpty());
}
