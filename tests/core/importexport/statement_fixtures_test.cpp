// One small statement per format, read through its key and compared with the rows it must give.
#include "statement_test_support.h"

#include <gtest/gtest.h>

namespace {

struct FixtureCase {
    const char *key;
    const char *file;
    std::vector<PaymentRow> rows;
};

QDate d(int y, int m, int day) { return QDate(y, m, day); }
QString u(const char *s) { return QString::fromUtf8(s); }

std::vector<FixtureCase> cases()
{
    return {
        // Line readers number rows 0, 1, 2...; OFX: NAME with and without its closing tag, the first
        // MEMO counts, an unreadable DTPOSTED gives no date, a leading separator is "0.".
        {"OFX", "ofx.ofx",
         {Row(0, d(2008, 3, 5), u("Zakupy spożywcze"), u("Sklep Żabka"), "-12.50"),
          Row(1, d(2008, 3, 7), u("Wynagrodzenie"), u("Firma Łódź"), "1234.56"),
          Row(2, QDate(), u("Odsetki"), u("Bank"), "0.5")}},
        // QIF: nothing before "!Type:Oth L"; P is title and contact; an unreadable date is today;
        // the record without "^" at the end is lost.
        {"qif", "qif.qif",
         {Row(0, d(2008, 3, 5), u("Sklep Żabka"), u("Sklep Żabka"), "-12.50"),
          Row(1, kToday, u("Wynagrodzenie"), u("Wynagrodzenie"), "1234.56")}},
        // KB24: booking date; an expense when "wpływy" is empty or 0, the income when both are set.
        {"kb24", "kb24.csv",
         {Row(1, d(2008, 3, 6), u("Czynsz marzec"), u("Jan Kowalski"), "-450"),
          Row(2, d(2008, 3, 7), u("Wynagrodzenie"), u("Firma Łódź"), "1234.56"),
          Row(3, d(2008, 3, 8), u("Prowizja"), u("Bank"), "-0.50")}},
        // MT940: D with a funds code, C without, RC a reversed credit (an expense); codes ~20..~40
        // removed, ~00 and ~19 keep their numbers, continuation lines join with a blank.
        {"MT940", "mt940.sta",
         {Row(0, d(2008, 3, 5), u("00020Faktura 12 marzec Jan Kowalski "), QString(), "-12.50"),
          Row(1, d(2008, 3, 6), u("Wynagrodzenie za luty 19 "), QString(), "1234.56"),
          Row(2, d(2008, 3, 7), u("Zwrot "), QString(), "-5")}},
        // mBank: only between the markers; quotes, "" inside, ";" inside quotes, blank lines skipped.
        {"mbank2", "mbank.csv",
         {Row(1, d(2008, 3, 6), u("PRZELEW \"PILNY\" NA KONTO"), QString(), "-1234.56"),
          Row(2, d(2008, 3, 7), u("WPŁATA; GOTÓWKA"), QString(), "0.5")}},
        // MultiBank: a counterparty column; both separators in an amount (the rightmost is decimal).
        {"multibank", "multibank.csv",
         {Row(1, d(2008, 3, 5), u("PRZELEW"), u("Jan Kowalski"), "-100"),
          Row(2, d(2008, 3, 6), u("WPŁYW"), u("Firma \"Łódź\" Sp. z o.o."), "2500")}},
        // BPH: header, "|", quotes kept as text, dd-mm-yyyy, the blank last line skipped.
        {"BPH1", "bph.csv",
         {Row(1, d(2008, 3, 5), u("Czynsz \"marzec\""), u("Jan Kowalski"), "-450"),
          Row(2, d(2008, 3, 6), u("Wynagrodzenie"), u("Firma Łódź"), "1234.56")}},
        // Inteligo: four title columns joined; none given: the transaction type.
        {"inteligo", "inteligo.csv",
         {Row(1, d(2008, 3, 5), u("Faktura nr 12"), u("Jan Kowalski"), "-12.50"),
          Row(2, d(2008, 3, 6), u("Opłata za kartę"), QString(), "-5")}},
        // Pekao: yyyymmdd; rows 2 (amount 0) and 3 (bad date) skipped, the numbers stay.
        {"PEKAO1", "pekao.txt",
         {Row(1, d(2008, 3, 5), u("Czynsz"), u("Jan Kowalski"), "-450"),
          Row(4, d(2008, 3, 8), u("Wynagrodzenie"), u("Firma Łódź"), "1234.56")}},
        // iPKO: ISO-8859-2 letters arrive right; an entity and a CDATA piece stay in one title.
        {"ipko", "ipko.xml",
         {Row(1, d(2008, 3, 5), u("Zakup & usługa: Żabka"), QString(), "-12.50"),
          Row(2, d(2008, 3, 6), u("Wpłata gotówkowa w Łodzi"), QString(), "1234.56")}},
        // BZ WBK: two lines dropped; "Kwota1" an expense, "Kwota2" an income; any date separator.
        {"BZWBK", "bzwbk.csv",
         {Row(1, d(2008, 3, 5), u("Zakup, karta"), u("Sklep Żabka"), "-12.50"),
          Row(2, d(2008, 3, 6), u("Wynagrodzenie"), u("Firma \"Łódź\""), "100")}},
        // Spreadsheet: a number cell, a text amount with a no-break space; amount 0 and a bad date
        // skipped.
        {"xls", "xls.xls",
         {Row(1, d(2008, 3, 5), u("Zakupy spożywcze"), u("Sklep Żabka"), "-12.50"),
          Row(4, d(2008, 3, 8), u("Wynagrodzenie"), u("Firma Łódź"), "1234.56")}},
    };
}

TEST(StatementFixtures, EveryFormatGivesItsRows)
{
    for (const FixtureCase &c : cases()) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = ReadFixture(QString::fromLatin1(c.file));
        ASSERT_FALSE(bytes.isEmpty());
        const StatementResult r = ReadStatement(QString::fromLatin1(c.key), bytes);
        EXPECT_TRUE(r.ok) << r.infoDetail.toStdString();
        EXPECT_EQ(r.infoCount, 0);
        EXPECT_EQ(r.rows, c.rows);
        EXPECT_TRUE(r.debug.contains(QStringLiteral("TImportProcessor.ProcessStatement begin")));
        EXPECT_TRUE(r.debug.contains(QStringLiteral("TImportProcessor.ProcessStatement finish")));
    }
}

TEST(StatementFixtures, RowsAreMarkedForImportAndNotForLearning)
{
    for (const FixtureCase &c : cases()) {
        const StatementResult r = ReadStatement(QString::fromLatin1(c.key), ReadFixture(QString::fromLatin1(c.file)));
        for (const PaymentRow &row : r.rows) {
            EXPECT_TRUE(row.Import) << c.file;
            EXPECT_FALSE(row.Template) << c.file;
            EXPECT_TRUE(row.Category.isEmpty()) << c.file;
            EXPECT_TRUE(row.Comment.isEmpty()) << c.file;
        }
    }
}

} // namespace
