// Synchro's windows: controls by name, the device folder setting, synchronising from the window.
#include "synchro_fixture.h"

#include "frm_about.h"
#include "frm_default.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace synchro;
using namespace synchro_test;

using SynchroWindow = SynchroFixture;

TEST_F(SynchroWindow, ControlsAndTexts)
{
    TfrmDefault window;
    EXPECT_EQ(window.objectName(), QStringLiteral("frmDefault"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kasomir - Synchronizacja"));
    auto *sync = window.findChild<QPushButton *>(QStringLiteral("btnSynchronize"));
    auto *close = window.findChild<QPushButton *>(QStringLiteral("btnClose"));
    ASSERT_TRUE(sync && close);
    EXPECT_EQ(sync->text(), QStringLiteral("&Synchronizuj"));
    EXPECT_TRUE(sync->isDefault());
    EXPECT_EQ(close->text(), QStringLiteral("&Zamknij"));
    auto *header = window.findChild<QLabel *>(QStringLiteral("lblHeader"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(), QStringLiteral("Synchronizacja płatności"));
    for (const char *name : {"lblDescription1", "lblDescription2", "lblDescription3", "lblSystemInfo", "imgPicture"})
        EXPECT_TRUE(window.findChild<QLabel *>(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("lblSystemInfo"))->text().contains(QStringLiteral("Informacje o systemie")));
    EXPECT_TRUE(window.findChild<QLineEdit *>(QStringLiteral("txtDeviceFolder")));
    EXPECT_TRUE(window.findChild<QPushButton *>(QStringLiteral("btnDeviceFolder")));
}

TEST_F(SynchroWindow, DeviceFolderIsShownAndRemembered)
{
    {
        TfrmDefault window;
        window.setDeviceFolder(deviceDir.path());
    }
    TfrmDefault again;
    EXPECT_EQ(again.deviceFolder(), deviceDir.path());
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("txtDeviceFolder"))->text(), deviceDir.path());
}

TEST_F(SynchroWindow, SynchronizeButtonRunsTheSequence)
{
    writeFile(device(QStringLiteral("Payments.csv")), handheldBytes("1,2008-03-05,\"Chleb\",\"\",\"Żywność\",\"\",-2\r\n"));
    TfrmDefault window;
    window.setDeviceFolder(deviceDir.path());
    window.findChild<QPushButton *>(QStringLiteral("btnSynchronize"))->click();
    EXPECT_EQ(documents().size(), 1);
    EXPECT_FALSE(QFile::exists(device(QStringLiteral("Payments.csv"))));
    EXPECT_TRUE(QFile::exists(window.localFolder() + QStringLiteral("Payments.csv")));
    EXPECT_EQ(prompt.lastText(), FinalReportText(1, 0));
}

TEST(SynchroAbout, GridGroupsTheRows)
{
    TfrmAbout about;
    EXPECT_EQ(about.objectName(), QStringLiteral("frmAbout"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Kasomir - Synchronizacja"));
    about.setRows(SystemInformationRows(DeviceProperties()));
    QTreeWidget *grid = about.grid();
    ASSERT_EQ(grid->topLevelItemCount(), 4);
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QStringLiteral("Bateria"));
    EXPECT_EQ(grid->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(grid->topLevelItem(1)->text(0), QStringLiteral("Pamięć"));
    EXPECT_EQ(grid->topLevelItem(3)->text(0), QStringLiteral("Wyświetlacz"));
    EXPECT_EQ(grid->headerItem()->text(0), QStringLiteral("Cecha"));
    EXPECT_EQ(grid->headerItem()->text(1), QStringLiteral("Wartość"));
    EXPECT_EQ(grid->topLevelItem(3)->child(0)->text(1), QStringLiteral("—"));
}
