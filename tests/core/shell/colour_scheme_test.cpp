#include "core/shell/colour_scheme.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString WriteFile(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("colours.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

} // namespace

TEST(ColourFromText, ReadsBlueGreenRedOrder)
{
    struct Case {
        const char *text;
        int r, g, b;
    };
    const Case cases[] = {{"$00FCE4CB", 0xCB, 0xE4, 0xFC}, {"$00613305", 0x05, 0x33, 0x61},
                          {"$000000B7", 0xB7, 0, 0},        {"$00006C00", 0, 0x6C, 0},
                          {"255", 255, 0, 0},               {" $00B90000 ", 0, 0, 0xB9}};
    for (const Case &c : cases) {
        const QColor colour = ColourFromText(QString::fromLatin1(c.text));
        ASSERT_TRUE(colour.isValid()) << c.text;
        EXPECT_EQ(colour, QColor(c.r, c.g, c.b)) << c.text;
    }
}

TEST(ColourFromText, RefusesGarbage)
{
    for (const char *text : {"", "$", "$XYZ", "red", "-5", "$1FFFFFFFF"})
        EXPECT_FALSE(ColourFromText(QString::fromLatin1(text)).isValid()) << text;
}

TEST(ColourToText, RoundTrips)
{
    const QColor colour(0x12, 0x34, 0x56);
    EXPECT_EQ(ColourToText(colour), QStringLiteral("$00563412"));
    EXPECT_EQ(ColourFromText(ColourToText(colour)), colour);
}

TEST(ReadColourScheme, MissingFileGivesDefaults)
{
    const ColourScheme scheme = ReadColourScheme(QStringLiteral("/nonexistent/colours.ini"));
    EXPECT_EQ(scheme.colour, ColourFromText(QStringLiteral("$00FCE4CB")));
    EXPECT_EQ(scheme.colourDown, ColourFromText(QStringLiteral("$00FACFA5")));
    EXPECT_EQ(scheme.colourFocused, ColourFromText(QStringLiteral("$00FBD9B7")));
    EXPECT_EQ(scheme.colourText, ColourFromText(QStringLiteral("$00613305")));
    EXPECT_EQ(scheme.linkText, ColourFromText(QStringLiteral("$00B90000")));
    EXPECT_EQ(scheme.incomeTrack, ColourFromText(QStringLiteral("$00006C00")));
    EXPECT_EQ(scheme.expenseTrack, ColourFromText(QStringLiteral("$000000B7")));
    EXPECT_EQ(scheme.unpaidTrack, ColourFromText(QStringLiteral("$0000DFDF")));
    EXPECT_EQ(scheme.listBackground, ColourFromText(QStringLiteral("$00F9FEFF")));
}

TEST(ReadColourScheme, FileKeysOverrideMissingOrBadKeysKeepDefaults)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "[ButtonColours]\r\nColour=$00000080\r\nLINKTEXT=$0000FF00\r\n"
                                        "ColourText=nonsense\r\n; comment\r\n[listcolours]\r\nBackground=$00FFFFFF\r\n"
                                        "[CalendarColours]\r\nIncomeTrack = $00010203\r\n");
    const ColourScheme scheme = ReadColourScheme(path);
    EXPECT_EQ(scheme.colour, QColor(0x80, 0, 0));
    EXPECT_EQ(scheme.linkText, QColor(0, 0xFF, 0)); // keys without regard to letter case
    EXPECT_EQ(scheme.colourText, ColourFromText(QStringLiteral("$00613305")));
    EXPECT_EQ(scheme.listBackground, QColor(Qt::white));
    EXPECT_EQ(scheme.incomeTrack, QColor(3, 2, 1));
    EXPECT_EQ(scheme.colourBorder, ColourFromText(QStringLiteral("$00FCE4CB")));
}

TEST(LoadColours, CompiledSchemeIsUsedWithoutProgramFile)
{
    // The test program's folder holds no pictures/colours.ini: the compiled copy is read.
    EXPECT_EQ(ColourFilePath(), QStringLiteral(":/pictures/colours.ini"));
    EXPECT_TRUE(QFile::exists(ColourFilePath()));
    EXPECT_TRUE(LoadColours());
    EXPECT_EQ(Colours().colour, ColourFromText(QStringLiteral("$00FCE4CB")));
    EXPECT_EQ(Colours().unpaidTrack, ColourFromText(QStringLiteral("$0000DFDF")));
}
