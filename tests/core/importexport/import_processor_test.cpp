// The processor: appending and clearing, the line helpers, the format dispatch and its messages.
#include "core/importexport/import_processor.h"
#include "core/importexport/payments_table.h"
#include "core/importexport/statement_formats.h"
#include "statement_test_support.h"
#include "support/scripted_prompt.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

TEST(ImportProcessor, AppendPaymentNumbersByRowCountBelowOne)
{
    PaymentsTable table;
    TImportProcessor p({}, sfQIF);
    p.setPaymentDataSet(&table);
    p.AppendPayment(0, u("A"), Money::fromUnits(1), u("K"), QDate(2008, 3, 5));
    p.AppendPayment(-5, u("B"), Money::fromUnits(2), u("K"), QDate(2008, 3, 5));
    p.AppendPayment(7, u("C"), Money::fromRaw(-12345), u("K"), QDate(2008, 3, 5));
    p.AppendPayment(0, u("D"), Money(), QString(), QDate());
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_TRUE(table.isOpen()); // opened when needed
    EXPECT_EQ(table.row(0).ID, 0);
    EXPECT_EQ(table.row(1).ID, 1);
    EXPECT_EQ(table.row(2).ID, 7);
    EXPECT_EQ(table.row(3).ID, 3);
    EXPECT_EQ(table.row(2).Value.raw(), -12345); // all four decimals kept
    EXPECT_TRUE(table.row(2).Import);
    EXPECT_FALSE(table.row(2).Template);
    EXPECT_TRUE(p.debugLines().contains(
        u("TImportProcessor.AppendPayment(ID=7, Date=2008-03-05, Name=C, Contact=K, Value=-1.2345)")));
}

TEST(ImportProcessor, AppendPaymentWithoutTableThrows)
{
    TImportProcessor p({}, sfQIF);
    try {
        p.AppendPayment(1, u("A"), Money(), QString(), QDate());
        FAIL();
    } catch (const ImportError &e) {
        EXPECT_EQ(e.message(), u("TImportProcessor.AppendPayment PaymentDataSet must be assigned"));
    }
}

TEST(ImportProcessor, MissingTableReachesTheCallerAsAFailure)
{
    ScriptedPrompt prompt;
    TImportProcessor p(u("!Type:Oth L\nD05/03/2008\nT1\n^").split(u'\n'), sfQIF);
    EXPECT_FALSE(ProcessStatementReporting(p));
    EXPECT_EQ(prompt.lastTitle(), u("Importowanie płatności"));
    EXPECT_EQ(prompt.lastDetail(), u("TImportProcessor.AppendPayment PaymentDataSet must be assigned"));
}

TEST(ImportProcessor, LongTextsAreCutToTheTableWidth)
{
    PaymentsTable table;
    TImportProcessor p({}, sfQIF);
    p.setPaymentDataSet(&table);
    p.AppendPayment(1, QString(300, u'a'), Money(), QString(256, u'b'), QDate());
    EXPECT_EQ(table.row(0).Name.size(), 255);
    EXPECT_EQ(table.row(0).Contact.size(), 255);
}

TEST(ImportProcessor, ClearPaymentResetsTheTransaction)
{
    TImportProcessor p({}, sfIPKO);
    p.setToday(QDate(2011, 1, 2));
    TransactionState &s = p.state();
    s.dateText = s.amountText = s.title = s.counterparty = s.transactionType = u("x");
    s.amount = Money::fromUnits(5);
    s.date = QDate(2000, 1, 1);
    s.xmlDate = s.xmlTitle = s.xmlAmount = s.xmlContact = true;
    s.inTransaction = true;
    s.lineCount = 3;
    p.ClearPayment();
    EXPECT_TRUE(s.dateText.isEmpty() && s.amountText.isEmpty() && s.title.isEmpty() && s.counterparty.isEmpty());
    EXPECT_EQ(s.date, QDate(2011, 1, 2));
    EXPECT_TRUE(s.amount.isZero());
    EXPECT_FALSE(s.xmlDate || s.xmlTitle || s.xmlAmount || s.xmlContact);
    EXPECT_TRUE(s.inTransaction); // the reading position stays
    EXPECT_EQ(s.lineCount, 3);
}

