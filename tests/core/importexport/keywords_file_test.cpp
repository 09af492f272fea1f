// The keywords file: its lines, existing keywords kept, read once and deleted.
#include "import_test_fixture.h"

#include "common/codepage.h"
#include "core/importexport/category_keyword.h"

#include <QFile>
#include <QFileInfo>

namespace {

class KeywordsFileTest : public ImportTest {
protected:
    int zywnosc = 0, paliwo = 0;
    void SetUp() override
    {
        ImportTest::SetUp();
        zywnosc = addCategory(QStringLiteral("Żywność"));
        paliwo = addCategory(QStringLiteral("Paliwo"));
    }
    QString write(const QString &text, const QString &name = QStringLiteral("Keywords.txt"))
    {
        const QString path = home.sharedFolder() + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EncodeText(text, CodePage::Windows1250));
        return path;
    }
};

TEST_F(KeywordsFileTest, ReadsEntriesSkipsBadLinesAndKeepsExistingKeywords)
{
    addKeyword(QStringLiteral("Żabka"), paliwo);
    const QString path = write(QStringLiteral("żabka=Żywność\r\n"     // present already (other case): kept
                                              "bez znaku równości\r\n"
                                              "=Paliwo\r\n"
                                              "statoil=\r\n"
                                              "  orlen  =  paliwo  \r\n" // category found in any case
                                              "biedronka=Żywność=extra\r\n"
                                              "lotto=Nie ma takiej\r\n"
                                              "LIDL=ŻYWNOŚĆ"));
    EXPECT_TRUE(CategoryKeyword::ImportKeywords(path));
    // "biedronka" names the category "Żywność=extra", which does not exist.
    EXPECT_EQ(keywords(), (QStringList{"Żabka=Paliwo", "orlen=Paliwo", "LIDL=Żywność"}));
    EXPECT_TRUE(QFileInfo::exists(path)); // ImportKeywords itself deletes nothing
}

TEST_F(KeywordsFileTest, AppendKeywordOverwritesOnlyWhenAsked)
{
    ASSERT_TRUE(CategoryKeyword::AppendKeyword(QStringLiteral("orlen"), QStringLiteral("Żywność"), false));
    EXPECT_FALSE(CategoryKeyword::AppendKeyword(QStringLiteral("Orlen"), QStringLiteral("Paliwo"), false));
    EXPECT_EQ(keywords(), QStringList{QStringLiteral("orlen=Żywność")});
    ASSERT_TRUE(CategoryKeyword::AppendKeyword(QStringLiteral("ORLEN"), QStringLiteral("Paliwo"), true));
    EXPECT_EQ(keywords(), QStringList{QStringLiteral("orlen=Paliwo")});
    EXPECT_FALSE(CategoryKeyword::AppendKeyword(QStringLiteral("x"), QStringLiteral("Brak"), true));
}

TEST_F(KeywordsFileTest, TheFileOfTheDatabaseFolderIsAppliedOnceAndDeleted)
{
    EXPECT_EQ(CategoryKeyword::KeywordsFilePath(), home.sharedFolder() + QStringLiteral("Keywords.txt"));
    EXPECT_FALSE(CategoryKeyword::LoadKeywordsFile()); // none yet
    const QString path = write(QStringLiteral("orlen=Paliwo\n"));
    EXPECT_TRUE(CategoryKeyword::LoadKeywordsFile());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(keywords(), QStringList{QStringLiteral("orlen=Paliwo")});
    EXPECT_FALSE(CategoryKeyword::LoadKeywordsFile());
}

TEST_F(KeywordsFileTest, MissingFileFails)
{
    EXPECT_FALSE(CategoryKeyword::ImportKeywords(home.sharedFolder() + QStringLiteral("brak.txt")));
}

} // namespace
