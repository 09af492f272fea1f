// The readers' rules and the cases that end an import.
#include "core/importexport/import_processor.h"
#include "core/importexport/mt940_reader.h"
#include "core/importexport/statement_formats.h"
#include "statement_test_support.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <tuple>

namespace {

QStringList L(const char *text) { return QString::fromUtf8(text).split(u'\n'); }
QString u(const char *s) { return QString::fromUtf8(s); }

// --- QIF ---------------------------------------------------------------------------------------

TEST(QifReader, FileWithoutAListItCanReadSaysSo)
{
    for (const char *text :
         {"!Type:Invst\nD05/03/2008\nT-1\nPA\n^", "!Type:Cat\nNJedzenie\n^", "D05/03/2008\nT1\n^", ""}) {
        SCOPED_TRACE(text);
        const StatementResult r = ReadStatementLines(u("qif"), L(text));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.rows.empty());
        EXPECT_TRUE(
            r.infoDetail.startsWith(u("Plik nie zawiera listy transakcji, którą program potrafi odczytać")));
    }
}

TEST(QifReader, TheUsualAccountListsAreRead)
{
    for (const char *type : {"Bank", "CCard", "Cash", "Oth A", "Oth L", "bank"}) {
        SCOPED_TRACE(type);
        const StatementResult r = ReadStatementLines(
            u("qif"), L((std::string("!Type:") + type + "\nD05/03/2008\nT-1,50\nPA\n^").c_str()));
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0], Row(0, QDate(2008, 3, 5), u("A"), u("A"), "-1.5"));
    }
}

TEST(QifReader, AccountBlocksAndOtherListsAreSkipped)
{
    const StatementResult r = ReadStatementLines(
        u("qif"), L("!Option:AutoSwitch\n!Account\nNKonto\nTBank\n^\n!Type:Bank\nD05/03/2008\nT1\nPA\n^\n"
                    "!Type:Invst\nD06/03/2008\nT2\nPB\n^\n!Account\nNKarta\nTCCard\n^\n!Type:CCard\nD07/03/"
                    "2008\nT-3\nPC\n^"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].Name, u("A"));
    EXPECT_EQ(r.rows[1].Name, u("C"));
}

