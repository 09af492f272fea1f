// Creation, deletion and the paid mark of documents on a fresh database.
#include "documents_fixture.h"

#include "common/money.h"

namespace {

Money m(double v) { return Money::fromDouble(v); }

class CreateDocumentTest : public DocumentsTest {
protected:
    bool create(const QString &name, double value = -100, double paid = 0, const QString &category = QStringLiteral("Wydatki"),
                const QString &method = QStringLiteral("Płatność gotówką"), int card = 0, int *id = nullptr,
                const QString &contact = QStringLiteral("Elektrownia"), bool charges = false)
    {
        return CreateDocument(QStringLiteral("Test"), contact, category, QDate(2024, 3, 5), account, card, method,
                              name, m(value), m(paid), charges, QStringLiteral("uwaga"), id);
    }
};

TEST_F(CreateDocumentTest, AppendsTheRowWithAllColumns)
{
    int id = -1;
    ASSERT_TRUE(create(QStringLiteral("Prąd"), -123.4567, -20, QStringLiteral("Energia elektryczna"),
                       QStringLiteral("Płatność gotówką"), 0, &id));
    ASSERT_GT(id, 0);
    DocumentRecord d;
    ASSERT_TRUE(ReadDocument(id, d));
    EXPECT_EQ(d.name, QStringLiteral("Prąd"));
    EXPECT_EQ(d.contact, QStringLiteral("Elektrownia"));
    EXPECT_EQ(d.category, QStringLiteral("Energia elektryczna"));
    EXPECT_EQ(d.date, QDate(2024, 3, 5));
    EXPECT_EQ(d.value, Money::fromRaw(-1234567)); // four decimals kept
    EXPECT_EQ(d.paid, m(-20));
    EXPECT_EQ(d.method, QStringLiteral("Płatność gotówką"));
    EXPECT_EQ(d.comment, QStringLiteral("uwaga"));
    EXPECT_EQ(d.number, QString());
    EXPECT_EQ(d.accountId, account);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DWN FROM Documents WHERE ID=?"), {id}).toString(), QStringLiteral("Test"));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(CreateDocumentTest, MissingContactIsCreatedOnceThenReused)
{
    ASSERT_TRUE(create(QStringLiteral("A")));
    ASSERT_TRUE(create(QStringLiteral("B")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CWN='Test' AND CSN='Elektrownia'")).toInt(), 1);
    // The quoting rule drops apostrophes: the contact is stored and found without them.
    ASSERT_TRUE(create(QStringLiteral("C"), -1, 0, QStringLiteral("Wydatki"), QStringLiteral("Płatność gotówką"), 0,
                       nullptr, QStringLiteral("O'Brien")));
    ASSERT_TRUE(create(QStringLiteral("D"), -1, 0, QStringLiteral("Wydatki"), QStringLiteral("Płatność gotówką"), 0,
                       nullptr, QStringLiteral("OBrien")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CWN='Test' AND CSN='OBrien'")).toInt(), 1);
}

TEST_F(CreateDocumentTest, SecondNameOfTheDayGetsKolejnaAndTheTwelfthFails)
{
    QStringList expected;
    QString name = QStringLiteral("Prąd");
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(create(QStringLiteral("Prąd"))) << i;
        expected << name;
        name += QStringLiteral(" (kolejna)");
    }
    EXPECT_EQ(documentCount(), 11);
    QSqlQuery q = run(QStringLiteral("SELECT DNM FROM Documents WHERE DWN='Test' ORDER BY ID"));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.at(1), QStringLiteral("Prąd (kolejna)"));
    EXPECT_TRUE(prompt.empty());

    EXPECT_FALSE(create(QStringLiteral("Prąd")));
    EXPECT_EQ(documentCount(), 11);
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Tworzenie płatności"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Utworzenie płatności jest niemożliwe. Płatność o tym tytule tego dnia "
                                                "już istnieje. Zmień nazwę płatności i spróbuj ponownie."));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Utworzenie płatności nie jest możliwe."));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Tworzenie płatności zostało anulowane."));
}

