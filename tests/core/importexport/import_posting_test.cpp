// Posting a statement: presets, documents, contacts and categories, duplicates, the account check,
// the invalid-date stop and learning.
#include "import_test_fixture.h"

#include "common/log_routines.h"

#include <QFile>

using namespace ImportPosting;

namespace
{

struct Document {
    int id = 0;
    int account = 0;
    QString name, number, date, method, contact, category;
    qint64 value = 0, paid = 0;
    double factor = -1;
    int card = -1;
};

class PostingTest : public ImportTest
{
protected:
    std::vector<Document> documents(const QString &where = QStringLiteral("1=1"),
                                    const QVariantList &values = {})
    {
        std::vector<Document> list;
        QSqlQuery q =
            run(QStringLiteral("SELECT D.ID, D.DAI, D.DNM, D.DNB, D.DDT, D.DPT, N.CSN, C.CNM, D.DVL, D.DPD, "
                               "D.DCF, D.DPI FROM Documents D LEFT JOIN Contacts N ON N.ID=D.DCN "
                               "LEFT JOIN Categories C ON C.ID=D.DCT WHERE ") +
                    where + QStringLiteral(" ORDER BY D.ID"),
                values);
        while (q.next())
            list.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                            q.value(6).toString(), q.value(7).toString(), q.value(8).toLongLong(),
                            q.value(9).toLongLong(), q.value(10).toDouble(), q.value(11).toInt()});
        return list;
    }
    PaymentsTable statement()
    {
        return table({payment(1, "2024-03-01", "Zakupy spożywcze", "Biedronka", "-45.99", "Żywność"),
                      payment(2, "2024-03-02", "Wynagrodzenie", "Firma", "5000", "Dochody"),
                      payment(3, "2024-03-03", "Opłata 12.3456", "Bank", "-12.3456", "Wydatki")});
    }
    PostingResult post(const PaymentsTable &t, int accountId) { return PostPayments(t, accountId); }
};

TEST_F(PostingTest, PresetsFromKeywordsElseIncomeOrExpense)
{
    const int paliwo = addCategory(QStringLiteral("Paliwo"));
    addKeyword(QStringLiteral("orlen"), paliwo);
    PaymentsTable t = table(
        {payment(1, "2024-03-01", " ORLEN 12 ", "", "-100"),
         payment(2, "2024-03-01", "Przelew", "Stacja Orlen", "-1"),
         payment(3, "2024-03-01", "Zwrot", "", "0"), payment(4, "2024-03-01", "Zwrot", "", "3"),
         payment(5, "2024-03-01", "Opłata", "", "-3"),
         payment(6, "2024-03-01", "orlen", "", "-3", " Moja kat* "), payment(7, "2024-03-01", "", "", "-3")});
    ReadCategoryPresets(t);
    const QStringList expected = {"Paliwo", "Paliwo", "Dochody", "Dochody", "Wydatki", "Moja kat", "Wydatki"};
    for (int i = 0; i < t.rowCount(); ++i)
        EXPECT_EQ(t.row(i).Category, expected[i]) << i;
    EXPECT_EQ(t.row(0).Name, QStringLiteral(" ORLEN 12 ")); // title and counterparty stay as read
}

TEST_F(PostingTest, TickedRowsBecomeSettledTransferDocuments)
{
    addCategory(QStringLiteral("Żywność"));
    PaymentsTable t = statement();
    t.row(1).Import = false;
    const PostingResult r = post(t, account);
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.posted, 2);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Importowanie transakcji"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Zaimportowano 2 transakcji"));
    EXPECT_EQ(prompt.lastKind(), int(mkInformation));
    const auto docs = documents();
    ASSERT_EQ(docs.size(), 2u);
    const Document &d = docs[0];
    EXPECT_EQ(d.account, account);
    EXPECT_EQ(d.name, QStringLiteral("Zakupy spożywcze"));
    EXPECT_EQ(d.number, QStringLiteral("1"));
    EXPECT_EQ(d.date, QStringLiteral("2024-03-01"));
    EXPECT_EQ(d.method, QStringLiteral("Płatność przelewem"));
    EXPECT_EQ(d.contact, QStringLiteral("Biedronka"));
    EXPECT_EQ(d.category, QStringLiteral("Żywność"));
    EXPECT_EQ(d.value, -459900);
    EXPECT_EQ(d.paid, -459900);
    EXPECT_EQ(d.factor, 0.0);
    EXPECT_EQ(d.card, 0);
    EXPECT_EQ(docs[1].value, -123456); // all four decimals kept
}