TEST(QifReader, RecordWithoutCaretAtTheEndIsNotAppended)
{
    const StatementResult r =
        ReadStatementLines(u("qif"), L("!Type:Oth L\nD05/03/2008\nT-1\nPA\n^\nD06/03/2008\nT2\nPB"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Name, u("A"));
}

TEST(QifReader, RecordWithoutARealDateOrAmountIsReportedAndLeftOut)
{
    const StatementResult r = ReadStatementLines(
        u("qif"),
        L("!Type:Bank\nD31/02/2008\nT-1\nPA\n^\nD05/03/2008\nT--5\nPB\n^\nT1\nPC\n^\nD06/03/2008\nPD\n^\n"
          "D07/03/2008\nT2\nPE\n^"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Name, u("E"));
    EXPECT_EQ(r.rejected, 4);
    EXPECT_EQ(
        r.rejections.value(0),
        u("Pominięto wiersz 2: pole \"D (data)\" zawiera \"31/02/2008\", co nie jest prawidłową wartością."));
    EXPECT_EQ(r.rejections.value(1),
              u("Pominięto wiersz 6: pole \"T (kwota)\" zawiera \"--5\", co nie jest prawidłową wartością."));
    EXPECT_TRUE(
        r.debug.contains(u("ProcessQIFMoneyStatement: There was a problem with parsing the date at line: 2. "
                           "Expectied format was: dd/mm/yyyy")));
}

TEST(QifReader, CaretWithNothingGatheredAppendsNothing)
{
    const StatementResult r = ReadStatementLines(u("qif"), L("!Type:Oth L\n^\n^\nD01/02/2008\nT1\n^"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Value, Money::fromUnits(1));
    EXPECT_EQ(r.rejected, 0);
}

// --- OFX ---------------------------------------------------------------------------------------

TEST(OfxReader, TagsOutsideATransactionOnlyWriteDiagnostics)
{
    const StatementResult r = ReadStatementLines(
        u("ofx"), L("<NAME>X\n<TRNAMT>5\n<STMTTRN>\n<DTPOSTED>20080305\n<TRNAMT>1\n</STMTTRN>"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Contact, QString());
    EXPECT_EQ(r.rows[0].Value, Money::fromUnits(1));
    EXPECT_TRUE(r.debug.contains(u("Transaction contact marker found outside transaction block at line:1")));
    EXPECT_TRUE(r.debug.contains(u("Transaction amount marker found outside transaction block at line:2")));
}

TEST(OfxReader, TagsAreFoundWithoutRegardToCase)
{
    const StatementResult r =
        ReadStatementLines(u("ofx"), L("<stmttrn>\n<dtposted>20080305\n<trnamt>-2\n<name>Jan</name>\n</stmttrn>"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0], Row(0, QDate(2008, 3, 5), QString(), u("Jan"), "-2"));
}

TEST(OfxReader, TransactionWithoutCloseIsLost)
{
    const StatementResult r =
        ReadStatementLines(u("ofx"), L("<STMTTRN>\n<DTPOSTED>20080305<TRNAMT>1\n</BANKTRANLIST>"));
    EXPECT_TRUE(r.rows.empty());
}

TEST(OfxReader, WholeFileOnOneLineReadsElementByElement)
{
    const QString text =
        u("OFXHEADER:100 DATA:OFXSGML VERSION:102 <OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
          "<BANKTRANLIST><DTSTART>20080301<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20080305120000[0:GMT]"
          "<TRNAMT>-12.50<FITID>1<NAME>Sklep Żabka<MEMO>Zakupy</STMTTRN><STMTTRN><TRNTYPE>CREDIT"
          "<DTPOSTED>20080307<TRNAMT>1234.56<NAME>Firma<NAME>Druga<MEMO>Pensja</MEMO></STMTTRN>"
          "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>");
    const StatementResult r = ReadStatementLines(u("ofx"), {text});
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0], Row(0, QDate(2008, 3, 5), u("Zakupy"), u("Sklep Żabka"), "-12.5"));
    EXPECT_EQ(r.rows[1], Row(1, QDate(2008, 3, 7), u("Pensja"), u("Firma"), "1234.56")); // the first NAME
    // The same file with a break after every element, and with breaks inside the elements' lines.
    QString broken = text;
    broken.replace(u("<"), u("\n<"));
    EXPECT_EQ(ReadStatementLines(u("ofx"), broken.split(u'\n')).rows, r.rows);
}

TEST(OfxReader, InvestmentStatementGivesItsBankTransactions)
{
    const StatementResult r = ReadStatementLines(
        u("ofx"),
        L("<OFX><INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><INVTRANLIST>\n"
          "<BUYSTOCK><INVBUY><INVTRAN><FITID>9<DTTRADE>20080304</INVTRAN><TOTAL>-500</INVBUY></BUYSTOCK>\n"
          "<INVBANKTRAN><STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20080305<TRNAMT>100.00<NAME>Dywidenda"
          "</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>\n</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS>"
          "</INVSTMTMSGSRSV1></OFX>"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0], Row(0, QDate(2008, 3, 5), QString(), u("Dywidenda"), "100"));
}

TEST(OfxReader, CharacterEntitiesAreDecoded)
{
    const StatementResult r = ReadStatementLines(
        u("ofx"), L("<STMTTRN><DTPOSTED>20080305<TRNAMT>-1<NAME>Smith &amp; Sons &lt;Ltd&gt;"
                    "<MEMO>&quot;A&quot; &apos;B&apos; &#380;&#x105; &unknown; &amp</STMTTRN>"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Contact, u("Smith & Sons <Ltd>"));
    EXPECT_EQ(r.rows[0].Name, u("\"A\" 'B' żą &unknown; &amp"));
}

TEST(OfxReader, TransactionWithoutARealDateOrAmountIsReportedAndLeftOut)
{
    const StatementResult r = ReadStatementLines(
        u("ofx"),
        L("<STMTTRN><TRNAMT>1</STMTTRN>\n<STMTTRN><DTPOSTED>20080230<TRNAMT>1</STMTTRN>\n"
          "<STMTTRN><DTPOSTED>20080305<TRNAMT>1e308</STMTTRN>\n<STMTTRN><DTPOSTED>20080305</STMTTRN>\n"
          "<STMTTRN><DTPOSTED>20080305<TRNAMT>NaN</STMTTRN>\n<STMTTRN><DTPOSTED>20080305<TRNAMT>7</"
          "STMTTRN>"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Value, Money::fromUnits(7));
    EXPECT_EQ(r.rejected, 5);
    EXPECT_EQ(r.rejections.value(2),
              u("Pominięto wiersz 3: pole \"TRNAMT\" zawiera \"1e308\", co nie jest prawidłową wartością."));
}

// --- MT940 -------------------------------------------------------------------------------------

TEST(Mt940Reader, DateMarkFundsCodeAndAmount)
{
    const StatementResult r = ReadStatementLines(
        u("mt940"), L(":28C:1\n:61:080305D12,50\n:61:0803050305CN1.000,00FMSC\n:61:080305RD3,5\n:62F:C"));
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].Date, QDate(2008, 3, 5));
    EXPECT_EQ(r.rows[0].Value, Money::fromDecimalText(u("-12.50")).value());
    EXPECT_EQ(r.rows[1].Value, Money::fromUnits(1000));
    EXPECT_EQ(r.rows[2].Value, Money::fromDecimalText(u("3.5")).value()); // reversed debit: an income
}

TEST(Mt940Reader, SubfieldCodesRemovedFromTheTitle)
{
    const StatementResult r = ReadStatementLines(u("mt940"), L(":61:080305D1\n:86:~20Invoice 12 ~21March\n:62F:"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Name, u("Invoice 12 March "));
}

// Statements that end in another way than by a closing balance keep their last transaction.
TEST(Mt940Reader, LastTransactionIsKept)
{
    const struct {
        const char *name;
        const char *text;
        int rows;
        const char *lastTitle;
    } cases[] = {
        {"file ending after :86:", ":20:1\n:28C:1\n:61:080305D1\n:86:A\n:61:080306C2\n:86:B\nciąg dalszy", 2,
         "B ciąg dalszy "},
        // The rest of a ":61:" line starts the title until a ":86:" replaces it.
        {":61: without :86: at the end", ":61:080305D1\n:86:A\n:61:080306C2", 2, "080306C2 "},
        {"MT942 intraday",
         ":20:INTRADAY\n:25:PL61109010140000071219812874\n:28C:5/1\n:34F:PLN0,\n:13D:0803061200+0100\n"
         ":61:080306C2,00NTRF\n:86:~20Wpływ\n:90D:0PLN0,\n:90C:1PLN2,00\n-",
         1, "Wpływ "},
        {"two messages without :62",
         ":20:A\n:61:080305D1\n:86:A\n-\n:20:B\n:28C:2\n:61:080306C2\n:86:B\n:20:C", 2, "B "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const StatementResult r = ReadStatementLines(u("mt940"), L(c.text));
        ASSERT_EQ(int(r.rows.size()), c.rows);
        EXPECT_EQ(r.rows.back().Name, u(c.lastTitle));
        EXPECT_EQ(r.rejected, 0);
    }
}

TEST(Mt940Reader, UnreadableDateOrAmountIsReportedAndLeftOut)
{
    const StatementResult r =
        ReadStatementLines(u("mt940"), L(":61:08xx05D1\n:61:080230D1\n:61:080305DNTRF\n:61:080305D2\n:62F:"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Value, Money::fromUnits(-2));
    EXPECT_EQ(r.rejected, 3);
    EXPECT_EQ(r.rejections.value(0),
              u("Pominięto wiersz 1: pole \"data\" zawiera \"2008xx05\", co nie jest prawidłową wartością."));
    EXPECT_EQ(r.rejections.value(2),
              u("Pominięto wiersz 3: pole \"kwota\" zawiera \"TRF\", co nie jest prawidłową wartością."));
}

TEST(Mt940Reader, LineWithoutMarkEndsTheImportKeepingEarlierRows)
{
    const StatementResult r = ReadStatementLines(u("mt940"), L(":61:080305D1\n:86:A\n:61:080306X12,00\n:62F:"));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.rows.size(), 1u); // appended when the second ":61:" opened
    EXPECT_EQ(r.infoTitle, u("Importowanie płatności"));
    EXPECT_EQ(r.infoText, u("Importowanie płatności z pliku za pomocą filtra MT940 jest niemożliwe. Upewnij się że "
                            "importujesz właściwy plik transakcji we właściwym formacie, z właściwego banku."));
    EXPECT_EQ(r.infoDetail, u("Could not find payment type in:080306X12,00"));
}

TEST(Mt940Title, FastCleaningAgreesWithCodeByCodeRemoval)
{
    const QString alphabet = u(":~20314 5a\r\n");
    QRandomGenerator rng(42);
    for (int i = 0; i < 20000; ++i) {
        QString t;
        const int n = int(rng.bounded(16));
        for (int k = 0; k < n; ++k)
            t += alphabet[int(rng.bounded(alphabet.size()))];
        ASSERT_EQ(CleanMt940Title(t), CleanMt940TitleByCodes(t)) << t.toStdString();
    }
    EXPECT_EQ(CleanMt940Title(u("~3~205")), u("")); // a removal that makes a later code
    EXPECT_EQ(CleanMt940Title(u("godz. 12:45")), u("godz. 12:45"));
}

// --- column formats ------------------------------------------------------------------------------

TEST(BzwbkReader, ExpenseInFirstAmountIncomeInSecond)
{
    const StatementResult r = ReadStatementLines(
        u("bzwbk"), L("a\nb\n1,05-03-2008,,A,K,,,,,\"12,50\",,,,\n2,05-03-2008,,B,K,,,,,,100,,,\n3,05-03-2008,,C,K,,,,,-3,,,,"));
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].Value, Money::fromDecimalText(u("-12.5")).value());
    EXPECT_EQ(r.rows[1].Value, Money::fromUnits(100));
    EXPECT_EQ(r.rows[2].Value, Money::fromUnits(-3)); // the sign of the file does not matter
}

TEST(Kb24Reader, BothAmountsTakeTheIncome)
{
    const StatementResult r = ReadStatementLines(u("kb24"), L("2008-03-05,2008-03-05,o,K,T,10,20,0"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Value, Money::fromUnits(10));
}

TEST(InteligoReader, EmptyTitleColumnsTakeTheTransactionType)
{
    const StatementResult r = ReadStatementLines(
        u("inteligo"),
        L("Id,Data księgowania,Data zlecona,Typ transakcji,Kwota,Waluta,Saldo po transakcji,Rachunek "
          "nadawcy/odbiorcy,Nazwa nadawcy/odbiorcy,Tytuł(1),Tytuł(2),Tytuł(3),Tytuł(4)\n"
          "1,2008-03-05,,Opłata,-1,PLN,,,,,,,\n2,2008-03-05,,Opłata,-1,PLN,,,,A,,C,"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].Name, u("Opłata"));
    EXPECT_EQ(r.rows[1].Name, u("A  C")); // joined with single blanks, then trimmed
}

TEST(InteligoReader, IdThatIsNoNumberEndsTheImport)
{
    const StatementResult r = ReadStatementLines(
        u("inteligo"), L("Id,Data księgowania\n1,2008-03-05,,T,-1\nx,2008-03-06,,T,-2"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.infoDetail, u("Rekord 2 pliku: wartość \"x\" w kolumnie \"Id\" nie jest liczbą całkowitą."));
}

TEST(BphReader, HeaderNamesTheColumnsInAnyOrderAndCase)
{
    const StatementResult r = ReadStatementLines(
        u("bph"), L("KWOTA|tytułem|Data księgowania|Nazwa nadawcy/odbiorcy\n-5,00|Czynsz|05-03-2008|Jan"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0], Row(1, QDate(2008, 3, 5), u("Czynsz"), u("Jan"), "-5"));
}

TEST(BphReader, DateNotInDayMonthYearFormEndsTheImport)
{
    const QString header = u("Unikalny identyfikator|Data księgowania|Data efektywnej operacji|Rachunek "
                             "nadawcy-odbiorcy|Nazwa nadawcy/odbiorcy|Tytułem|Opis operacji|Kwota");
    const StatementResult r = ReadStatementLines(
        u("bph"), {header, u("1|05-03-2008|||Jan|A||-1"), u("2|2008-03-06|||Jan|B||-2"), u("3|07-03-2008|||Jan|C||-3")});
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.infoText.left(62), u("Importowanie płatności ze z pliku za pomocą filtra BPH jest ni"));
    EXPECT_FALSE(r.infoDetail.isEmpty());
}

TEST(ColumnReaders, BlankLinesAtTheEndGiveNoRows)
{
    const StatementResult kb = ReadStatementLines(u("kb24"), L("2008-03-05,2008-03-05,o,K,T,10,,0\n\n   \n\t\n"));
    EXPECT_EQ(kb.rows.size(), 1u);
    const StatementResult bz = ReadStatementLines(u("bzwbk"), L("a\nb\n1,05-03-2008,,A,K,,,,,1,,,,\n\n \n"));
    EXPECT_EQ(bz.rows.size(), 1u);
    const StatementResult bph =
        ReadStatementLines(u("bph"), L("Data księgowania|Kwota\n05-03-2008|1\n\n  \n")); // would be a bad date
    EXPECT_TRUE(bph.ok);
    EXPECT_EQ(bph.rows.size(), 1u);
    EXPECT_TRUE(bph.debug.contains(u("ProcessBPHStatement: Number of records in the source file 1")));
}

TEST(ColumnReaders, LongValuesAreCutToTheirColumn)
{
    const QString title(300, u'x');
    const StatementResult mb = ReadStatementLines(
        u("mbank"), {u("#Data operacji"), u("2008-03-05;2008-03-05;\"") + title + u("\";1"), u("#Saldo końcowe")});
    ASSERT_EQ(mb.rows.size(), 1u);
    EXPECT_EQ(mb.rows[0].Name.size(), 64);
    const StatementResult bz =
        ReadStatementLines(u("bzwbk"), {u("a"), u("b"), u("1,05-03-2008,,") + title + u(",K,,,,,,5")});
    ASSERT_EQ(bz.rows.size(), 1u);
    EXPECT_EQ(bz.rows[0].Name.size(), 255);
}

TEST(PekaoReader, ZeroAmountIsSkippedWithItsLine)
{
    const StatementResult r = ReadStatementLines(u("pekao"), L("h\n20080305\t\tK\t\tT\t0,00"));
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.debug.contains(u("ProcessPekaoDataSet: skipping payment (1, 20080305, T, K, 0,00)")));
    EXPECT_TRUE(r.debug.contains(u("ProcessPekaoDataSet: Number of records in the source file: (1)")));
}

TEST(PekaoReader, BinaryFileGivesTheLoadMessage)
{
    const StatementResult r = ReadStatementLines(u("pekao"), {u("h"), QString::fromUtf8("2008\0x", 6)});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.infoDetail.startsWith(u("Wystąpił problem z plikiem który jest importowany. Najprawdopodobniej "
                                          "próbujesz wczytać nieprawidłowy plik do programu. Sprawdź instrukcje "
                                          "importowania plików: Plik nie jest plikiem tekstowym albo został "
                                          "zapisany w innym kodowaniu znaków (znak o kodzie 0 w wierszu 2).")));
}

// --- iPKO ----------------------------------------------------------------------------------------

TEST(IpkoReader, EveryAmountClosesATransaction)
{
    const StatementResult r = ReadStatementLines(
        u("ipko"),
        L("<h><amount>-1.00</amount><order-date>2008-03-05</order-date><description>A</description>"
          "<amount>2</amount><amount>3</amount></h>"));
    // An amount without an order date before it is reported, not dated today.
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0], Row(1, QDate(2008, 3, 5), u("A"), QString(), "2"));
    EXPECT_EQ(r.rejected, 2);
}

