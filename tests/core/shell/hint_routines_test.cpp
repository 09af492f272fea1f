#include "core/shell/hint_routines.h"
#include "support/temp_home.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <set>

namespace
{

QList<HintRow> Rows(int n)
{
    QList<HintRow> rows;
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("Tytuł %1").arg(i), QStringLiteral("<b>Treść %1</b>").arg(i)});
    return rows;
}

TEST(HintDraw, FiveHundredSeededDrawsPerRowCount)
{
    struct Case {
        int rows;
        std::set<int> expected;
    } cases[] = {{0, {-1}}, {1, {0}}, {2, {1}}, {3, {1, 2}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        QRandomGenerator random(quint32(1234 + c.rows));
        std::set<int> seen;
        for (int i = 0; i < 500; ++i)
            seen.insert(DrawHintNumber(c.rows, 0, random));
        // With two or more rows the first never comes; every other one does.
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(HintDraw, NeverTheLastShownWhenAnotherExists)
{
    QRandomGenerator random(7u);
    for (int i = 0; i < 500; ++i) {
        EXPECT_NE(DrawHintNumber(5, 3, random), 3);
        const int any = DrawHintNumber(4, -1, random); // nothing shown yet
        EXPECT_GE(any, 0);
        EXPECT_LT(any, 4);
    }
}

TEST(HintDraw, ShowsTheDrawnRowOrTheFixedText)
{
    QRandomGenerator random(99u);
    const HintOfTheDay none = DrawHint({}, random);
    EXPECT_EQ(none.number, -1);
    EXPECT_EQ(none.title, QStringLiteral("Porady użytkowe"));
    EXPECT_EQ(none.text,
              QStringLiteral(
                  "Wyświetlenie prawidłowej zawartości bieżącego zestawu porad użytkowych jest niemożliwe."));
    const HintOfTheDay one = DrawHint(Rows(1), random);
    EXPECT_EQ(one.number, 0);
    EXPECT_EQ(one.title, QStringLiteral("Tytuł 0"));
    const HintOfTheDay some = DrawHint(Rows(3), random);
    EXPECT_EQ(some.title, QStringLiteral("Tytuł %1").arg(some.number));
    EXPECT_EQ(some.text, QStringLiteral("<b>Treść %1</b>").arg(some.number));
}

TEST(HintClosing, ThePreferencesTheWindowLeaves)
{
    struct Case {
        int showHint;
        bool showAtStart;
        bool assistant;
        int expectedHint;
    } cases[] = {
        {2, true, true, 2},    // the drawn number stays
        {2, false, false, -1}, // unchecked: no hint at the next entry
        {-1, false, true, -1},
        {-1, true, false, 0}, // checked again while hints were off and nothing was drawn
    };
    for (const Case &c : cases) {
        const HintClosing closing = CloseHintWindow(c.showHint, c.showAtStart, c.assistant);
        EXPECT_EQ(closing.prgmShowHint, c.expectedHint) << c.showHint << c.showAtStart;
        EXPECT_EQ(closing.assistantVisible, c.assistant);
    }
}

TEST(HintRowsOfTheDatabase, TheDeliveredSetAndABoundName)
{
    TempHome home;
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    const HintRows delivered = LoadHints(home.db());
    ASSERT_TRUE(delivered.ok);
    EXPECT_GT(delivered.rows.size(), 1);
    EXPECT_EQ(delivered.rows.first().title, QStringLiteral("Pierwsze kroki"));
    // The set name is a value, never a part of the statement.
    const HintRows injected = LoadHints(home.db(), QStringLiteral("x') OR ('1'='1"));
    ASSERT_TRUE(injected.ok);
    EXPECT_TRUE(injected.rows.isEmpty());
    QSqlQuery q(home.db());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Supports")));
    EXPECT_TRUE(LoadHints(home.db()).rows.isEmpty());
}

} // namespace