TEST_F(PostingTest, MissingNamesGetTheirDefaultsAndNewOnesAreCreatedOnce)
{
    const PaymentsTable t = table({payment(1, "2024-03-01", "  ", "", "-1", ""),
                                   payment(2, "2024-03-02", "Paliwo", " ", "-2", "Samochód"),
                                   payment(3, "2024-03-03", "x", "Nowy kontrahent", "-3", "samochód"),
                                   payment(4, "2024-03-04", "y", "Nowy kontrahent", "-4", "dochody")});
    EXPECT_EQ(post(t, account).posted, 4);
    const auto docs = documents();
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(docs[0].name, QStringLiteral("Bez nazwy"));
    EXPECT_EQ(docs[0].contact, QStringLiteral("Nieustalony kontakt"));
    EXPECT_EQ(docs[0].category, QStringLiteral("Nieustalona kategoria"));
    EXPECT_EQ(docs[1].contact, QStringLiteral("Nieustalony kontakt"));
    EXPECT_EQ(docs[2].category, QStringLiteral("Samochód")); // found in another letter case
    EXPECT_EQ(docs[3].category, QStringLiteral("Dochody"));
    EXPECT_EQ(count(QStringLiteral("Contacts"), QStringLiteral("CSN='Nieustalony kontakt'")), 1);
    EXPECT_EQ(count(QStringLiteral("Contacts"), QStringLiteral("CSN='Nowy kontrahent'")), 1);
    EXPECT_EQ(count(QStringLiteral("Categories"), QStringLiteral("UPPER(CNM)=UPPER('Samochód')")), 1);
    // Created at the top level, as the import writes them.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT CLV || '/' || CCN FROM Categories WHERE CNM='Samochód'")).toString(),
        QStringLiteral("0/0"));
}