TEST(IpkoReader, DateNotInYearMonthDayFormEndsTheImport)
{
    const StatementResult r = ReadStatementLines(
        u("ipko"), L("<h><order-date>2008-03-05</order-date><amount>1</amount>"
                     "<order-date>05.03.2008</order-date><amount>2</amount></h>"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.infoText, u("Importowanie płatności z pliku za pomocą filtra iPKO jest niemożliwe. Upewnij się że "
                            "importujesz właściwy plik transakcji we właściwym formacie, z właściwego banku."));
}

TEST(IpkoReader, ParserErrorKeepsRowsAndLogsThePlace)
{
    const StatementResult r =
        ReadStatementLines(u("ipko"), L("<h>\n<order-date>2008-03-05</order-date><amount>1</amount>\n<a></b>"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.rows.size(), 1u);
    ASSERT_FALSE(r.debug.filter(u("ProcessPKOStatementXML: Error on line: 3 position:")).isEmpty());
}

TEST(IpkoReader, Iso88592LettersAreDecodedFromTheDeclaration)
{
    const QByteArray bytes =
        "<?xml version=\"1.0\" "
        "encoding=\"iso-8859-2\"?><h><order-date>2008-03-05</order-date><description>\xB1\xB6\xBC\xA3"
        "</description><amount>1</amount></h>";
    const StatementResult r = ReadStatement(u("ipko"), bytes);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Name, u("ąśźŁ"));
}

TEST(IpkoReader, DocumentWithoutADeclarationIsUtf8)
{
    const StatementResult r =
        ReadStatement(u("ipko"), "<h><order-date>2008-03-05</order-date><description>\xC5\xBB"
                                 "abka \xC5\x82"
                                 "\xC3\xB3"
                                 "d\xC5\xBA"
                                 "</description><amount>1</amount></h>");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Name, u("Żabka łódź"));
}

