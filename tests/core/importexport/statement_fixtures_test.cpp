// One small statement per format, read through its key and compared with the rows it must give.
#include "statement_test_support.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct FixtureCase {
    const char *key;
    const char *file;
    std::vector<PaymentRow> rows;
    int rejected = 0; // rows reported and left out
    std::optional<CsvMapping> mapping = std::nullopt;
};

// A comma-separated UTF-8 export with the expense and the income in two columns.
CsvMapping commaMapping()
{
    CsvMapping m;
    m.name = QStringLiteral("Karta");
    m.delimiter = u',';
    m.codePage = CodePage::Utf8;
    m.headerRows = 1;
    m.dateColumn = 1;
    m.datePattern = QStringLiteral("dd.MM.yyyy");
    m.debitColumn = 4;
    m.creditColumn = 5;
    m.titleColumns = {2};
    m.contactColumn = 3;
    m.decimalMark = u'.';
    return m;
}

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

std::vector<FixtureCase> cases()
{
    return {
        // Line readers number rows 0, 1, 2...; OFX: NAME with and without its closing tag, the first
        // MEMO counts, an unreadable DTPOSTED is reported and its transaction left out.
        {"OFX",
         "ofx.ofx",
         {Row(0, d(2008, 3, 5), u("Zakupy spożywcze"), u("Sklep Żabka"), "-12.50"),
          Row(1, d(2008, 3, 7), u("Wynagrodzenie"), u("Firma Łódź"), "1234.56")},
         1},
        // QIF: nothing of the account block; P is title and contact; an unreadable date is reported
        // and its record left out; the record without "^" at the end is lost.
        {"qif", "qif.qif", {Row(0, d(2008, 3, 5), u("Sklep Żabka"), u("Sklep Żabka"), "-12.50")}, 1},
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
        // Pekao: yyyymmdd; rows 2 (amount 0) skipped, 3 (bad date) reported; the numbers stay.
        {"PEKAO1",
         "pekao.txt",
         {Row(1, d(2008, 3, 5), u("Czynsz"), u("Jan Kowalski"), "-450"),
          Row(4, d(2008, 3, 8), u("Wynagrodzenie"), u("Firma Łódź"), "1234.56")},
         1},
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
          Row(4, d(2008, 3, 8), u("Wynagrodzenie"), u("Firma Łódź"), "1234.56")},
         1},
        // CAMT.053 .001.02 (default namespace): the counterparty by direction, Ustrd lines joined,
        // a batch of two (the second without its own title takes the entry's), a reversal booked as
        // its indicator says, a foreign-currency entry in the account's amount, an INFO entry left.
        {"CAMT053",
         "camt053_v02.xml",
         {Row(1, d(2008, 3, 5), u("Faktura 12/2008 zakupy & usługi"), u("Sklep Żabka"), "-12.50"),
          Row(2, d(2008, 3, 6), u("Woda marzec"), u("Wodociągi"), "-100"),
          Row(3, d(2008, 3, 6), u("Paczka przelewów 2"), u("Gazownia"), "-200"),
          Row(4, d(2008, 3, 7), u("Storno obciążenia"), QString(), "12.50"),
          Row(5, d(2008, 3, 7), u("Invoice 2008/17"), u("Müller GmbH"), "435")}},
        // .001.08 with a prefix and a comment: Sts/Cd, TxDtls/Amt, Pty/Nm, the creditor reference as
        // title, a date and time; an entry with a day that does not exist and no amount is reported.
        {"camt053",
         "camt053_v08.xml",
         {Row(1, d(2019, 11, 25), u("Wynagrodzenie 11/2019"), u("Firma Łódź Sp. z o.o."), "4500"),
          Row(2, d(2019, 11, 26), u("CZYNSZ-11"), u("Spółdzielnia"), "-100"),
          Row(3, d(2019, 11, 26), u("Składka"), u("Klub sportowy"), "-50"),
          Row(4, d(2019, 11, 27), u("Zwrot błędnego uznania"), u("Sklep internetowy"), "-99.99"),
          Row(5, d(2019, 11, 28), u("Order 4711"), u("Online Store Inc."), "-85.70")},
         1},
        // Own CSV: semicolons in Windows-1250, a quoted ";" and a quoted line break; a day that does
        // not exist and "$120" reported with their lines.
        {"csv",
         "mapped_semicolon_cp1250.csv",
         {Row(1, d(2008, 3, 5), u("Zakup; karta"), u("Sklep Żabka"), "-12.50"),
          Row(2, d(2008, 3, 6), u("Wpłata gotówkowa"), QString(), "1234.56")},
         2},
        // Own CSV: commas in UTF-8, expense and income columns, doubled quotes; a row with neither.
        {"csv",
         "mapped_comma_utf8.csv",
         {Row(1, d(2008, 3, 5), u("Coffee, large"), u("Café Żak"), "-4.50"),
          Row(2, d(2008, 3, 6), u("Salary \"March\""), u("Firma"), "1500")},
         1,
         commaMapping()},
    };
}

TEST(StatementFixtures, EveryFormatGivesItsRows)
{
    for (const FixtureCase &c : cases()) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = ReadFixture(QString::fromLatin1(c.file));
        ASSERT_FALSE(bytes.isEmpty());
        SetTestCsvMapping(c.mapping.value_or(TestCsvMapping()));
        const StatementResult r = ReadStatement(QString::fromLatin1(c.key), bytes);
        SetTestCsvMapping(TestCsvMapping());
        EXPECT_EQ(r.rejected, c.rejected) << r.rejections.join(u'\n').toStdString();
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
        SetTestCsvMapping(c.mapping.value_or(TestCsvMapping()));
        const StatementResult r =
            ReadStatement(QString::fromLatin1(c.key), ReadFixture(QString::fromLatin1(c.file)));
        for (const PaymentRow &row : r.rows) {
            EXPECT_TRUE(row.Import) << c.file;
            EXPECT_FALSE(row.Template) << c.file;
            EXPECT_TRUE(row.Category.isEmpty()) << c.file;
            EXPECT_TRUE(row.Comment.isEmpty()) << c.file;
        }
    }
    SetTestCsvMapping(TestCsvMapping());
}

} // namespace
