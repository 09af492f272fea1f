#include "common/codepage.h"
#include "common/string_routines.h"

#include "qstring_printer.h"

#include <QStringDecoder>
#include <gtest/gtest.h>
#include <utility>

namespace
{

const QString kPolish = QString::fromUtf8("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");

QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b += char(c);
    return b;
}

} // namespace

TEST(CodePage, PolishLettersInEveryPage)
{
    // The same letters, in the order of kPolish.
    const QByteArray windows1250 =
        bytes({165, 198, 202, 163, 209, 211, 140, 143, 175, 185, 230, 234, 179, 241, 243, 156, 159, 191});
    const QByteArray ibm852 =
        bytes({164, 143, 168, 157, 227, 224, 151, 141, 189, 165, 134, 169, 136, 228, 162, 152, 171, 190});
    const QByteArray iso88592 =
        bytes({161, 198, 202, 163, 209, 211, 166, 172, 175, 177, 230, 234, 179, 241, 243, 182, 188, 191});
    EXPECT_EQ(EncodeText(kPolish, CodePage::Windows1250), windows1250);
    EXPECT_EQ(EncodeText(kPolish, CodePage::IBM852), ibm852);
    EXPECT_EQ(EncodeText(kPolish, CodePage::ISO8859_2), iso88592);
    EXPECT_EQ(DecodeText(windows1250, CodePage::Windows1250), kPolish);
    EXPECT_EQ(DecodeText(ibm852, CodePage::IBM852), kPolish);
    EXPECT_EQ(DecodeText(iso88592, CodePage::ISO8859_2), kPolish);
    EXPECT_EQ(EncodeText(kPolish, CodePage::Utf8), kPolish.toUtf8());
    EXPECT_EQ(DecodeText(kPolish.toUtf8(), CodePage::Utf8), kPolish);
}

TEST(CodePage, RoundTripsOfText)
{
    const QString text =
        QString::fromUtf8("Zażółć gęślą jaźń; ZAŻÓŁĆ GĘŚLĄ JAŹŃ 0123 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
    for (CodePage page : {CodePage::Windows1250, CodePage::IBM852, CodePage::ISO8859_2, CodePage::Utf8})
        EXPECT_EQ(DecodeText(EncodeText(text, page), page), text) << int(page);
}

TEST(CodePage, TheTransferFileTableAgreesWithTheCodec)
{
    // PolishToCP852 writes CP852 codes as Latin-1 characters.
    EXPECT_EQ(PolishToCP852(kPolish).toLatin1(), EncodeText(kPolish, CodePage::IBM852));
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    const QString text = QString::fromUtf8("a€b→c😀d");
    EXPECT_EQ(EncodeText(text, CodePage::IBM852), QByteArray("a?b?c?d"));
    EXPECT_EQ(EncodeText(text, CodePage::ISO8859_2), QByteArray("a?b?c?d"));
    EXPECT_EQ(EncodeText(text, CodePage::Windows1250), QByteArray("a\x80"
                                                                  "b?c?d"));
    EXPECT_EQ(EncodeText(QString::fromUtf8("日本"), CodePage::Windows1250), QByteArray("??"));
    EXPECT_EQ(EncodeText(QString(QChar(0xD800)), CodePage::Windows1250), QByteArray("?"));
}

TEST(CodePage, EveryByteDecodes)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    for (CodePage page : {CodePage::Windows1250, CodePage::IBM852, CodePage::ISO8859_2}) {
        const QString text = DecodeText(all, page);
        EXPECT_EQ(text.size(), 256) << int(page);
        EXPECT_EQ(text.left(128), QString::fromLatin1(all.left(128))) << int(page);
    }
    EXPECT_TRUE(DecodeText(QByteArray(), CodePage::Windows1250).isEmpty());
}

TEST(CodePage, DecodingAgreesWithTheCodecForEveryByteAtEveryPlace)
{
    // Runs of ASCII are widened in blocks; a byte above 127 anywhere in a block or in the tail
    // must still go through the page's table.
    const std::pair<CodePage, const char *> pages[] = {
        {CodePage::Windows1250, "windows-1250"}, {CodePage::IBM852, "IBM 852"}, {CodePage::ISO8859_2, "ISO-8859-2"}};
    for (const auto &[page, name] : pages) {
        QStringDecoder codec(name, QStringConverter::Flag::Stateless);
        ASSERT_TRUE(codec.isValid()) << name;
        auto expected = [&](int b) {
            const char byte = char(b);
            const QString s = codec.decode(QByteArrayView(&byte, 1));
            return b < 128 ? QChar(b) : s.size() == 1 ? s[0] : QChar(0xFFFD);
        };
        for (int b = 0; b < 256; ++b) {
            for (int at : {0, 1, 7, 8, 15, 16, 17, 31, 32, 40}) {
                QByteArray bytes(41, 'a');
                bytes[at] = char(b);
                const QString text = DecodeText(bytes, page);
                ASSERT_EQ(text.size(), bytes.size());
                for (int i = 0; i < bytes.size(); ++i)
                    ASSERT_EQ(text[i], i == at ? expected(b) : QChar(u'a')) << name << ' ' << b << ' ' << at;
            }
        }
        QByteArray all;
        QString allExpected;
        for (int round = 0; round < 3; ++round)
            for (int b = 0; b < 256; ++b) {
                all += char(b);
                allExpected += expected(b);
            }
        EXPECT_EQ(DecodeText(all, page), allExpected) << name;
        EXPECT_EQ(DecodeText(all.mid(5), page), allExpected.mid(5)) << name;
    }
}
