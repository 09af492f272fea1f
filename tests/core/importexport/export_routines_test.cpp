// The transfer export file: the line, its bytes, the limits, the gathering checks and the file.
#include "core/importexport/export_routines.h"

#include "datastore/app_context.h"
#include "datastore/transaction_guard.h"
#include "support/temp_home.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ExportRoutines;

namespace
{

Money M(const char *text)
{
    return *Money::fromDecimalText(QString::fromLatin1(text));
}

const QString kPayer = QStringLiteral("12102055581111222233334444");
const QString kPayee = QStringLiteral("98114020040000555566667777");

TransferOrder order()
{
    TransferOrder o;
    o.payerAccount = kPayer;
    o.payeeAccount = kPayee;
    o.date = QDate(2008, 3, 5);
    o.amount = M("123.45");
    o.payerName = QStringLiteral("Jan Kowalski");
    o.payerAddress = QStringLiteral("Długa 5/7");
    o.payerCity = QStringLiteral("Kraków");
    o.payeeName = QStringLiteral("Gazownia");
    o.payeeAddress = QStringLiteral("Polna 1");
    o.payeeCity = QStringLiteral("Łódź");
    o.title = QStringLiteral("Gaz luty");
    return o;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak>");
}

} // namespace

TEST(TransferExport, AmountInGroszeHalvesToEven)
{
    struct Case {
        const char *amount;
        const char *grosze;
    };
    for (const Case c : {Case{"-123.45", "12345"}, Case{"123.45", "12345"}, Case{"0.125", "12"},
                         Case{"0.135", "14"}, Case{"0.1251", "13"}, Case{"1", "100"}, Case{"0.0049", "0"},
                         Case{"-0.005", "0"}, Case{"-0.015", "2"}})
        EXPECT_EQ(TransferAmountText(M(c.amount)), QString::fromLatin1(c.grosze)) << c.amount;
}

TEST(TransferExport, LineFieldsInOrder)
{
    EXPECT_EQ(BuildTransferLine(order()),
              QStringLiteral("110,20080305,12345,10205558,0,\"12102055581111222233334444\","
                             "\"98114020040000555566667777\",\"Jan Kowalski||Długa 5/7|Kraków\","
                             "\"Gazownia||Polna 1|Łódź\",0,11402004,\"Gaz luty\",\"\",\"\",\"51\""));
}

TEST(TransferExport, QuotesAndLineBreaksCannotBreakTheLine)
{
    TransferOrder o = order();
    o.payeeName = QStringLiteral("Firma \"X\"");
    o.payeeAddress = QStringLiteral("Polna 1\r\nlokal 2");
    o.title = QStringLiteral("a\"b\nc");
    const QString line = BuildTransferLine(CleanTransferOrder(o));
    EXPECT_FALSE(line.contains(u'\n'));
    EXPECT_FALSE(line.contains(u'\r'));
    EXPECT_TRUE(line.contains(QStringLiteral(",\"Firma X||Polna 1  lokal 2|Łódź\",")));
    EXPECT_TRUE(line.contains(QStringLiteral(",\"ab c\",")));
    EXPECT_EQ(line.count(u'"'), 16); // eight quoted fields
}

TEST(TransferExport, BytesInCodePage852)
{
    const QString letters = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    const unsigned char expected[] = {164, 143, 168, 157, 227, 224, 151, 141, 189,
                                      165, 134, 169, 136, 228, 162, 152, 171, 190};
    const QByteArray bytes = EncodeTransferLine(letters);
    ASSERT_EQ(bytes.size(), 18);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ((unsigned char)bytes.at(i), expected[i]) << i;
    // Outside the table: the code page's own code (é 130, ü 129), else "?"; never a Windows-1250 byte.
    EXPECT_EQ(EncodeTransferLine(QStringLiteral("Aé ü€")), QByteArray("A\x82 \x81?"));
}

TEST(TransferExport, LimitsRefuseBeforeTheFileIsTouched)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("przelewy.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dawne\r\n");
    }
    const QString longText(36, u'x');
    struct Case {
        void (*change)(TransferOrder &, const QString &);
        const char *start;
    };
    const Case cases[] = {
        {[](TransferOrder &o, const QString &) { o.amount = M("10000000000000"); }, "Kwota płatności"},
        {[](TransferOrder &o, const QString &t) { o.payerName = t; }, "Nazwa zleceniodawcy"},
        {[](TransferOrder &o, const QString &t) { o.payerAddress = t; }, "Adres zleceniodawcy"},
        {[](TransferOrder &o, const QString &t) { o.payerCity = t; }, "Miasto zleceniodawcy"},
        {[](TransferOrder &o, const QString &t) { o.payeeName = t; }, "Nazwa zleceniobiorcy"},
        {[](TransferOrder &o, const QString &t) { o.payeeAddress = t; }, "Adres zleceniobiorcy"},
        {[](TransferOrder &o, const QString &t) { o.payeeCity = t; }, "Miasto zleceniobiorcy"},
        {[](TransferOrder &o, const QString &t) { o.title = t; }, "Tytuł zlecenia"},
    };
    for (const Case &c : cases) {
        TransferOrder o = order();
        c.change(o, longText);
        const ExportResult r = ExportTransfer(file, o);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.start))) << r.error.toStdString();
    }
    // Two exceeded: the message of the later one.
    TransferOrder o = order();
    o.payerName = longText;
    o.title = longText;
    EXPECT_TRUE(ExportTransfer(file, o).error.startsWith(QStringLiteral("Tytuł zlecenia")));
    // 35 characters fit; 15 digits fit.
    o = order();
    o.title = QString(35, u'y');
    o.amount = M("9999999999999.99");
    EXPECT_TRUE(ExportTransfer(file, o).ok);
    EXPECT_TRUE(fileBytes(file).startsWith("dawne\r\n110,"));
}

