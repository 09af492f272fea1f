// Damaged files of every format, one parameterised test over the formats: truncated, wrong
// separators, UTF-8 where Windows-1250 is expected, empty, one 50 MB line, a 10 MB field, binary
// garbage, UTF-16 with and without a byte-order mark, a day that does not exist, amount texts that
// are no numbers. No reader crashes or hangs or makes up a value; each gives a clear message (or
// none) and the rows it can read; a row it cannot read is reported and left out.
#include "core/importexport/statement_formats.h"
#include "statement_test_support.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace
{

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

enum Damage {
    Truncated,
    WrongSeparators,
    WrongCodePage,
    Empty,
    HugeLine,
    HugeField,
    Garbage,
    Utf16Bom,
    Utf16NoBom,
    ImpossibleDate,
    kDamageCount
};
const char *const kDamageNames[] = {"truncated",      "wrong separators",  "wrong code page",
                                    "empty",          "50 MB single line", "10 MB field",
                                    "binary garbage", "UTF-16 with BOM",   "UTF-16 without BOM",
                                    "impossible date"};

// What a damaged file gives: the reader finishes (ok) or fails with a message starting with
// detail; rows read; rows reported and left out.
struct Expected {
    bool ok;
    const char *detail;
    int rows;
    int rejected;
};
constexpr Expected kSkip{true, "skip", -1, -1}; // the damage makes no sense for the format

struct Format {
    const char *key;
    const char *fixture;
    const char *title; // a title of the fixture, inflated for the 10 MB field
    const char *date;  // a booking date of the fixture, and the same day made impossible
    const char *badDate;
    const char *amount; // an amount of the fixture (its first occurrence is replaced)
    Expected expected[kDamageCount];
};

const char *const kNul =
    "Plik nie jest plikiem tekstowym albo został zapisany w innym kodowaniu znaków (znak o "
    "kodzie 0 w wierszu";
const char *const kNotWorkbook = "Odczytanie skoroszytu jest niemożliwe: ";
const char *const kNoQifList = "Plik nie zawiera listy transakcji, którą program potrafi odczytać";
const char *const kNoCamt = "Plik nie zawiera wyciągu ISO 20022 CAMT.053";
const char *const kBadXml = "Plik XML jest uszkodzony: ";
const char *const kPekao = "Wystąpił problem z plikiem który jest importowany. Najprawdopodobniej";

// Per format, in the order of Damage. The UTF-16 forms read like the fixture itself. Column
// formats whose date reader gives no date keep the row (the posting then refuses the whole import);
// the others report the row and leave it out.
const Format kFormats[] = {
    {"ofx",
     "ofx.ofx",
     "Zakupy spożywcze",
     "20080305120000",
     "20080230120000",
     "-12,50",
     {{true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 1},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 1},
      {false, kNul, 0, 0},
      {true, nullptr, 2, 1},
      {true, nullptr, 2, 1},
      {true, nullptr, 1, 2}}},
    {"qif",
     "qif.qif",
     "Sklep Żabka",
     "05/03/2008",
     "30/02/2008",
     "-12,50",
     {{true, nullptr, 0, 0},
      {false, kNoQifList, 0, 0},
      {true, nullptr, 1, 1},
      {false, kNoQifList, 0, 0},
      {false, kNoQifList, 0, 0},
      {true, nullptr, 1, 1},
      {false, kNul, 0, 0},
      {true, nullptr, 1, 1},
      {true, nullptr, 1, 1},
      {true, nullptr, 0, 2}}},
    {"kb24",
     "kb24.csv",
     "Czynsz marzec",
     "2008-03-06",
     "2008-02-30",
     "450.00",
     {{true, nullptr, 1, 1},
      {true, nullptr, 0, 3},
      {true, nullptr, 3, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 1},
      {true, nullptr, 3, 0},
      {false, kNul, 0, 0},
      {true, nullptr, 3, 0},
      {true, nullptr, 3, 0},
      {true, nullptr, 3, 0}}},
    {"mt940",
     "mt940.sta",
     "Faktura 12",
     "0803050305",
     "0802300305",
     "12,50",
     {{true, nullptr, 1, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 3, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 3, 0},
      {false, kNul, 0, 0},
      {true, nullptr, 3, 0},
      {true, nullptr, 3, 0},
      {true, nullptr, 2, 1}}},
    {"mbank",
     "mbank.csv",
     "PILNY",
     "2008-03-06",
     "2008-02-30",
     "-1 234,56",
     {{true, nullptr, 0, 1},
      {true, nullptr, 0, 2},
      {true, nullptr, 3, 1},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 0},
      {false, kNul, 0, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 2, 0}}},
    {"multibank",
     "multibank.csv",
     "PRZELEW",
     "2008-03-06",
     "2008-02-30",
     "-100,00",
     {{true, nullptr, 0, 1},
      {true, nullptr, 0, 2},
      {true, nullptr, 2, 1},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 0},
      {false, kNul, 0, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 2, 0}}},
    {"bph",
     "bph.csv",
     "Wynagrodzenie",
     "05-03-2008",
     "30-02-2008",
     "-450,00",
     {{false, "Could not decode year component", 0, 0},
      {false, "Could not decode", 0, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 0},
      {false, kNul, 0, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 2, 0},
      {false, "", 0, 0}}},
    {"inteligo",
     "inteligo.csv",
     "Faktura",
     "2008-03-05",
     "2008-02-30",
     "-12.50",
     {{true, nullptr, 0, 1},
      {false, "Rekord 1 pliku: wartość", 0, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 0},
      {false, kNul, 0, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 2, 0}}},
    {"pekao",
     "pekao.txt",
     "Czynsz",
     "20080305",
     "20080230",
     "-450,00",
     {{true, nullptr, 1, 0},
      {true, nullptr, 0, 4},
      {true, nullptr, 2, 1},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 1},
      {false, kPekao, 0, 0},
      {true, nullptr, 2, 1},
      {true, nullptr, 2, 1},
      {true, nullptr, 1, 2}}},
    {"ipko",
     "ipko.xml",
     "usługa",
     "<order-date>2008-03-05",
     "<order-date>2008-02-30",
     "-12.50",
     {{true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 0},
      {false, kNul, 0, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 2, 0},
      {false, "", 0, 0}}},
    {"bzwbk",
     "bzwbk.csv",
     "Wynagrodzenie",
     "05-03-2008",
     "30-02-2008",
     "12,50",
     {{true, nullptr, 1, 0},
      {true, nullptr, 0, 2},
      {true, nullptr, 2, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 0},
      {false, kNul, 0, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 2, 0},
      {true, nullptr, 2, 0}}},
    {"xls",
     "xls.xls",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {{false, kNotWorkbook, 0, 0},
      {false, kNotWorkbook, 0, 0},
      {false, kNotWorkbook, 0, 0},
      {false, kNotWorkbook, 0, 0},
      {false, kNotWorkbook, 0, 0},
      kSkip,
      {false, kNotWorkbook, 0, 0},
      {false, kNotWorkbook, 0, 0},
      {false, kNotWorkbook, 0, 0},
      kSkip}},
    {"camt053",
     "camt053_v02.xml",
     "Woda marzec",
     "2008-03-05",
     "2008-02-30",
     "12.50",
     {{false, kBadXml, 0, 0},
      {false, kBadXml, 0, 0},
      {true, nullptr, 5, 0},
      {false, kBadXml, 0, 0},
      {false, kBadXml, 0, 0},
      {true, nullptr, 5, 0},
      {false, kNul, 0, 0},
      {true, nullptr, 5, 0},
      {true, nullptr, 5, 0},
      {true, nullptr, 4, 1}}},
    {"csv",
     "mapped_semicolon_cp1250.csv",
     "Zakup; karta",
     "2008-03-05",
     "2008-02-30",
     "-12,50",
     {{true, nullptr, 1, 1},
      {true, nullptr, 0, 5},
      {true, nullptr, 2, 2},
      {true, nullptr, 0, 0},
      {true, nullptr, 0, 0},
      {true, nullptr, 2, 2},
      {false, kNul, 0, 0},
      {true, nullptr, 2, 2},
      {true, nullptr, 2, 2},
      {true, nullptr, 1, 3}}},
};