TEST(ImportProcessor, UnknownFormatNumberOnlyWritesItsLine)
{
    PaymentsTable table;
    TImportProcessor p(u("!Type:Oth L\nD05/03/2008\nT1\n^").split(u'\n'), 99);
    p.setPaymentDataSet(&table);
    p.ProcessStatement();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(p.debugLines(), QStringList({u("TImportProcessor.ProcessStatement begin"),
                                          u("TImportProcessor.ProcessStatement: could not find the correct importer")}));
}

TEST(ImportProcessor, ProcessStatementSetsTheImporterName)
{
    PaymentsTable table;
    TImportProcessor p({}, sfPekao);
    p.setPaymentDataSet(&table);
    p.ProcessStatement();
    EXPECT_EQ(p.importerName(), u("Peako S.A."));
}

TEST(ImportProcessor, DiagnosticsCanBeSwitchedOff)
{
    PaymentsTable table;
    TImportProcessor p(u("!Type:Oth L\nD05/03/2008\nT1\n^").split(u'\n'), sfQIF);
    p.setPaymentDataSet(&table);
    p.setDebugEnabled(false);
    p.ProcessStatement();
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_TRUE(p.debugLines().isEmpty());
}

TEST(ImportProcessor, CropByCount)
{
    const QStringList lines{u(" a "), u("b"), u("  c"), QString(), u("d ")};
    EXPECT_EQ(TImportProcessor::CropImportFile(lines, 2), QStringList({u("c"), QString(), u("d")}));
    EXPECT_TRUE(TImportProcessor::CropImportFile(lines, 9).isEmpty());
    EXPECT_EQ(TImportProcessor::CropImportFile(lines, -1).size(), 5);
}

TEST(ImportProcessor, CropByMarkers)
{
    const QStringList lines{u("x"), u("#DATA operacji;a"), u(" 1 "), u(""), u("  "), u("2"), u("#Saldo KOŃCOWE"),
                            u("3"), u("#saldo końcowe")};
    EXPECT_EQ(TImportProcessor::CropImportFile(lines, u("#data operacji"), u("#saldo końcowe")),
              QStringList({u("1"), u("2")}));
    // No start marker: nothing; no end marker: to the end.
    EXPECT_TRUE(TImportProcessor::CropImportFile(lines, u("brak"), u("#saldo")).isEmpty());
    EXPECT_EQ(TImportProcessor::CropImportFile(lines, u("#saldo końcowe"), u("brak")), QStringList({u("3"), u("#saldo końcowe")}));
}

TEST(ImportProcessor, ReplaceWithoutRegardToCase)
{
    const QStringList lines{u("  <?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>"), u("iso-8859-2 x iso-8859-2")};
    EXPECT_EQ(TImportProcessor::ReplaceImportFile(lines, u("iso-8859-2"), u("iso-8859-1")),
              QStringList({u("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"), u("iso-8859-1 x iso-8859-1")}));
}

// --- registry and decoding ---------------------------------------------------------------------

TEST(StatementFormats, EveryFormatByNumberAndKey)
{
    const auto &all = StatementFormats();
    ASSERT_EQ(all.size(), 14u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].number, int(i));
        EXPECT_EQ(StatementFormatByNumber(int(i)), &all[i]);
        EXPECT_EQ(FindStatementFormat(all[i].key.toUpper()), &all[i]);
        EXPECT_EQ(FindStatementFormat(all[i].dialogKey.toLower()), &all[i]);
        EXPECT_FALSE(all[i].failureMessage.isEmpty());
    }
    EXPECT_EQ(FindStatementFormat(u("Inteligo1"))->number, sfInteligo);
    EXPECT_EQ(FindStatementFormat(u("mBank2"))->number, sfMBank);
    EXPECT_EQ(FindStatementFormat(u("PKO1"))->name, u("iPKO (XML)"));
    EXPECT_EQ(FindStatementFormat(u("nieznany")), nullptr);
    EXPECT_EQ(StatementFormatByNumber(-1), nullptr);
}

TEST(StatementFormats, LinesSplitAtEveryKindOfBreak)
{
    EXPECT_EQ(SplitStatementLines(u("a\r\nb\nc\rd\r\n")), QStringList({u("a"), u("b"), u("c"), u("d")}));
    EXPECT_EQ(SplitStatementLines(u("a\n\nb")), QStringList({u("a"), QString(), u("b")}));
    EXPECT_TRUE(SplitStatementLines(QString()).isEmpty());
}