// The plain form the scanner reads and the same document in a form only the stream reader takes
// (a comment after the root element changes no event) give the same rows and diagnostic lines,
// also when the reading ends early, and the lines are made right when read long after.
TEST(IpkoReader, PlainDocumentsReadAsByTheStreamReader)
{
    const char *const documents[] = {
        "<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\n<h>\n<o>\n<exec-date>2008-03-04</exec-date>\n"
        "<order-date>2008-03-05</order-date>\n<description>  Zakup &amp; usługa  </description>\n"
        "<amount curr=\"PLN\">-12.50</amount>\n</o>\n<o><amount>+1 234.56</amount></o>\n</h>",
        "<h><amount>-1.00</amount><order-date>2008-03-05</order-date><description>A\nB</description>"
        "<amount>2</amount><amount>3</amount><amount/><description></description><order-date/></h>",
        "<h><order-date>2008-03-05</order-date><amount>1</amount><order-date>05.03.2008</order-date>"
        "<amount>2</amount></h>",
        "<h><order-date> 2008-3-5 </order-date><amount>1</amount><order-date>0000-01-01</order-date></h>",
        "<h><description>x</description><description>y</description><amount>5</amount></h>",
    };
    for (const char *document : documents) {
        for (bool withTable : {true, false}) {
            auto read = [&](const QString &text) {
                PaymentsTable table;
                table.append(PaymentRow()); // rows already there number the ones without a date
                table.append(PaymentRow());
                TImportProcessor p(SplitStatementLines(text), sfIPKO);
                p.setToday(kToday);
                if (withTable)
                    p.setPaymentDataSet(&table);
                QString failure;
                try {
                    p.ProcessStatement();
                } catch (const std::exception &e) {
                    failure = QString::fromUtf8(e.what());
                }
                return std::make_tuple(failure, table.rows(), p.debugLines(), p.state().transactionCount);
            };
            const QString plain = u(document);
            EXPECT_EQ(read(plain), read(plain + u("<!-- -->"))) << document;
        }
    }
}

