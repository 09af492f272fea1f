// The whole synchronisation with a device folder: checks, lock files, copies, deletions, reports.
#include "synchro_fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>

using namespace synchro;
using namespace synchro_test;

namespace {

class Synchronizing : public SynchroFixture {
protected:
    QString local() const { return home.path(); }
    QStringList deviceFiles() const { return QDir(deviceDir.path()).entryList(QDir::Files, QDir::Name); }
    QStringList localCopies(const QString &pattern) const
    {
        return QDir(home.path()).entryList({pattern}, QDir::Files, QDir::Name);
    }
    void putPayments(const QByteArray &rows = "1,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"gotówka\",-3.50\r\n"
                                              "2,2008-03-06,\"Pensja\",\"Firma\",\"\",\"\",3000\r\n")
    {
        writeFile(device(QStringLiteral("Payments.csv")), handheldBytes(rows));
        writeFile(device(QStringLiteral("Payments.xml")), "<payments/>");
    }
};

} // namespace

TEST_F(Synchronizing, CopiesReadsPostsAndDeletesWhatWasRead)
{
    putPayments();
    writeFile(device(QStringLiteral("Notes.csv")), "inne dane");
    writeFile(device(QStringLiteral("Settings.dat")), "ustawienia");
    TestDevice dev(deviceDir.path());
    const SyncOutcome out = Synchronize(dev, local());
    EXPECT_TRUE(out.finished);
    EXPECT_EQ(out.posting.posted, 2);
    EXPECT_EQ(out.copied, (QStringList{QStringLiteral("Notes.csv"), QStringLiteral("Payments.csv")}));
    EXPECT_EQ(out.deleted, (QStringList{QStringLiteral("Payments.csv"), QStringLiteral("Payments.xml")}));
    // Other files stay on the device; the copies and the local payments file stay here.
    EXPECT_EQ(deviceFiles(), (QStringList{QStringLiteral("Notes.csv"), QStringLiteral("Settings.dat")}));
    EXPECT_TRUE(QFile::exists(LocalPaymentsFile(local())));
    EXPECT_TRUE(QFile::exists(local() + QStringLiteral("Notes.csv")));
    EXPECT_EQ(documents().size(), 2);
    // The notice first, the final report last; nothing else in between.
    ASSERT_EQ(prompt.count(), 2);
    EXPECT_EQ(prompt.calls()[0].title, QStringLiteral("Synchronizacja"));
    EXPECT_TRUE(prompt.calls()[0].text.startsWith(QStringLiteral("Upewnij się że Kasomir nie jest uruchomiony")));
    EXPECT_EQ(prompt.calls()[0].kind, int(mkMessage));
    EXPECT_EQ(prompt.lastText(), FinalReportText(2, 0));
}

TEST_F(Synchronizing, DeviceProgramFolderBelowAMountedDevice)
{
    QDir(deviceDir.path()).mkpath(QStringLiteral("Program Files/Veltaro/Kasomir"));
    writeFile(device(QStringLiteral("Program Files/Veltaro/Kasomir/Payments.csv")),
              handheldBytes("1,2008-03-05,\"Chleb\",\"\",\"Żywność\",\"\",-1\r\n"));
    TestDevice dev(deviceDir.path());
    EXPECT_TRUE(Synchronize(dev, local()).finished);
    EXPECT_FALSE(QFile::exists(device(QStringLiteral("Program Files/Veltaro/Kasomir/Payments.csv"))));
    EXPECT_EQ(documents().size(), 1);
}

TEST_F(Synchronizing, LockFileOnTheDeviceStopsBeforeAnythingIsTouched)
{
    putPayments();
    writeFile(device(QStringLiteral("Kasomir.LCK")), "");
    TestDevice dev(deviceDir.path());
    const SyncOutcome out = Synchronize(dev, local());
    EXPECT_FALSE(out.finished);
    EXPECT_TRUE(out.copied.isEmpty());
    EXPECT_EQ(deviceFiles().size(), 3);
    EXPECT_FALSE(QFile::exists(LocalPaymentsFile(local())));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Synchronizacja niemożliwa"));
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Wykryto że program Kasomir jest wciąż uruchomiony na podłączonym urządzeniu.\r\n\r\n"
                             "Przywołaj program na urządzeniu przez ikonę programu i poprawnie zamknij klikając na Zakończ."));
    EXPECT_TRUE(documents().isEmpty());
}

