// Learning keywords: every word of a text, moving a keyword, letter case, the category dialog's list.
#include "import_test_fixture.h"

#include "core/importexport/category_keyword.h"

namespace {

class LearningTest : public ImportTest {
protected:
    int zywnosc = 0, paliwo = 0;
    void SetUp() override
    {
        ImportTest::SetUp();
        zywnosc = addCategory(QStringLiteral("Żywność"));
        paliwo = addCategory(QStringLiteral("Paliwo"));
    }
};

TEST_F(LearningTest, EveryWordOfTheTextBecomesAKeywordAsCleaned)
{
    TKeywords keywords(QStringLiteral("Test"));
    EXPECT_TRUE(keywords.SaveKeywords(QStringLiteral("Biedronka Sp. z o.o. Biedronka"), QStringLiteral("Żywność")));
    EXPECT_EQ(ImportTest::keywords(),
              (QStringList{"Biedronka=Żywność", "Sp=Żywność", "z=Żywność", "oo=Żywność"}));
}

TEST_F(LearningTest, RelearningMovesTheKeywordWithoutRegardToLetterCase)
{
    TKeywords keywords(QStringLiteral("Test"));
    ASSERT_TRUE(keywords.SaveKeyword(QStringLiteral("ORLEN"), QStringLiteral("Żywność")));
    EXPECT_EQ(keywords.GetCategoryByKeyword(QStringLiteral("orlen"), true), QStringLiteral("Żywność"));
    ASSERT_TRUE(keywords.SaveKeyword(QStringLiteral("orlen"), QStringLiteral("paliwo"))); // category in any case
    EXPECT_EQ(ImportTest::keywords(), QStringList{QStringLiteral("orlen=Paliwo")});
    // The same object reads the keywords again after storing one.
    EXPECT_EQ(keywords.GetCategoryByKeyword(QStringLiteral("ORLEN 12"), true), QStringLiteral("Paliwo"));
    // Polish capitals: one keyword.
    ASSERT_TRUE(keywords.SaveKeyword(QStringLiteral("ŻABKA"), QStringLiteral("Żywność")));
    ASSERT_TRUE(keywords.SaveKeyword(QStringLiteral("żabka"), QStringLiteral("Paliwo")));
    EXPECT_EQ(count(QStringLiteral("Keywords"), QStringLiteral("KWN='Test'")), 2);
    EXPECT_EQ(ImportTest::keywords().last(), QStringLiteral("żabka=Paliwo"));
}

TEST_F(LearningTest, RefusesEmptyPartsAndUnknownCategories)
{
    TKeywords keywords(QStringLiteral("Test"));
    EXPECT_FALSE(keywords.SaveKeyword(QStringLiteral("  "), QStringLiteral("Paliwo")));
    EXPECT_FALSE(keywords.SaveKeyword(QStringLiteral("orlen"), QStringLiteral(" ")));
    EXPECT_FALSE(keywords.SaveKeyword(QStringLiteral("???"), QStringLiteral("Paliwo"))); // nothing left after cleaning
    EXPECT_FALSE(keywords.SaveKeyword(QStringLiteral("orlen"), QStringLiteral("Nie ma takiej")));
    // Another profile's category of that name is not this profile's.
    addCategory(QStringLiteral("Obca"), QStringLiteral("Inny"));
    EXPECT_FALSE(keywords.SaveKeyword(QStringLiteral("orlen"), QStringLiteral("Obca")));
    EXPECT_EQ(count(QStringLiteral("Keywords")), 0);
    EXPECT_TRUE(prompt.empty()); // the classifier only logs
}

TEST_F(LearningTest, CategoryDialogListReplacesTheCategorysKeywords)
{
    addKeyword(QStringLiteral("biedronka"), zywnosc);
    addKeyword(QStringLiteral("lidl"), zywnosc);
    addKeyword(QStringLiteral("orlen"), paliwo);
    CategoryKeyword::CategoryKeywords read = CategoryKeyword::ReadCategoryKeywords(QStringLiteral("Żywność"));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.categoryId, zywnosc);
    EXPECT_EQ(read.keywords, (QStringList{"biedronka", "lidl"}));
    EXPECT_EQ(CategoryKeyword::ReadCategoryKeywords(QStringLiteral("Nie ma")).categoryId, 0);

    // Blank items are dropped, names cleaned, a word of another category moves here.
    ASSERT_TRUE(CategoryKeyword::WriteCategoryKeywords(
        zywnosc, {QStringLiteral(" lidl "), QStringLiteral(""), QStringLiteral("ORLEN"), QStringLiteral("kaufland!"),
                  QStringLiteral("Lidl")}));
    EXPECT_EQ(ImportTest::keywords(), (QStringList{"lidl=Żywność", "ORLEN=Żywność", "kaufland=Żywność"}));

    ASSERT_TRUE(CategoryKeyword::WriteCategoryKeywords(zywnosc, {}));
    EXPECT_EQ(count(QStringLiteral("Keywords")), 0);
}

} // namespace