// --- CAMT.053 ------------------------------------------------------------------------------------

TEST(Camt053Reader, ZeroCharacterAnywhereMarksTheFileAsBinary)
{
    // The plain form (the fast scanner) and one with a prefix (the stream reader) alike.
    for (const char *document :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document><BkToCstmrStmt><Stmt>\n"
          "  <Ntry><Amt Ccy=\"PLN\">12.50</Amt><CdtDbtInd>DBIT</CdtDbtInd>\n"
          "  <BookgDt><Dt>2008-03-05</Dt></BookgDt><NtryDtls><TxDtls><RmtInf><Ustrd>Woda &amp; gaz</Ustrd>"
          "</RmtInf></TxDtls></NtryDtls></Ntry>\n</Stmt></BkToCstmrStmt></Document>\n",
          "<c:Document xmlns:c=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"><c:BkToCstmrStmt><c:Stmt>\n"
          "<c:Ntry><c:Amt Ccy=\"PLN\">12.50</c:Amt><c:CdtDbtInd>DBIT</c:CdtDbtInd><c:BookgDt><c:Dt>2008-03-05"
          "</c:Dt></c:BookgDt><c:NtryDtls><c:TxDtls><c:RmtInf><c:Ustrd>Woda</c:Ustrd></c:RmtInf></c:TxDtls>"
          "</c:NtryDtls></c:Ntry>\n</c:Stmt></c:BkToCstmrStmt></c:Document>"}) {
        const QString text = u(document);
        const StatementResult whole = ReadStatementLines(u("camt053"), text.split(u'\n'));
        ASSERT_TRUE(whole.ok) << document;
        ASSERT_EQ(whole.rows.size(), 1u) << document;
        for (qsizetype at = 0; at <= text.size(); ++at) {
            const QString damaged = text.left(at) + QChar(0) + text.mid(at);
            const StatementResult r = ReadStatementLines(u("camt053"), damaged.split(u'\n'));
            const QString expected =
                QStringLiteral("(znak o kodzie 0 w wierszu %1)").arg(text.left(at).count(u'\n') + 1);
            EXPECT_FALSE(r.ok) << document << " " << at;
            EXPECT_TRUE(r.infoDetail.contains(expected))
                << document << " " << at << ": " << r.infoDetail.toStdString();
            EXPECT_TRUE(r.rows.empty()) << document << " " << at;
        }
    }
}

