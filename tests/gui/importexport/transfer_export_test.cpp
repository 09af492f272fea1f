// "Zapisz do pliku" of the document dialog: the hook, the refusals and the appended line.
#include "gui/documents/document_modify_seams.h"
#include "gui/importexport/transfer_export.h"

#include "datastore/app_context.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class SaveAsTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        QSqlQuery q(App().db());
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO Managers (MSN, MFI, MLA, MAD, MCI) VALUES ('Dom', 'Jan', "
                                  "'Kowalski', 'Długa 5', 'Kraków')")));
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO Accounts (AWN, ANS, ABC, ACR, ATI) VALUES ('Dom', 'Konto', "
                                  "'12102055581111222233334444', '', 1)")));
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO Contacts (CWN, CSN, CAS, CCN, CBA) VALUES ('Dom', 'Gazownia', "
                                  "'Polna 1', 'Łódź', '98114020040000555566667777')")));
        form.name = QStringLiteral("Gaz");
        form.contact = QStringLiteral("Gazownia");
        form.date = QStringLiteral("2026-03-05");
        form.value = *Money::fromDecimalText(QStringLiteral("-50"));
        form.method = QStringLiteral("Płatność przelewem");
        form.account = QStringLiteral("Konto");
        file = dir.filePath(QStringLiteral("przelewy.txt"));
        TransferExportHooks().chooseFile = [this](QWidget *) {
            ++asked;
            return file;
        };
    }
    void TearDown() override
    {
        TransferExportHooks() = TransferExportSeams();
        DocumentModifyHooks().saveAsTransfer = nullptr;
    }

    TempHome home{QStringLiteral("Dom")};
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    QString file;
    int asked = 0;
    DocumentModifyRoutines::DocumentForm form;
};

} // namespace

TEST_F(SaveAsTransfer, InstalledBehindTheDialogsButton)
{
    InstallTransferExport();
    ASSERT_TRUE(bool(DocumentModifyHooks().saveAsTransfer));
    DocumentModifyHooks().saveAsTransfer(nullptr, form);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(prompt.count(), 0); // success shows nothing
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("110,20260305,5000,10205558,0,"));
}

TEST_F(SaveAsTransfer, ARefusalAsksForNoFile)
{
    form.method = QStringLiteral("Płatność gotówką");
    SaveDocumentAsTransfer(nullptr, form);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(SaveAsTransfer, CancelledAndFailedFiles)
{
    TransferExportHooks().chooseFile = [](QWidget *) { return QString(); };
    SaveDocumentAsTransfer(nullptr, form);
    EXPECT_EQ(prompt.count(), 0);
    TransferExportHooks().chooseFile = [this](QWidget *) {
        return dir.filePath(QStringLiteral("brak/plik.txt"));
    };
    SaveDocumentAsTransfer(nullptr, form);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem zapisu"));
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Zapisywanie płatności nie powiodło się")));
}