TEST(StatementFormats, DecodingByCodePageAndByteOrderMark)
{
    const StatementFormat &bph = *FindStatementFormat(u("bph"));
    EXPECT_EQ(DecodeStatementLines("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", bph), QStringList({u("ąćęłńóśźż")}));
    EXPECT_EQ(DecodeStatementLines("\xEF\xBB\xBF\xC5\xBC" "a\r\nb", bph), QStringList({u("ża"), u("b")}));
    EXPECT_EQ(DecodeStatementLines(QByteArray("\xFF\xFE\x7C\x01\x0A\x00", 6), bph), QStringList({u("ż")}));
    const StatementFormat &ipko = *FindStatementFormat(u("ipko"));
    EXPECT_EQ(DecodeStatementLines("<?xml version='1.0' encoding='UTF-8'?>\xC5\xBC", ipko).join(QString()).right(1),
              u("ż"));
    EXPECT_EQ(DecodeStatementLines("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\xBF", ipko).join(QString()).right(1),
              u("ż"));
}

// --- payments table --------------------------------------------------------------------------

TEST(PaymentsTable, CsvRoundTrip)
{
    PaymentsTable t;
    PaymentRow a = Row(1, QDate(2008, 3, 5), u("Tytuł, \"cytat\"\nnowa linia"), u("Łódź"), "-12.3456");
    a.Category = u("Dochody");
    a.Template = true;
    PaymentRow b = Row(2, QDate(), QString(), QString(), "0");
    b.Import = false;
    t.append(a);
    t.append(b);
    const QByteArray csv = t.toCsv();
    EXPECT_TRUE(csv.startsWith("ID,Date,Name,Contact,Category,Value,Comment,Import,Template\r\n"));
    EXPECT_TRUE(csv.contains("1,2008-03-05,\"Tytu\xC5\x82, \"\"cytat\"\"\nnowa linia\",\"\xC5\x81\xC3\xB3" "d\xC5\xBA\","
                             "\"Dochody\",-12.3456,\"\",True,True\r\n"));
    EXPECT_TRUE(csv.contains("2,,\"\",\"\",\"\",0.0000,\"\",False,False\r\n"));
    PaymentsTable back;
    QString error;
    ASSERT_TRUE(back.fromCsv(csv, &error)) << error.toStdString();
    EXPECT_EQ(back.rows(), t.rows());
}

TEST(PaymentsTable, CsvWithBadValuesLeavesRowsUnchanged)
{
    PaymentsTable t;
    t.append(Row(1, QDate(2008, 3, 5), u("A"), u("B"), "1"));
    QString error;
    EXPECT_FALSE(t.fromCsv("ID,Date,Name,Contact,Category,Value,Comment,Import,Template\r\n1,2008-13-01,a,b,c,1,d,True,False",
                           &error));
    EXPECT_EQ(error, u("Wiersz 2: nieprawidłowa data \"2008-13-01\"."));
    EXPECT_FALSE(t.fromCsv("ID,Date\r\n1,2008-01-01", &error));
    EXPECT_EQ(error, u("Brak kolumny \"Name\"."));
    EXPECT_EQ(t.rowCount(), 1);
    // Columns found by name in any order and case.
    ASSERT_TRUE(t.fromCsv("value,id,date,name,contact,category,comment,import,template\n\"2.5\",3,2008-01-02,x,y,z,,true,0\n"));
    PaymentRow expected = Row(3, QDate(2008, 1, 2), u("x"), u("y"), "2.5");
    expected.Category = u("z");
    EXPECT_EQ(t.row(0), expected);
}

} // namespace

#include "core/importexport/column_file.h"

namespace {

TEST(ImportProcessor, DiagnosticTextsOfDatesAndAmounts)
{
    for (qint64 raw : {qint64(0), qint64(1), qint64(-1), qint64(-12345), qint64(10000), qint64(123456789012345),
                       std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min() + 1})
        EXPECT_EQ(DebugMoney(Money::fromRaw(raw)), Money::fromRaw(raw).toDecimalText()) << raw;
    EXPECT_EQ(DebugDate(QDate(2008, 3, 5)), QStringLiteral("2008-03-05"));
    EXPECT_EQ(DebugDate(QDate()), QString());
}

} // namespace