// --- amounts: the mended ParseAmount forms hold in every reader --------------------------------

struct AmountForm {
    const char *text;
    const char *value;
    bool hasComma;
    bool hasBlank;
};

QString oneRow(const QString &key, const QString &amount)
{
    const QString k = key;
    if (k == u"ofx")
        return u("<STMTTRN>\n<DTPOSTED>20080305\n<TRNAMT>") + amount + u("\n</STMTTRN>");
    if (k == u"qif")
        return u("!Type:Oth L\nD05/03/2008\nT") + amount + u("\nPA\n^");
    if (k == u"kb24")
        return u("2008-03-05,2008-03-05,o,K,T,") + amount + u(",,0");
    if (k == u"mt940")
        return u(":61:080305C") + amount + u("NTRF\n:62F:");
    if (k == u"mbank")
        return u("#data operacji\n2008-03-05;2008-03-05;\"T\";\"") + amount + u("\"\n#saldo końcowe");
    if (k == u"multibank")
        return u("data operacji\n2008-03-05;2008-03-05;\"T\";\"K\";\"") + amount + u("\"\nsaldo końcowe");
    if (k == u"bph")
        return u("h\n1|05-03-2008|||K|T||") + amount;
    if (k == u"inteligo")
        return u("h\n\"1\",\"2008-03-05\",\"\",\"T\",\"") + amount + u("\"");
    if (k == u"pekao")
        return u("h\n20080305\t\tK\t\tT\t") + amount;
    if (k == u"ipko")
        return u("<h><order-date>2008-03-05</order-date><amount>") + amount + u("</amount></h>");
    if (k == u"bzwbk")
        return u("a\nb\n1,05-03-2008,,T,K,,,,,,\"") + amount + u("\",,,");
    return QString();
}