const qsizetype kHuge = 10 * 1024 * 1024;
const qsizetype kHugeLine = 50 * 1024 * 1024;

QByteArray garbage()
{
    QRandomGenerator rng(20080305);
    QByteArray b(64 * 1024, Qt::Uninitialized);
    for (char &c : b)
        c = char(rng.bounded(256));
    return b;
}

QByteArray utf16(const QString &text, bool bom)
{
    QByteArray b;
    if (bom)
        b.append("\xFF\xFE");
    for (QChar c : text)
        b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return b;
}

QString fixtureText(const Format &f)
{
    const StatementFormat &format = *FindStatementFormat(QString::fromLatin1(f.key));
    const QByteArray bytes = ReadFixture(QString::fromLatin1(f.fixture));
    if (format.spreadsheet)
        return QString();
    return (format.mapped ? DecodeMappedLines(bytes, TestCsvMapping()) : DecodeStatementLines(bytes, format))
        .join(u("\r\n"));
}

QByteArray damaged(const Format &f, Damage damage)
{
    const QString key = QString::fromLatin1(f.key);
    const QByteArray bytes = ReadFixture(QString::fromLatin1(f.fixture));
    const StatementFormat &format = *FindStatementFormat(key);
    const QString text = fixtureText(f);
    switch (damage) {
    case Truncated:
        return bytes.left(bytes.size() / 2);
    case WrongSeparators: {
        if (format.spreadsheet)
            return ReadFixture(u("bzwbk.csv")); // a text file, not a workbook
        QString t = text;
        if (key == u"ofx" || key == u"ipko" || key == u"camt053")
            t.replace(u'<', u'[');
        else if (key == u"qif" || key == u"mt940")
            t.replace(u("\r\n"), u(";"));
        else if (key == u"mbank" || key == u"multibank" || key == u"csv")
            t.replace(u';', u',');
        else if (key == u"bph")
            t.replace(u'|', u';');
        else if (key == u"pekao")
            t.replace(u'\t', u';');
        else
            t.replace(u',', u';');
        return EncodeFor(key, t);
    }
    case WrongCodePage:
        if (format.spreadsheet)
            return utf16(u("Date\tTitle\r\n2008-03-05\tŻabka\r\n"), false);
        return text.toUtf8();
    case Empty:
        return QByteArray();
    case HugeLine:
        return QByteArray(kHugeLine, 'x') + "<;,|\t:61:~20";
    case HugeField: {
        QString t = text;
        t.replace(u(f.title), QString(kHuge, u'ż'));
        return EncodeFor(key, t);
    }
    case Garbage:
        return garbage();
    case Utf16Bom:
    case Utf16NoBom:
        if (format.spreadsheet)
            return utf16(u("Date\tTitle\r\n2008-03-05\tŻabka\r\n"), damage == Utf16Bom);
        return utf16(text, damage == Utf16Bom);
    case ImpossibleDate: {
        QString t = text;
        const qsizetype at = t.indexOf(u(f.date));
        if (at >= 0)
            t.replace(at, qsizetype(std::strlen(f.date)), u(f.badDate));
        return EncodeFor(key, t);
    }
    case kDamageCount:
        break;
    }
    return QByteArray();
}