TEST_F(PostingTest, LongNamesAreCutToTheColumnAndFoundAgain)
{
    const QString longName = QString(300, u'k');
    const PaymentsTable t =
        table({payment(1, "2024-03-01", QString(300, u't'), longName, "-1", QString(280, u'c'))});
    ASSERT_EQ(post(t, account).posted, 1);
    ASSERT_EQ(post(t, account).skippedStored, 1); // found again by its cut name
    EXPECT_EQ(count(QStringLiteral("Contacts")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LENGTH(CSN) FROM Contacts")).toInt(), 255);
    EXPECT_EQ(count(QStringLiteral("Categories"), QStringLiteral("LENGTH(CNM)=255")), 1);
    EXPECT_EQ(count(QStringLiteral("Documents")), 1);
}

TEST_F(PostingTest, ReimportingTheSameStatementSkipsStoredRowsAndKeepsTheUsersEdits)
{
    const PaymentsTable t = statement();
    ASSERT_EQ(post(t, account).posted, 3);
    const auto first = documents();
    // The user moves the first document to another category and marks the third unpaid.
    run(QStringLiteral("UPDATE Documents SET DCT=(SELECT ID FROM Categories WHERE CWN='Test' AND "
                       "CNM='Dochody') WHERE ID=?"),
        {first[0].id});
    run(QStringLiteral("UPDATE Documents SET DPD=0 WHERE ID=?"), {first[2].id});
    PaymentsTable again = statement();
    again.row(0).Category = QStringLiteral("Wydatki");
    prompt.clear();
    const PostingResult r = post(again, account);
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.posted, 0);
    EXPECT_EQ(r.skippedStored, 3);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Zaimportowano 0 transakcji, pominięto 3 już zapisanych."));
    const auto second = documents();
    ASSERT_EQ(second.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(second[i].id, first[i].id);
    EXPECT_EQ(second[0].category, QStringLiteral("Dochody"));
    EXPECT_EQ(second[2].paid, 0);
    EXPECT_EQ(second[2].value, -123456); // compared exactly: not a second document

    // A statement with one new line among the stored ones adds only that one.
    PaymentsTable longer =
        table({payment(1, "2024-03-01", "Zakupy spożywcze", "Biedronka", "-45.99", "Żywność"),
               payment(4, "2024-03-04", "Kino", "Helios", "-30", "Wydatki")});
    const PostingResult more = post(longer, account);
    EXPECT_EQ(more.posted, 1);
    EXPECT_EQ(more.skippedStored, 1);
    EXPECT_EQ(count(QStringLiteral("Documents")), 4);
}

TEST_F(PostingTest, AnotherAccountsDocumentsAndHandEnteredOnesAreNeverOverwritten)
{
    const int other = addAccount(QStringLiteral("Drugie"));
    const PaymentsTable t = statement();
    ASSERT_EQ(post(t, account).posted, 3);
    ASSERT_EQ(post(t, other).posted, 3);
    EXPECT_EQ(count(QStringLiteral("Documents"), QStringLiteral("DAI=?"), {account}), 3);
    EXPECT_EQ(count(QStringLiteral("Documents"), QStringLiteral("DAI=?"), {other}), 3);

    // A document typed by hand with number "1", same day and value, another title.
    run(QStringLiteral(
            "INSERT INTO Documents (DWN, DAI, DCT, DNM, DNB, DCN, DDT, DVL, DPD, DPT) "
            "VALUES ('Test', ?, 1, 'Czynsz', '1', 1, '2024-03-05', -100000, 0, 'Płatność gotówką')"),
        {account});
    const PaymentsTable rent = table({payment(1, "2024-03-05", "Zakupy", "Sklep", "-10")});
    ASSERT_EQ(post(rent, account).posted, 1);
    const auto typed = documents(QStringLiteral("D.DNM='Czynsz'"));
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].value, -100000);
    EXPECT_EQ(typed[0].paid, 0);
    EXPECT_EQ(typed[0].method, QStringLiteral("Płatność gotówką"));
    EXPECT_EQ(count(QStringLiteral("Documents"), QStringLiteral("DAI=?"), {account}), 5);
}

TEST_F(PostingTest, RowsOfOneStatementSharingNumberDayValueAndTitleOverwriteEachOther)
{
    // What the test keys on: a repeated line of one statement stays one document.
    const PaymentsTable t = table(
        {payment(1, "2024-03-01", "Opłata", "Bank", "-5"), payment(1, "2024-03-01", "Opłata", "Bank", "-5")});
    const PostingResult r = post(t, account);
    EXPECT_EQ(r.posted, 1);
    EXPECT_EQ(r.skippedStored, 1);
    EXPECT_EQ(count(QStringLiteral("Documents")), 1);
}

TEST_F(PostingTest, OnlyABankAccountOfTheProfileIsAccepted)
{
    const int wallet = addAccount(QStringLiteral("Portfel"), 6);
    const int foreign = addAccount(QStringLiteral("Konto"), 1, QStringLiteral("Inny"));
    for (int id : {wallet, foreign, 0, -1, 9999}) {
        prompt.clear();
        const PostingResult r = post(statement(), id);
        EXPECT_TRUE(r.accountRefused) << id;
        EXPECT_EQ(prompt.count(), 1);
        EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Wybrane konto docelowe")));
        EXPECT_EQ(prompt.lastKind(), int(mkMessage));
    }
    EXPECT_EQ(count(QStringLiteral("Documents")), 0);
}