TEST_F(Synchronizing, StopsWithTheDescribedMessages)
{
    struct Case {
        const char *what;
        std::function<void(TestDevice &)> setUp;
        const char *title;
        const char *text;
    } cases[] = {
        {"no device", [](TestDevice &d) { d.absent = true; }, "Podłączenie niemożliwe",
         "Nie udało się wykryć żadnego urządzenia podłączonego do systemu."},
        {"device error", [](TestDevice &d) { d.errorOnList = true; }, "Podłączenie niemożliwe",
         "Nie udało się wykryć żadnego urządzenia podłączonego do systemu.\r\n\r\n(urządzenie nie odpowiada)"},
        {"copy error", [](TestDevice &d) { d.errorOnCopy = true; }, "Kopiowanie nieudane",
         "Nie udało się skopiować danych z urządzenia przenośnego.\r\n\r\n(przerwane połączenie)"},
    };
    for (const Case &c : cases) {
        putPayments();
        prompt.clear();
        TestDevice dev(deviceDir.path());
        c.setUp(dev);
        EXPECT_FALSE(Synchronize(dev, local()).finished) << c.what;
        EXPECT_EQ(prompt.lastTitle(), QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(prompt.lastText(), QString::fromUtf8(c.text)) << c.what;
        EXPECT_TRUE(QFile::exists(device(QStringLiteral("Payments.csv")))) << c.what;
        EXPECT_TRUE(documents().isEmpty()) << c.what;
    }
}

TEST_F(Synchronizing, NoDataOnTheDevice)
{
    writeFile(device(QStringLiteral("Payments.xml")), "<payments/>");
    TestDevice dev(deviceDir.path());
    EXPECT_FALSE(Synchronize(dev, local()).finished);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Brak danych"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie znaleziono żadnych danych do pobrania z podłączonego urządzenia."
                                                "\r\n\r\nUpewnij się że wprowadzono płatności do urządzenia i spróbuj ponownie."));
    EXPECT_TRUE(QFile::exists(device(QStringLiteral("Payments.xml"))));
}