class DamagedInput : public testing::TestWithParam<Format>
{
};

TEST_P(DamagedInput, ClearMessageOrSensibleReading)
{
    const Format &f = GetParam();
    const StatementResult undamaged =
        ReadStatement(QString::fromLatin1(f.key), ReadFixture(QString::fromLatin1(f.fixture)));
    ASSERT_TRUE(undamaged.ok);
    QList<Money> values;
    for (const PaymentRow &row : undamaged.rows)
        values << row.Value;
    for (int d = 0; d < kDamageCount; ++d) {
        const Expected &e = f.expected[d];
        if (e.rows < 0)
            continue;
        SCOPED_TRACE(std::string(f.key) + ": " + kDamageNames[d]);
        const StatementResult r = ReadStatement(QString::fromLatin1(f.key), damaged(f, Damage(d)));
        EXPECT_EQ(r.ok, e.ok) << r.infoDetail.left(200).toStdString();
        EXPECT_EQ(int(r.rows.size()), e.rows);
        EXPECT_EQ(r.rejected, e.rejected) << r.rejections.join(u'\n').left(400).toStdString();
        if (e.detail) {
            EXPECT_EQ(r.infoCount, 1);
            EXPECT_EQ(r.infoTitle, u("Importowanie płatności"));
            EXPECT_EQ(r.infoText, FindStatementFormat(QString::fromLatin1(f.key))->failureMessage);
            EXPECT_TRUE(r.infoDetail.startsWith(u(e.detail))) << r.infoDetail.left(200).toStdString();
        } else {
            EXPECT_EQ(r.infoCount, 0) << r.infoDetail.left(200).toStdString();
        }
        for (const PaymentRow &row : r.rows) {
            EXPECT_LE(row.Name.size(), 255);
            EXPECT_LE(row.Contact.size(), 255);
            // Never an invented amount: every value is one the undamaged file holds (a cut file may
            // end inside its last amount; in another code page an end marker may be missed, and the
            // lines after it read).
            if (d != Truncated && d != WrongCodePage) {
                EXPECT_TRUE(values.contains(row.Value)) << row.Value.toDecimalText().toStdString();
            }
        }
    }
}

