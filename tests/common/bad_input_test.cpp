// Parsers of outside text on random and degenerate input: neutral values, never a crash.
#include "common/codepage.h"
#include "common/credit_card_routines.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/string_routines.h"
#include "common/validation_routines.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

namespace
{

// Texts made of the characters that matter to the parsers, plus a few from elsewhere.
QString randomText(std::mt19937 &rng)
{
    static const QString alphabet =
        QString::fromUtf8("0123456789.,+-−' \u00A0\u202F<>/:;=\"AaYMD\tłź€\u0000");
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    QString s;
    for (int n = length(rng); n > 0; --n)
        s += alphabet[pick(rng)];
    return s;
}

} // namespace

TEST(BadInput, RandomTextsGiveNeutralValues)
{
    std::mt19937 rng(20080305);
    for (int i = 0; i < 20000; ++i) {
        const QString t = randomText(rng);
        const double v = ParseAmount(t);
        EXPECT_TRUE(std::isfinite(v)) << t.toStdString();
        const Money m = ParseAmountMoney(t);
        EXPECT_NEAR(m.toDouble(), v, 0.00005 + std::fabs(v) * 1e-15) << t.toStdString();
        try {
            TextToCurrency(t);
        } catch (const std::runtime_error &) {
        }
        try {
            StringToDate(t, QStringLiteral("DD.MM.YYYY"));
        } catch (const std::runtime_error &) {
        }
        SQLToDate(t);
        DMYToDate(t);
        CompactToDate(t);
        TagValue(t.left(5), t);
        StripTags(t);
        LinkTarget(t);
        ExtractWord(3, t, QStringLiteral(" ;"));
        SplitText(t, u';');
        IsValidNIP(t);
        CompareVersions(t, t.right(7));
        QString message;
        CheckCardNumber(t, message);
        EXPECT_EQ(DecodeText(EncodeText(t, CodePage::Utf8), CodePage::Utf8), t);
        EncodeText(t, CodePage::IBM852);
    }
}

TEST(BadInput, HugeTexts)
{
    const QString digits(1000000, u'7');
    EXPECT_EQ(ParseAmount(digits), 0.0);
    EXPECT_TRUE(ParseAmountMoney(digits).isZero());
    EXPECT_THROW(TextToCurrency(digits), std::runtime_error);
    EXPECT_FALSE(SQLToDate(digits).isValid());
    QString message;
    EXPECT_FALSE(CheckCardNumber(QStringLiteral("4") + digits, message));
    EXPECT_EQ(message, QStringLiteral("Numer karty jest zbyt długi "));
    const QString tags = QString(200000, u'<') + QStringLiteral("x>");
    EXPECT_EQ(StripTags(tags), QString());
    EXPECT_EQ(TagValue(QStringLiteral("x"), tags), QString());
    QString manyTags;
    for (int i = 0; i < 200000; ++i)
        manyTags += QStringLiteral("<b>a");
    EXPECT_EQ(StripTags(manyTags), QString(200000, u'a'));
}