TEST_F(Synchronizing, FailedCopyLeavesTheFileOnTheDevice)
{
    putPayments();
    writeFile(device(QStringLiteral("Notes.csv")), "inne dane");
    TestDevice dev(deviceDir.path());
    dev.refuseCopy.insert(QStringLiteral("Payments.csv"));
    const SyncOutcome out = Synchronize(dev, local());
    EXPECT_FALSE(out.finished);
    EXPECT_EQ(out.copied, QStringList{QStringLiteral("Notes.csv")});
    EXPECT_TRUE(out.deleted.isEmpty());
    EXPECT_EQ(deviceFiles(), (QStringList{QStringLiteral("Notes.csv"), QStringLiteral("Payments.csv"),
                                          QStringLiteral("Payments.xml")}));
    EXPECT_TRUE(prompt.saw(QStringLiteral("Nie skopiowano pliku płatności z urządzenia przenośnego.")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Brak pliku źródłowego"));
    EXPECT_TRUE(documents().isEmpty());
}

TEST_F(Synchronizing, UnreadableFileStaysOnTheDevice)
{
    putPayments("1,05.03.2008,\"Chleb\",\"\",\"\",\"\",-1\r\n");
    TestDevice dev(deviceDir.path());
    const SyncOutcome out = Synchronize(dev, local());
    EXPECT_FALSE(out.finished);
    EXPECT_FALSE(out.posting.read);
    EXPECT_TRUE(out.deleted.isEmpty());
    EXPECT_TRUE(QFile::exists(device(QStringLiteral("Payments.csv"))));
    EXPECT_TRUE(QFile::exists(device(QStringLiteral("Payments.xml"))));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Importowanie transakcji"));
}

TEST_F(Synchronizing, RolledBackPostingKeepsTheDeviceFiles)
{
    putPayments();
    exec("CREATE TRIGGER refuse BEFORE INSERT ON Documents WHEN NEW.DNM = 'Pensja' "
         "BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    TestDevice dev(deviceDir.path());
    const SyncOutcome out = Synchronize(dev, local());
    EXPECT_FALSE(out.finished);
    EXPECT_TRUE(out.posting.read);
    EXPECT_FALSE(out.posting.committed);
    EXPECT_TRUE(QFile::exists(device(QStringLiteral("Payments.csv"))));
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_FALSE(prompt.saw(QStringLiteral("Pobrano")));
}

TEST_F(Synchronizing, EarlierLocalFileIsKeptUnderADatedName)
{
    writeFile(LocalPaymentsFile(local()), "poprzednie płatności");
    putPayments();
    TestDevice dev(deviceDir.path());
    ASSERT_TRUE(Synchronize(dev, local()).finished);
    const QStringList kept = localCopies(QStringLiteral("Payments-*.csv"));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Payments-\\d{14}\\.csv$")).match(kept[0]).hasMatch()) << kept[0].toStdString();
    QFile f(local() + kept[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("poprzednie płatności"));

    // A second run of the same second does not overwrite the first kept copy.
    putPayments();
    TestDevice again(deviceDir.path());
    ASSERT_TRUE(Synchronize(again, local()).finished);
    EXPECT_GE(localCopies(QStringLiteral("Payments-*.csv")).size(), 2);
    EXPECT_EQ(documents().size(), 2); // the same file posted twice
}

TEST_F(Synchronizing, NoDefaultAccountStopsBeforeTheDeviceIsTouched)
{
    putPayments();
    exec("UPDATE Accounts SET ADF = 0");
    TestDevice dev(deviceDir.path());
    EXPECT_FALSE(Synchronize(dev, local()).finished);
    EXPECT_EQ(dev.calls, 0);
    ASSERT_EQ(prompt.count(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Brak rachunku domyślnego"));
    EXPECT_EQ(deviceFiles().size(), 2);
}

TEST_F(Synchronizing, NoConnectionStopsBeforeTheDeviceIsTouched)
{
    putPayments();
    QSqlDatabase::database(App().connectionName).close();
    TestDevice dev(deviceDir.path());
    EXPECT_FALSE(Synchronize(dev, local()).finished);
    EXPECT_EQ(dev.calls, 0);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Synchronizacja niemożliwa"));
    EXPECT_EQ(deviceFiles().size(), 2);
}

TEST_F(Synchronizing, SystemInformationOfAFolder)
{
    putPayments();
    TestDevice dev(deviceDir.path());
    QList<SystemInfoRow> rows;
    ASSERT_TRUE(ReadSystemInformation(dev, rows));
    ASSERT_EQ(rows.size(), 13);
    QStringList known;
    for (const SystemInfoRow &r : rows)
        if (r.value != QStringLiteral("—"))
            known << r.property;
    EXPECT_EQ(known, (QStringList{QStringLiteral("Pamięć całkowita"), QStringLiteral("Pamięć dostępna"),
                                  QStringLiteral("Załadowanie pamięci"), QStringLiteral("Liczba plików")}));
    EXPECT_EQ(rows[6].value, QStringLiteral("2"));
    EXPECT_EQ(rows[0].group, QStringLiteral("Bateria"));
    EXPECT_EQ(rows[12].property, QStringLiteral("Głębia koloru"));

    TestDevice absent(deviceDir.path());
    absent.absent = true;
    EXPECT_FALSE(ReadSystemInformation(absent, rows));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Podłączenie niemożliwe"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie udało się wykryć właściwości urządzenia przenośnego podłączonego do systemu."));
}

TEST(SystemInformation, KnownValuesAreFormatted)
{
    DeviceProperties p;
    p.mainBatteryPercent = 80;
    p.externalPower = true;
    p.smartphone = false;
    p.systemVersion = QStringLiteral("5.1 (build 1700)");
    p.horizontalResolution = 240;
    const QList<SystemInfoRow> rows = SystemInformationRows(p);
    EXPECT_EQ(rows[0].value, QStringLiteral("80%"));
    EXPECT_EQ(rows[1].value, QStringLiteral("—"));
    EXPECT_EQ(rows[2].value, QStringLiteral("tak"));
    EXPECT_EQ(rows[7].value, QStringLiteral("5.1 (build 1700)"));
    EXPECT_EQ(rows[9].value, QStringLiteral("nie"));
    EXPECT_EQ(rows[11].value, QStringLiteral("240"));
}
