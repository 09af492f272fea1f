#include "common/string_routines.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace
{
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

TEST(StringRoutines, QuotedText)
{
    EXPECT_EQ(QuotedText(u8("it's")), u8("'its'"));
    EXPECT_EQ(QuotedText(QString()), u8("''"));
    EXPECT_EQ(QuotedText(u8("O'Brien")), u8("'OBrien'"));
    EXPECT_EQ(QuotedText(u8("''';--")), u8("';--'"));
    EXPECT_EQ(QuotedText(u8("a\"b"), u'"'), u8("\"ab\""));
    // Nothing after a quote is cut off, however long.
    const QString longTail(10000, u'x');
    EXPECT_EQ(QuotedText(u8("'") + longTail), u8("'") + longTail + u8("'"));
}

TEST(StringRoutines, CopyText)
{
    EXPECT_EQ(CopyText(u8("abcdef"), 2, 3), u8("bcd"));
    EXPECT_EQ(CopyText(u8("abcdef"), 0, 2), u8("ab"));
    EXPECT_EQ(CopyText(u8("abcdef"), -5, 2), u8("ab"));
    EXPECT_EQ(CopyText(u8("abcdef"), 5, 100), u8("ef"));
    EXPECT_EQ(CopyText(u8("abcdef"), 7, 1), QString());
    EXPECT_EQ(CopyText(u8("abcdef"), 2, -1), QString());
}

TEST(StringRoutines, BlankDigitsAndCleaning)
{
    EXPECT_TRUE(IsBlank(QString()));
    EXPECT_TRUE(IsBlank(u8(" \t\r\n ")));
    EXPECT_FALSE(IsBlank(u8(" a ")));
    EXPECT_TRUE(IsDigits(u8("0123456789")));
    EXPECT_FALSE(IsDigits(u8("12a")));
    EXPECT_FALSE(IsDigits(u8("1 2")));
    EXPECT_FALSE(IsDigits(QString()));
    EXPECT_EQ(CleanName(u8("A/B & C")), u8("AB  C"));
    EXPECT_EQ(CleanName(u8("'`~?/\\!#%&*")), QString());
    EXPECT_EQ(CleanName(u8("Żółć (dom) - 5.0, @$^")), u8("Żółć (dom) - 5.0, @$^"));
    EXPECT_EQ(RemoveSpaces(u8(" a b  c ")), u8("abc"));
    EXPECT_EQ(SpaceAfterHyphens(u8("Nowak-Kowalska-Zięba")), u8("Nowak- Kowalska- Zięba"));
    EXPECT_EQ(BoolToText(true), u8("True"));
    EXPECT_EQ(BoolToText(false), u8("False"));
    EXPECT_EQ(BoolToYesNo(true), u8("tak"));
    EXPECT_EQ(BoolToYesNo(false), u8("nie"));
}

TEST(StringRoutines, DropBeforeAfter)
{
    EXPECT_EQ(DropLeft(u8("abcdef"), 2), u8("cdef"));
    EXPECT_EQ(DropLeft(u8("abc"), 0), u8("abc"));
    EXPECT_EQ(DropLeft(u8("abc"), -1), u8("abc"));
    EXPECT_EQ(DropLeft(u8("abc"), 5), QString());
    EXPECT_EQ(DropRight(u8("abcdef"), 2), u8("abcd"));
    EXPECT_EQ(DropRight(u8("abc"), -2), u8("abc"));
    EXPECT_EQ(DropRight(u8("abc"), 9), QString());

    struct Case {
        const char *text, *sep, *after, *before;
    };
    const Case cases[] = {
        {"klucz=wartość", "=", "wartość", "klucz"},
        {"a=b=c", "=", "b=c", "a"},
        {"nazwa: Jan", "=", " Jan", ""}, // falls back to ":" for TextAfter only
        {"brak", "=", "", ""},
        {"koniec=", "=", "", "koniec"},
        {"x::y", "::", "y", "x"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TextAfter(u8(c.text), u8(c.sep)), u8(c.after)) << c.text;
        EXPECT_EQ(TextBefore(u8(c.text), u8(c.sep)), u8(c.before)) << c.text;
    }
}

TEST(StringRoutines, TagValue)
{
    struct Case {
        const char *tag, *text, *value;
    };
    const Case cases[] = {
        {"NAME", "<name>Jan</NAME>", "Jan"},
        {"NAME", "<NAME>Jan", ""},
        {"<NAME>", "x<NAME>Jan</name>y", "Jan"},
        {"<NAME", "<NAME>Jan</NAME>", "Jan"},
        {"NAME>", "<NAME>Jan</NAME>", "Jan"},
        {"amount", "<date>1</date><amount>-12,50</amount><amount>9</amount>", "-12,50"},
        {"none", "<a>1</a>", ""},
        {"a", "</a><a>", ""},
        {"a", "<a></a>", ""},
        {"title", "<TITLE>Zażółć</title>", "Zażółć"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TagValue(u8(c.tag), u8(c.text)), u8(c.value)) << c.tag << " " << c.text;
}

TEST(StringRoutines, StripTagsAndLinks)
{
    EXPECT_EQ(StripTags(u8("<b>Jan</b> <i>Nowak</i>")), u8("Jan Nowak"));
    EXPECT_EQ(StripTags(u8("bez znaczników")), u8("bez znaczników"));
    EXPECT_EQ(StripTags(u8("a<b")), u8("a"));        // an unclosed tag runs to the end
    EXPECT_EQ(StripTags(u8("a>b<c>d")), u8("a>bd")); // a ">" before any "<" is text
    EXPECT_EQ(StripTags(u8("<<x>>y")), u8(">y"));
    // Escaped text comes back as typed; "&amp;lt;" is the text "&lt;", not "<".
    for (const char *plain : {"Limit <500 zł & więcej", "\"a\" 'b' &lt;", "&", "bez znaków"})
        EXPECT_EQ(UnescapeHtml(u8(plain).toHtmlEscaped()), u8(plain));
    EXPECT_EQ(UnescapeHtml(u8("&#39;x&#39; &nbsp; &am")), u8("'x' &nbsp; &am"));

    EXPECT_EQ(LinkTarget(u8("<A HREF=\"doc:12\">Dokument</A>")), u8("doc:12"));
    EXPECT_EQ(LinkTarget(u8("zobacz <a href=\"http://example.org/x\">tu</a>")), u8("http://example.org/x"));
    EXPECT_EQ(LinkTarget(u8("bez odnośnika")), QString());
    EXPECT_EQ(LinkTarget(u8("<A HREF=\"\">")), QString());
    EXPECT_EQ(LinkTarget(u8("<A HREF=\"x")), QString());
    EXPECT_EQ(LinkTarget(u8("<A>")), QString());
}

TEST(StringRoutines, SplitText)
{
    struct Case {
        const char *text;
        QStringList pieces;
    };
    const Case cases[] = {
        {"a;;b", {"a", "", "b"}},
        {"a;b;c", {"a", "b", "c"}},
        {"", {}},
        {"abc", {"abc"}},
        {"a;", {"a"}},
        {";a", {"", "a"}},
        {";", {""}},
        {"a;;", {"a", ""}},
    };
    for (const auto &c : cases) {
        QStringList list{QStringLiteral("stale")};
        SplitText(u8(c.text), u';', list);
        EXPECT_EQ(list, c.pieces) << c.text;
        EXPECT_EQ(SplitText(u8(c.text), u';'), c.pieces) << c.text;
    }
}

TEST(StringRoutines, ExtractWordAndPosition)
{
    struct Case {
        int n;
        const char *text, *delims, *word;
        int position;
    };
    const Case cases[] = {
        {1, "1.2.3", ".", "1", 1}, {3, "1.2.3", ".", "3", 5},
        {4, "1.2.3", ".", "", 0},  {2, "  alfa   beta gamma", " ", "beta", 10},
        {2, "a,;b", ",;", "b", 4}, {1, ";;;", ";", "", 0},
        {0, "a b", " ", "", 0},    {-1, "a b", " ", "", 0},
        {1, "", " ", "", 0},       {2, "x", "", "", 0},
        {1, "x y", "", "x y", 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ExtractWord(c.n, u8(c.text), u8(c.delims)), u8(c.word)) << c.n << " " << c.text;
        EXPECT_EQ(WordPosition(c.n, u8(c.text), u8(c.delims)), c.position) << c.n << " " << c.text;
    }
}

TEST(StringRoutines, PolishLetters)
{
    const QString letters = u8("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    const int codes[] = {164, 143, 168, 157, 227, 224, 151, 141, 189,
                         165, 134, 169, 136, 228, 162, 152, 171, 190};
    const QString cp = PolishToCP852(letters);
    ASSERT_EQ(cp.size(), 18);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(cp[i].unicode(), codes[i]) << i;
    EXPECT_EQ(PolishToCP852(u8("Zapłata 12,50 zł!")),
              u8("Zap") + QChar(136) + u8("ata 12,50 z") + QChar(136) + u8("!"));
    EXPECT_EQ(PolishToCP852(u8("äöü ABC")), u8("äöü ABC"));
    EXPECT_EQ(RemovePolishMarks(letters), u8("ACELNOSZZacelnoszz"));
    EXPECT_EQ(RemovePolishMarks(u8("Zażółć gęślą jaźń")), u8("Zazolc gesla jazn"));
    EXPECT_EQ(RemovePolishMarks(u8("é")), u8("é"));
}

TEST(StringRoutines, IncludeBackslash)
{
    EXPECT_EQ(IncludeBackslash(QString()), QString());
    EXPECT_EQ(IncludeBackslash(u8("/home/jan")), u8("/home/jan/"));
    EXPECT_EQ(IncludeBackslash(u8("/home/jan/")), u8("/home/jan/"));
    EXPECT_EQ(IncludeBackslash(u8("/")), u8("/"));
}