TEST(TransferExport, TwoExportsAppendTwoLines)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("przelewy.txt"));
    ASSERT_TRUE(ExportTransfer(file, order()).ok);
    TransferOrder second = order();
    second.title = QStringLiteral("Prąd");
    const ExportResult r = ExportTransfer(file, second);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QByteArray bytes = fileBytes(file);
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_TRUE(bytes.endsWith(",\"Pr\xa5"
                               "d\",\"\",\"\",\"51\"\r\n"));
    EXPECT_EQ(QFile(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST(TransferExport, AFileThatCannotBeOpenedGivesTheSystemsText)
{
    QTemporaryDir dir;
    const ExportResult r = ExportTransfer(dir.filePath(QStringLiteral("brak/przelewy.txt")), order());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(ExportFailureText(r.error).startsWith(
        QStringLiteral("Zapisywanie płatności nie powiodło się z powodu następujących błędów:\r\n\r\n")));
}

class TransferGathering : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        exec(
            QStringLiteral("INSERT INTO Managers (MSN, MFI, MLA, MAD, MCI) VALUES ('Dom', 'Jan', 'Kowalski', "
                           "'Długa 5', 'Kraków')"));
        exec(QStringLiteral(
                 "INSERT INTO Accounts (AWN, ANS, ABC, ACR, ATI) VALUES ('Dom', 'Konto', '%1', 'PLN', 1)")
                 .arg(kPayer));
        exec(QStringLiteral(
                 "INSERT INTO Contacts (CWN, CSN, CAS, CCN, CBA) VALUES ('Dom', 'Gazownia', 'Polna 1', "
                 "'Łódź', '%1')")
                 .arg(kPayee));
    }
    static void exec(const QString &sql)
    {
        QSqlQuery q(App().db());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    static TransferSource source()
    {
        return {
            QStringLiteral("Gaz luty"),           QStringLiteral("2008-03-05"), M("-123.45"),
            QStringLiteral("Płatność przelewem"), QStringLiteral("Konto"),      QStringLiteral("Gazownia")};
    }
    TempHome home{QStringLiteral("Dom")};
};

TEST_F(TransferGathering, ChecksInOrder)
{
    const GatherResult good = GatherTransfer(App().db(), App().profile, source());
    ASSERT_TRUE(good.ok) << good.message.toStdString();
    EXPECT_EQ(BuildTransferLine(good.order),
              QStringLiteral("110,20080305,12345,10205558,0,\"%1\",\"%2\",\"Jan Kowalski||Długa 5|Kraków\","
                             "\"Gazownia||Polna 1|Łódź\",0,11402004,\"Gaz luty\",\"\",\"\",\"51\"")
                  .arg(kPayer, kPayee));

    struct Case {
        const char *label;
        std::function<void(TransferSource &)> change;
        const char *text;
    };
    const Case cases[] = {
        {"method", [](TransferSource &s) { s.method = QStringLiteral("Płatność gotówką"); },
         "Zapisywanie płatności możliwe jest jedynie"},
        {"date", [](TransferSource &s) { s.date = QStringLiteral("2008-02-30"); },
         "Wprowadź datę płatności."},
        {"amount", [](TransferSource &s) { s.amount = Money(); }, "Wprowadź wartość płatności."},
        {"payer empty", [](TransferSource &) { exec(QStringLiteral("UPDATE Accounts SET ABC = ''")); },
         "Wprowadź konto nadawcy."},
        {"payer 25",
         [](TransferSource &) { exec(QStringLiteral("UPDATE Accounts SET ABC = substr(ABC, 2)")); },
         "Nieprawidłowy format konta nadawcy."},
        {"payer blanks",
         [](TransferSource &) {
             exec(QStringLiteral("UPDATE Accounts SET ABC = '12 1020 5558 1111 2222 3333 44'"));
         },
         "Nieprawidłowy format konta nadawcy."},
        {"currency", [](TransferSource &) { exec(QStringLiteral("UPDATE Accounts SET ACR = 'EUR'")); },
         "Nieprawidłowa waluta konta nadawcy."},
        {"payee number", [](TransferSource &) { exec(QStringLiteral("UPDATE Contacts SET CBA = ''")); },
         "Wprowadź konto odbiorcy."},
        {"payee unknown", [](TransferSource &s) { s.contact = QStringLiteral("Nikt"); },
         "Wprowadź konto odbiorcy."},
        {"payer name",
         [](TransferSource &) { exec(QStringLiteral("UPDATE Managers SET MFI = '', MLA = ''")); },
         "Wprowadź nazwę użytkownika."},
        {"payer address", [](TransferSource &) { exec(QStringLiteral("UPDATE Managers SET MCI = ''")); },
         "Wprowadź adres użytkownika."},
        {"payee address", [](TransferSource &) { exec(QStringLiteral("UPDATE Contacts SET CAS = ''")); },
         "Wprowadź adres odbiorcy."},
    };
    for (const Case &c : cases) {
        TransactionGuard undo(App().db()); // each case's change is rolled back when it goes
        ASSERT_TRUE(undo.ok()) << undo.error().toStdString();
        TransferSource s = source();
        c.change(s);
        const GatherResult r = GatherTransfer(App().db(), App().profile, s);
        EXPECT_FALSE(r.ok) << c.label;
        EXPECT_EQ(r.title, QStringLiteral("Nieprawidłowe informacje")) << c.label;
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.text)))
            << c.label << ": " << r.message.toStdString();
    }
    // A payer with only a last name is a payer with a name.
    exec(QStringLiteral("UPDATE Managers SET MFI = ''"));
    EXPECT_TRUE(GatherTransfer(App().db(), App().profile, source()).ok);
}