TEST_F(PostingTest, InvalidDateInAnyTickedRowPostsNothing)
{
    PaymentsTable t = table({payment(1, "2024-03-01", "a", "", "-1"), payment(2, "", "b", "", "-2"),
                             payment(3, "2024-03-03", "c", "", "-3")});
    t.row(1).Date = QDate(1899, 12, 30); // the day of date 0
    PaymentsTable unticked = t;
    unticked.row(1).Import = false;

    const PostingResult r = post(t, account);
    EXPECT_TRUE(r.stoppedAtInvalidDate);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.posted, 0);
    ASSERT_EQ(prompt.count(), 1); // the warning and nothing else
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Data płatności jest nieprawidłowa. Upewnij się że wszystkie "
                                                "importowane płatności zawierają poprawne daty"));
    EXPECT_EQ(prompt.lastKind(), int(mkWarning));
    EXPECT_EQ(count(QStringLiteral("Documents")), 0);
    EXPECT_EQ(count(QStringLiteral("Contacts")), 0); // nor a contact or category of the rows before it

    t.row(1).Date = QDate(); // unreadable
    prompt.clear();
    EXPECT_TRUE(post(t, account).stoppedAtInvalidDate);
    EXPECT_EQ(count(QStringLiteral("Documents")), 0);

    // An invalid date on a row that is not ticked does not matter.
    prompt.clear();
    const PostingResult all = post(unticked, account);
    EXPECT_TRUE(all.completed);
    EXPECT_EQ(all.posted, 2);
    EXPECT_EQ(count(QStringLiteral("Documents")), 2);
}

TEST_F(PostingTest, LearntRowsTeachTheirWordsToTheirCategory)
{
    PaymentsTable t = table({payment(1, "2024-03-01", "Stacja", "ORLEN S.A.", "-200", "Paliwo"),
                             payment(2, "2024-03-02", "Kino", "Helios", "-30", "Rozrywka")});
    t.row(0).Template = true;
    ASSERT_EQ(post(t, account).posted, 2);
    EXPECT_EQ(keywords(), (QStringList{"Stacja=Paliwo", "ORLEN=Paliwo", "SA=Paliwo"}));
    PaymentsTable next = table({payment(1, "2024-04-01", "orlen 5512", "", "-150")});
    ReadCategoryPresets(next);
    EXPECT_EQ(next.row(0).Category, QStringLiteral("Paliwo"));
}

TEST_F(PostingTest, EmptyStatementPostsNothingButReports)
{
    const PostingResult r = post(table({}), account);
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Zaimportowano 0 transakcji"));
}

TEST_F(PostingTest, TheLogGetsOneSummaryLinePerImportAndRowLinesOnlyInTheDiagnosticMode)
{
    const QString path = home.path() + QStringLiteral("import.log");
    auto lines = [&](const QString &containing) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return int(QString::fromUtf8(f.readAll()).count(containing));
    };
    ASSERT_TRUE(OpenLogAt(path));
    PaymentsTable t = statement();
    ReadCategoryPresets(t);
    post(t, account);
    PostingOptions diagnostic;
    diagnostic.rowLog = true;
    ReadCategoryPresets(t, {}, true);
    PostPayments(t, account, diagnostic);
    CloseLog();
    EXPECT_EQ(lines(QStringLiteral("ImportPosting.PostPayments(")), 2);
    EXPECT_EQ(lines(QStringLiteral("posted 3, skipped 0")), 1);
    EXPECT_EQ(lines(QStringLiteral("posted 0, skipped 3")), 1);
    EXPECT_EQ(lines(QStringLiteral("ImportPosting.ReadCategoryPresets: rows 3")), 2);
    EXPECT_EQ(lines(QStringLiteral("Processing payment details")), 3); // the second import only
}

TEST_F(PostingTest, AValueDifferingInTheThirdDecimalIsAnotherPayment)
{
    PaymentsTable t = table({payment(7, "2024-03-01", "Zakup", "Sklep", "-1.2345")});
    ASSERT_EQ(post(t, account).posted, 1);
    EXPECT_EQ(post(t, account).skippedStored, 1);
    t.row(0).Value = *Money::fromDecimalText(QStringLiteral("-1.2355"));
    EXPECT_EQ(post(t, account).posted, 1);
    EXPECT_EQ(count(QStringLiteral("Documents")), 2);
}

} // namespace