TEST(Amounts, MendedFormsHoldInEveryReader)
{
    const AmountForm forms[] = {
        {",50", "0.5", true, false},
        {".50", "0.5", false, false},
        {"1.234,56", "1234.56", true, false},
        {"1,234.56", "1234.56", true, false},
        {"1\xC2\xA0" "234,56", "1234.56", true, true},
        {"1 234.56", "1234.56", false, true},
        {"+12.", "12", false, false},
    };
    const char *keys[] = {"ofx", "qif", "kb24", "mt940", "mbank", "multibank", "bph", "inteligo", "pekao", "ipko", "bzwbk"};
    for (const char *key : keys) {
        for (const AmountForm &f : forms) {
            const QString k = QString::fromLatin1(key);
            // Unquoted comma columns cannot hold a comma; an MT940 amount holds no blank or sign.
            if ((k == u"kb24" && f.hasComma) || (k == u"mt940" && (f.hasBlank || f.text[0] == '+')))
                continue;
            SCOPED_TRACE(std::string(key) + " " + f.text);
            const StatementResult r = ReadStatementLines(k, oneRow(k, u(f.text)).split(u'\n'));
            ASSERT_EQ(r.rows.size(), 1u);
            EXPECT_EQ(r.rows[0].Value, Money::fromDecimalText(QString::fromLatin1(f.value)).value());
        }
    }
}

TEST(Amounts, MendedFormsHoldInTheSpreadsheetReader)
{
    // The fixture's last row holds "1 234,56" with a no-break space as text.
    const StatementResult r = ReadStatement(u("xls"), ReadFixture(u("xls.xls")));
    ASSERT_FALSE(r.rows.empty());
    EXPECT_EQ(r.rows.back().Value, Money::fromDecimalText(u("1234.56")).value());
}

} // namespace