TEST_F(CreateDocumentTest, SameNameOnAnotherDayOrProfileIsFree)
{
    ASSERT_TRUE(create(QStringLiteral("Prąd")));
    ASSERT_TRUE(CreateDocument(QStringLiteral("Test"), QStringLiteral("X"), QStringLiteral("Wydatki"), QDate(2024, 3, 6),
                               account, 0, QStringLiteral("Płatność gotówką"), QStringLiteral("Prąd"), m(-1), m(0),
                               false, QString()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DNM='Prąd'")).toInt(), 2);
}

TEST_F(CreateDocumentTest, BlankCategoryFallsBackToIncomeOrExpenseTop)
{
    int income = 0, expense = 0;
    ASSERT_TRUE(create(QStringLiteral("Wpływ"), 100, 100, QStringLiteral("  "), QStringLiteral("Płatność gotówką"), 0,
                       &income));
    ASSERT_TRUE(create(QStringLiteral("Wypływ"), -100, 0, QString(), QStringLiteral("Płatność gotówką"), 0, &expense));
    DocumentRecord d;
    ASSERT_TRUE(ReadDocument(income, d));
    EXPECT_EQ(d.category, QStringLiteral("Dochody"));
    ASSERT_TRUE(ReadDocument(expense, d));
    EXPECT_EQ(d.category, QStringLiteral("Wydatki"));
}

TEST_F(CreateDocumentTest, MissingCategoryFails)
{
    run(QStringLiteral("DELETE FROM Categories WHERE CWN='Test' AND CNM='Dochody'"));
    EXPECT_FALSE(create(QStringLiteral("Wpływ"), 100, 0, QString()));
    EXPECT_EQ(documentCount(), 0);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wystąpił problem wykonywania kwerendy"));
    EXPECT_TRUE(prompt.lastDetail().startsWith(QStringLiteral("CreateDocument:Odczytanie kartoteki kategorii")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Test' AND CNM='Dochody'")).toInt(), 0);
}

struct RefusalCase {
    const char *profile, *contact, *name, *method;
    bool validDate;
    int account, card;
    const char *message;
};

class CreateDocumentRefusals : public CreateDocumentTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CreateDocumentRefusals, RefusesWithTheMessage)
{
    const RefusalCase c = GetParam();
    const int accountId = c.account < 0 ? account : c.account;
    EXPECT_FALSE(CreateDocument(QString::fromUtf8(c.profile), QString::fromUtf8(c.contact), QStringLiteral("Wydatki"),
                                c.validDate ? QDate(2024, 3, 5) : QDate(), accountId, c.card,
                                QString::fromUtf8(c.method), QString::fromUtf8(c.name), m(-10), m(0), false, QString()));
    EXPECT_EQ(documentCount(), 0);
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Tworzenie płatności"));
    EXPECT_EQ(prompt.lastText(), QString::fromUtf8(c.message));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Tworzenie płatności zostało anulowane."));
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CreateDocumentRefusals,
    ::testing::Values(
        RefusalCase{"  ", "Sklep", "Chleb", "Płatność gotówką", true, -1, 0, "Sprecyzowana nazwa właściciela jest nieprawidłowa"},
        RefusalCase{"Test", "Sklep", " ", "Płatność gotówką", true, -1, 0, "Sprecyzowana nazwa płatności jest nieprawidłowa"},
        RefusalCase{"Test", "Sklep", "Chleb", "Płatność gotówką", false, -1, 0, "Sprecyzowana data jest nieprawidłowa."},
        RefusalCase{"Test", "Sklep", "Chleb", "Płatność gotówką", true, 0, 0, "Sprecyzowane konto płatności jest nieprawidłowe."},
        RefusalCase{"Test", "Sklep", "Chleb", "Płatność kartą", true, -1, 0, "Sprecyzowana karta płatności jest nieprawidłowa."},
        // The method compares without regard to letter case, Polish letters included.
        RefusalCase{"Test", "Sklep", "Chleb", "PŁATNOŚĆ KARTĄ", true, -1, 0, "Sprecyzowana karta płatności jest nieprawidłowa."},
        RefusalCase{"Test", "Sklep", "Chleb", "płatność kartą", true, -1, 0, "Sprecyzowana karta płatności jest nieprawidłowa."},
        RefusalCase{"Test", "   ", "Chleb", "Płatność gotówką", true, -1, 0, "Sprecyzowana nazwa kontrahenta jest nieprawidłowa"}));

TEST_F(CreateDocumentTest, FactorIsTheBuyFactorForExpensesAndTheSellFactorForIncomes)
{
    DocumentSeams::BuyFactor() = [](int) { return 4.5; };
    DocumentSeams::SellFactor() = [](int) { return 4.25; };
    int expense = 0, income = 0;
    ASSERT_TRUE(create(QStringLiteral("E"), -10, 0, QStringLiteral("Wydatki"), QStringLiteral("Płatność gotówką"), 0, &expense));
    ASSERT_TRUE(create(QStringLiteral("I"), 10, 0, QStringLiteral("Dochody"), QStringLiteral("Płatność gotówką"), 0, &income));
    DocumentRecord d;
    ASSERT_TRUE(ReadDocument(expense, d));
    EXPECT_DOUBLE_EQ(d.factor, 4.5);
    ASSERT_TRUE(ReadDocument(income, d));
    EXPECT_DOUBLE_EQ(d.factor, 4.25);
}

TEST_F(CreateDocumentTest, FactorsComeFromTheProfilesRatesByDefault)
{
    const int euro = addAccount(QStringLiteral("Euro"), QStringLiteral("EUR"));
    run(QStringLiteral("INSERT INTO CurrencyRates (CWN,CNM,CBV,CSV) VALUES ('Test','EUR',?,?)"),
        {Money::fromDouble(4.3512).raw(), Money::fromDouble(4.2).raw()});
    int expense = 0, income = 0, base = 0;
    ASSERT_TRUE(CreateDocument(QStringLiteral("Test"), QStringLiteral("Sklep"), QString(), QDate(2024, 3, 5), euro, 0,
                               QStringLiteral("Płatność gotówką"), QStringLiteral("E"), m(-10), m(0), false, QString(),
                               &expense));
    ASSERT_TRUE(CreateDocument(QStringLiteral("Test"), QStringLiteral("Sklep"), QString(), QDate(2024, 3, 5), euro, 0,
                               QStringLiteral("Płatność gotówką"), QStringLiteral("I"), m(10), m(0), false, QString(),
                               &income));
    ASSERT_TRUE(create(QStringLiteral("P"), -10, 0, QStringLiteral("Wydatki"), QStringLiteral("Płatność gotówką"), 0, &base));
    DocumentRecord d;
    ASSERT_TRUE(ReadDocument(expense, d));
    EXPECT_DOUBLE_EQ(d.factor, 4.3512);
    EXPECT_EQ(DocumentBaseValue(d.value, d.factor), m(-43.512));
    ASSERT_TRUE(ReadDocument(income, d));
    EXPECT_DOUBLE_EQ(d.factor, 4.2);
    ASSERT_TRUE(ReadDocument(base, d));
    EXPECT_DOUBLE_EQ(d.factor, 0); // the base currency: 0, counted as 1
}

TEST_F(CreateDocumentTest, ChargesAreSubtractedFromThePaidPartOnly)
{
    DocumentSeams::TransferCharge() = [](const QString &kind, int, int, Money) {
        return kind == QStringLiteral("C") ? Money::fromDouble(2.5) : Money();
    };
    DocumentSeams::CardCharge() = [](int, QDate &date, Money) {
        date = QDate(2024, 3, 31);
        return Money::fromDouble(1);
    };
    int transfer = 0, unpaid = 0, card = 0, noCharges = 0;
    ASSERT_TRUE(create(QStringLiteral("T"), -100, -100, QStringLiteral("Wydatki"), QStringLiteral("płatność PRZELEWEM"), 0,
                       &transfer, QStringLiteral("Bank"), true));
    ASSERT_TRUE(create(QStringLiteral("U"), -100, 0, QStringLiteral("Wydatki"), QStringLiteral("Płatność przelewem"), 0,
                       &unpaid, QStringLiteral("Bank"), true));
    ASSERT_TRUE(create(QStringLiteral("K"), -100, -100, QStringLiteral("Wydatki"), QStringLiteral("Płatność kartą"), 3,
                       &card, QStringLiteral("Bank"), true));
    ASSERT_TRUE(create(QStringLiteral("N"), -100, -100, QStringLiteral("Wydatki"), QStringLiteral("Płatność przelewem"), 0,
                       &noCharges, QStringLiteral("Bank"), false));
    DocumentRecord d;
    ASSERT_TRUE(ReadDocument(transfer, d));
    EXPECT_EQ(d.paid, m(-102.5));
    EXPECT_EQ(d.value, m(-100));
    ASSERT_TRUE(ReadDocument(unpaid, d));
    EXPECT_EQ(d.paid, m(0));
    ASSERT_TRUE(ReadDocument(card, d));
    EXPECT_EQ(d.paid, m(-101));
    EXPECT_EQ(d.date, QDate(2024, 3, 31));
    EXPECT_EQ(d.paycardId, 3);
    ASSERT_TRUE(ReadDocument(noCharges, d));
    EXPECT_EQ(d.paid, m(-100));
}

// ---- Deletion -----------------------------------------------------------------------------------

class DeleteDocumentTest : public DocumentsTest {};

TEST_F(DeleteDocumentTest, BothHalvesOfATransferGoTogether)
{
    const int other = addAccount(QStringLiteral("Portfel"), QStringLiteral("PLN"));
    Doc out;
    out.name = QStringLiteral("Transfer na konto Portfel");
    out.number = QStringLiteral("20240305101500");
    out.category = -1;
    out.contact = -1;
    out.value = out.paid = -200;
    Doc in = out;
    in.name = QStringLiteral("Transfer z konta Konto");
    in.value = in.paid = 200;
    in.accountId = other;
    const int a = addDocument(out);
    const int b = addDocument(in);
    const int unrelated = addDocument(Doc{});
    ASSERT_TRUE(DeleteDocument(b));
    EXPECT_FALSE(documentExists(a));
    EXPECT_FALSE(documentExists(b));
    EXPECT_TRUE(documentExists(unrelated));
    EXPECT_TRUE(prompt.empty());
}

struct SingleCase {
    const char *number;
    bool noCategory; // DCT -1 and DCN -1
};

class DeleteSingleDocument : public DeleteDocumentTest, public ::testing::WithParamInterface<SingleCase> {};

// Documents that share profile, date and number but are no transfer halves are deleted one by one.
TEST_P(DeleteSingleDocument, OthersOfTheSameNumberStay)
{
    const SingleCase c = GetParam();
    Doc d;
    d.number = QString::fromUtf8(c.number);
    if (c.noCategory) {
        d.category = -1;
        d.contact = -1;
    }
    const int first = addDocument(d);
    d.name = QStringLiteral("Druga");
    const int second = addDocument(d);
    ASSERT_TRUE(DeleteDocument(first));
    EXPECT_FALSE(documentExists(first));
    EXPECT_TRUE(documentExists(second));
}

INSTANTIATE_TEST_SUITE_P(Numbers, DeleteSingleDocument,
                         ::testing::Values(SingleCase{"", false}, SingleCase{"", true},
                                           SingleCase{"LEASE Kredyt hipoteczny", false},
                                           SingleCase{"DEPOS 4", false}, SingleCase{"EXCHANGE=KGHM", false},
                                           SingleCase{"REF/2024/03/001", false},
                                           // A 14-digit statement reference of a classified payment.
                                           SingleCase{"12345678901234", false},
                                           // Not 14 digits.
                                           SingleCase{"2024030510150", true}));

TEST_F(DeleteDocumentTest, TransferHalvesOfAnotherDayOrProfileStay)
{
    Doc d;
    d.number = QStringLiteral("20240305101500");
    d.category = -1;
    d.contact = -1;
    const int a = addDocument(d);
    d.date = QStringLiteral("2024-03-06");
    const int otherDay = addDocument(d);
    d.date = QStringLiteral("2024-03-05");
    d.profile = QStringLiteral("Inny");
    d.accountId = addAccount(QStringLiteral("K"), QStringLiteral("PLN"), QStringLiteral("Inny"));
    const int otherProfile = addDocument(d);
    ASSERT_TRUE(DeleteDocument(a));
    EXPECT_FALSE(documentExists(a));
    EXPECT_TRUE(documentExists(otherDay));
    EXPECT_TRUE(documentExists(otherProfile));
}

TEST_F(DeleteDocumentTest, MissingDocumentIsNoFailure)
{
    EXPECT_TRUE(DeleteDocument(9999));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(DeleteDocumentTest, MarkPaidAndUnpaid)
{
    Doc d;
    d.value = -50;
    d.paid = -20;
    const int id = addDocument(d);
    bool paid = true;
    ASSERT_TRUE(ReadDocumentPaidState(id, paid));
    EXPECT_FALSE(paid);
    ASSERT_TRUE(MarkDocumentPaid(id, true));
    ASSERT_TRUE(ReadDocumentPaidState(id, paid));
    EXPECT_TRUE(paid);
    // Unpaid means nothing paid, not the earlier partial payment.
    ASSERT_TRUE(MarkDocumentPaid(id, false));
    DocumentRecord r;
    ASSERT_TRUE(ReadDocument(id, r));
    EXPECT_EQ(r.paid, Money());
    EXPECT_FALSE(MarkDocumentPaid(9999, true));
    EXPECT_FALSE(ReadDocumentPaidState(9999, paid));
}

} // namespace