// Amount texts that are not money values: the row holding one is reported and left out, the
// others stay; nothing is posted in its place as 0, -1, -5 or 10.
TEST_P(DamagedInput, AmountThatIsNoNumberLeavesItsRowOut)
{
    const Format &f = GetParam();
    if (!f.amount)
        GTEST_SKIP() << "a workbook holds numbers in cells";
    const StatementResult undamaged =
        ReadStatement(QString::fromLatin1(f.key), ReadFixture(QString::fromLatin1(f.fixture)));
    const QString text = fixtureText(f);
    const qsizetype at = text.indexOf(u(f.amount));
    ASSERT_GE(at, 0);
    for (const char *bad : {"1e308", "NaN", "--5", "$120", "", "123456789012345678901234567890", "12,5x"}) {
        // Unquoted comma columns cannot hold a comma: "12,5x" is two fields there.
        if (std::strcmp(f.key, "kb24") == 0 && std::strchr(bad, ','))
            continue;
        SCOPED_TRACE(std::string(f.key) + ": \"" + bad + '"');
        QString t = text;
        t.replace(at, qsizetype(std::strlen(f.amount)), u(bad));
        const StatementResult r =
            ReadStatement(QString::fromLatin1(f.key), EncodeFor(QString::fromLatin1(f.key), t));
        EXPECT_TRUE(r.ok) << r.infoDetail.toStdString();
        EXPECT_EQ(r.rows.size() + 1, undamaged.rows.size());
        EXPECT_EQ(r.rejected, undamaged.rejected + 1);
        // The rows left are rows of the undamaged file (the line readers number them anew).
        for (const PaymentRow &row : r.rows)
            EXPECT_TRUE(std::any_of(undamaged.rows.begin(), undamaged.rows.end(), [&](const PaymentRow &o) {
                return o.Date == row.Date && o.Name == row.Name && o.Contact == row.Contact &&
                       o.Value == row.Value;
            })) << row.Name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, DamagedInput, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<Format> &info) {
                             return std::string(info.param.key);
                         });

TEST(DamagedInput, EveryFormatIsInTheTable)
{
    for (const StatementFormat &format : StatementFormats()) {
        bool found = false;
        for (const Format &f : kFormats)
            found = found || format.key == QString::fromLatin1(f.key);
        EXPECT_TRUE(found) << format.key.toStdString();
    }
}

TEST(DamagedInput, HugeFieldIsCutToItsColumn)
{
    const struct {
        const char *key;
        int row;
        int width; // the format's column, or the table's 255
    } cases[] = {
        {"ofx", 0, 255},   {"qif", 0, 255},      {"kb24", 0, 64},   {"mt940", 0, 255},
        {"mbank", 0, 64},  {"multibank", 0, 64}, {"bph", 1, 128},   {"inteligo", 0, 70 /* 64 + " nr 12" */},
        {"pekao", 0, 128}, {"ipko", 0, 255},     {"bzwbk", 1, 255}, {"camt053", 1, 255},
        {"csv", 0, 255}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const Format *f = nullptr;
        for (const Format &each : kFormats)
            if (std::strcmp(each.key, c.key) == 0)
                f = &each;
        ASSERT_NE(f, nullptr);
        const StatementResult r = ReadStatement(QString::fromLatin1(c.key), damaged(*f, HugeField));
        ASSERT_GT(int(r.rows.size()), c.row);
        EXPECT_EQ(r.rows[std::size_t(c.row)].Name.size(), c.width);
    }
}

} // namespace
