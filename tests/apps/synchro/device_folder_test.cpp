// The device over a folder: program folder lookup, wildcard listing, copies and deletions.
#include "apps/synchro/core/device_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace synchro;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(DeviceFolder, ConnectsOnlyToAnExistingFolder)
{
    QTemporaryDir dir;
    EXPECT_TRUE(DeviceFolder(dir.path()).connect(kConnectTimeout));
    EXPECT_FALSE(DeviceFolder(dir.path() + QStringLiteral("/brak")).connect(kConnectTimeout));
    EXPECT_FALSE(DeviceFolder(QString()).connect(kConnectTimeout));
}

TEST(DeviceFolder, ProgramFolderBelowAMountedDeviceOrTheFolderItself)
{
    QTemporaryDir mounted;
    QDir(mounted.path()).mkpath(QStringLiteral("program files/VELTARO/Kasomir"));
    writeFile(mounted.path() + QStringLiteral("/program files/VELTARO/Kasomir/Payments.csv"), "x");
    writeFile(mounted.path() + QStringLiteral("/Root.csv"), "x");
    DeviceFolder device(mounted.path());
    EXPECT_EQ(device.listFiles(kDeviceProgramFolder, QStringLiteral("*.csv"), kListTimeout),
              QStringList{QStringLiteral("Payments.csv")});

    QTemporaryDir synced;
    writeFile(synced.path() + QStringLiteral("/Payments.csv"), "x");
    EXPECT_EQ(DeviceFolder(synced.path()).listFiles(kDeviceProgramFolder, QStringLiteral("*.csv"), kListTimeout),
              QStringList{QStringLiteral("Payments.csv")});
    EXPECT_TRUE(DeviceFolder(synced.path()).listFiles(QStringLiteral("\\Inny\\"), QStringLiteral("*"), kListTimeout).isEmpty());
}

TEST(DeviceFolder, ListsByWildcardWithoutSubfoldersOrLetterCase)
{
    QTemporaryDir dir;
    writeFile(dir.path() + QStringLiteral("/Payments.csv"), "a");
    writeFile(dir.path() + QStringLiteral("/OLD.CSV"), "b");
    writeFile(dir.path() + QStringLiteral("/Kasomir.lck"), "c");
    writeFile(dir.path() + QStringLiteral("/notes.txt"), "d");
    writeFile(dir.path() + QStringLiteral("/sub/inner.csv"), "e");
    QDir(dir.path()).mkpath(QStringLiteral("folder.csv"));
    DeviceFolder device(dir.path());
    EXPECT_EQ(device.listFiles(kDeviceProgramFolder, QStringLiteral("*.csv"), kListTimeout),
              (QStringList{QStringLiteral("OLD.CSV"), QStringLiteral("Payments.csv")}));
    EXPECT_EQ(device.listFiles(kDeviceProgramFolder, QStringLiteral("*.lck"), kListTimeout),
              QStringList{QStringLiteral("Kasomir.lck")});
    EXPECT_TRUE(device.listFiles(kDeviceProgramFolder, QStringLiteral("*.xml"), kListTimeout).isEmpty());
}

TEST(DeviceFolder, CopiesAndDeletesFilesOfTheProgramFolder)
{
    QTemporaryDir dir, desk;
    writeFile(dir.path() + QStringLiteral("/Payments.csv"), "payments");
    DeviceFolder device(dir.path());
    const QString target = desk.path() + QStringLiteral("/Payments.csv");
    writeFile(target, "older");
    EXPECT_TRUE(device.copyToDesktop(kDeviceProgramFolder + QStringLiteral("payments.CSV"), target, kCopyTimeout));
    EXPECT_EQ(readFile(target), QByteArray("payments"));
    EXPECT_FALSE(device.copyToDesktop(kDeviceProgramFolder + QStringLiteral("Brak.csv"),
                                      desk.path() + QStringLiteral("/Brak.csv"), kCopyTimeout));
    EXPECT_FALSE(QFile::exists(desk.path() + QStringLiteral("/Brak.csv")));

    EXPECT_TRUE(device.deleteFile(kDeviceProgramFolder + QStringLiteral("Payments.csv")));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/Payments.csv")));
    EXPECT_TRUE(device.deleteFile(kDeviceProgramFolder + QStringLiteral("Payments.xml"))); // absent: nothing to do
}

TEST(DeviceFolder, NamesThatLeaveTheFolderAreRefused)
{
    QTemporaryDir dir;
    DeviceFolder device(dir.path());
    EXPECT_THROW(device.localFile(kDeviceProgramFolder + QStringLiteral("..")), DeviceError);
    EXPECT_TRUE(device.localFile(QStringLiteral("\\..\\etc\\passwd")).isEmpty());
    EXPECT_FALSE(IsPlainFileName(QStringLiteral("../x.csv")));
    EXPECT_FALSE(IsPlainFileName(QStringLiteral("a\\b.csv")));
    EXPECT_TRUE(IsPlainFileName(QStringLiteral("Payments.csv")));
}

TEST(DeviceFolder, PropertiesTellWhatAFolderKnows)
{
    QTemporaryDir dir;
    writeFile(dir.path() + QStringLiteral("/a.csv"), "a");
    writeFile(dir.path() + QStringLiteral("/b.lck"), "b");
    const DeviceProperties p = DeviceFolder(dir.path()).properties();
    ASSERT_TRUE(p.fileCount.has_value());
    EXPECT_EQ(*p.fileCount, 2);
    ASSERT_TRUE(p.totalMemory.has_value());
    EXPECT_GT(*p.totalMemory, 0);
    EXPECT_TRUE(p.availableMemory.has_value());
    EXPECT_FALSE(p.mainBatteryPercent.has_value());
    EXPECT_FALSE(p.systemVersion.has_value());
    EXPECT_THROW(DeviceFolder(dir.path() + QStringLiteral("/brak")).properties(), DeviceError);
}

// A device folder may hold links to anywhere and special files: nothing outside the folder is
// read or deleted, and only regular files are copied.
TEST(DeviceFolder, LinksOutOfTheFolderAndSpecialFilesAreNeverFollowed)
{
    QTemporaryDir dir, outside, desk;
    writeFile(outside.path() + QStringLiteral("/Payments.csv"), "outside");
    writeFile(outside.path() + QStringLiteral("/secret.txt"), "secret");
    const QString program = dir.path() + QStringLiteral("/program files/Veltaro");
    QDir().mkpath(program);
    // The program folder is a link to a folder outside the device folder.
    ASSERT_TRUE(QFile::link(outside.path(), program + QStringLiteral("/Kasomir")));
    DeviceFolder device(dir.path());
    EXPECT_NE(device.localFolder(kDeviceProgramFolder), outside.path());
    EXPECT_TRUE(device.deleteFile(QStringLiteral("\\Program Files\\Veltaro\\Kasomir\\Payments.csv")));
    EXPECT_EQ(readFile(outside.path() + QStringLiteral("/Payments.csv")), QByteArray("outside"));

    // Links to files and a pipe in the folder itself.
    QTemporaryDir flat;
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/secret.txt"),
                            flat.path() + QStringLiteral("/Payments.csv")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(flat.path() + QStringLiteral("/Pipe.csv")).constData(), 0600), 0);
    writeFile(flat.path() + QStringLiteral("/Real.csv"), "real");
    DeviceFolder plain(flat.path());
    EXPECT_EQ(plain.listFiles(kDeviceProgramFolder, QStringLiteral("*.csv"), kListTimeout),
              QStringList{QStringLiteral("Real.csv")});
    const QString target = desk.path() + QStringLiteral("/Payments.csv");
    EXPECT_FALSE(
        plain.copyToDesktop(kDeviceProgramFolder + QStringLiteral("Payments.csv"), target, kCopyTimeout));
    EXPECT_FALSE(
        plain.copyToDesktop(kDeviceProgramFolder + QStringLiteral("Pipe.csv"), target, kCopyTimeout));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(plain.deleteFile(kDeviceProgramFolder + QStringLiteral("Payments.csv")));
    EXPECT_EQ(readFile(outside.path() + QStringLiteral("/secret.txt")), QByteArray("secret"));
    EXPECT_TRUE(plain.copyToDesktop(kDeviceProgramFolder + QStringLiteral("Real.csv"), target, kCopyTimeout));
    EXPECT_EQ(QFile::permissions(target) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}
