// The document dialog's logic without its window: sign rules, templates, the confirmation's checks
// and lookups, the interactive creation and the change of a document.
#include "documents_fixture.h"

#include "core/documents/document_modify_routines.h"
#include "core/documents/element_routines.h"

using namespace DocumentModifyRoutines;

namespace {

const QString kInvalid = QStringLiteral("Nieprawidłowe informacje");

class DocumentModifyTest : public DocumentsTest {
protected:
    int wallet = 0;

    void SetUp() override
    {
        DocumentsTest::SetUp();
        wallet = lastId(run(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR,ADF) VALUES (6,'Test','Portfel','PLN',1)")));
        prompt.clear();
    }
    DocumentForm validForm() const
    {
        DocumentForm f;
        f.name = QStringLiteral("Zakupy");
        f.contact = QStringLiteral("Sklep");
        f.date = QStringLiteral("2024-03-10");
        f.value = Money::fromUnits(-120);
        f.paid = Money::fromUnits(-120);
        f.method = QStringLiteral("Płatność gotówką");
        f.account = QStringLiteral("Portfel");
        f.category = QStringLiteral("Wydatki");
        return f;
    }
    const QStringList accounts{QStringLiteral("Portfel")};
    const QStringList categories{QStringLiteral("Wydatki"), QStringLiteral("Dochody"), QStringLiteral("Mieszkanie")};
};

TEST_F(DocumentModifyTest, LeavingTheValueFieldSignsItAndPaysItInFull)
{
    DocumentForm f;
    f.income = false;
    f.value = Money::fromUnits(120);
    f.paid = Money::fromUnits(7);
    ValueFieldLeft(f);
    EXPECT_EQ(f.value, Money::fromUnits(-120));
    EXPECT_EQ(f.paid, Money::fromUnits(-120));
    f.income = true;
    ValueFieldLeft(f);
    EXPECT_EQ(f.value, Money::fromUnits(120));
    EXPECT_EQ(f.paid, Money::fromUnits(120));
}

TEST_F(DocumentModifyTest, ChoosingTheKindSignsValueAndPaidPart)
{
    DocumentForm f;
    f.value = Money::fromUnits(120);
    f.paid = Money::fromUnits(50);
    KindChosen(f, false);
    EXPECT_EQ(f.value, Money::fromUnits(-120));
    EXPECT_EQ(f.paid, Money::fromUnits(-50));
    EXPECT_FALSE(f.income);
    KindChosen(f, true);
    EXPECT_EQ(f.value, Money::fromUnits(120));
    EXPECT_EQ(f.paid, Money::fromUnits(50));
    EXPECT_TRUE(f.income);
}

TEST_F(DocumentModifyTest, PaidPartTakesTheValuesSign)
{
    struct Case {
        int value, paid, expected;
    } cases[] = {{-100, 40, -40}, {-100, -40, -40}, {100, -40, 40}, {100, 40, 40}, {-100, 0, 0}, {0, 5, 5}};
    for (const Case &c : cases)
        EXPECT_EQ(PaidWithValueSign(Money::fromUnits(c.value), Money::fromUnits(c.paid)), Money::fromUnits(c.expected))
            << c.value << " " << c.paid;
}

TEST_F(DocumentModifyTest, TemplateFillsAmountsOnlyWhileTheValueIsZero)
{
    const ElementRoutines::Element element{QStringLiteral("Chleb"), QStringLiteral("Piekarnia"), Money::fromUnits(-80)};
    DocumentForm f;
    f.income = true;
    ApplyElement(f, element);
    EXPECT_EQ(f.contact, QStringLiteral("Piekarnia"));
    EXPECT_EQ(f.value, Money::fromUnits(-80));
    EXPECT_EQ(f.paid, Money::fromUnits(-80));
    EXPECT_FALSE(f.income);

    DocumentForm g;
    g.value = Money::fromUnits(50);
    g.paid = Money::fromUnits(50);
    g.income = true;
    ApplyElement(g, element);
    EXPECT_EQ(g.contact, QStringLiteral("Piekarnia"));
    EXPECT_EQ(g.value, Money::fromUnits(50));
    EXPECT_EQ(g.paid, Money::fromUnits(50));
    EXPECT_TRUE(g.income);
}

TEST_F(DocumentModifyTest, SelectElementReadsTheProfilesTemplate)
{
    run(QStringLiteral("INSERT INTO Elements (EWN,ENM,ECM,EVL) VALUES ('Inny','Chleb','Obcy',-10000)"));
    run(QStringLiteral("INSERT INTO Elements (EWN,ENM,ECM,EVL) VALUES ('Test','Chleb','Piekarnia',-800000)"));
    DocumentForm f;
    EXPECT_TRUE(SelectElement(f, QStringLiteral("Test"), QStringLiteral("Chleb")));
    EXPECT_EQ(f.contact, QStringLiteral("Piekarnia"));
    EXPECT_EQ(f.value, Money::fromUnits(-80));
    DocumentForm g;
    EXPECT_FALSE(SelectElement(g, QStringLiteral("Test"), QStringLiteral("Brak")));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(DocumentModifyTest, CleaningRemovesTheNameCharacters)
{
    DocumentForm f = validForm();
    f.name = QStringLiteral("  Zakupy & więcej? ");
    f.comment = QStringLiteral("Rachunek #12 & co?");
    f.contact = QStringLiteral(" Sklep* ");
    CleanForm(f);
    EXPECT_EQ(f.name, QStringLiteral("Zakupy  więcej"));
    EXPECT_EQ(f.comment, QStringLiteral("Rachunek 12  co"));
    EXPECT_EQ(f.contact, QStringLiteral("Sklep"));
}

TEST_F(DocumentModifyTest, ChecksComeInTheirOrder)
{
    struct Case {
        const char *what;
        std::function<void(DocumentForm &)> spoil;
        FormCheck expected;
    };
    const std::vector<Case> cases = {
        {"valid", [](DocumentForm &) {}, FormCheck::Passed},
        {"name", [](DocumentForm &f) { f.name = QStringLiteral("  "); }, FormCheck::Name},
        {"date", [](DocumentForm &f) { f.date = QStringLiteral("2024-13-45"); }, FormCheck::Date},
        {"account", [](DocumentForm &f) { f.account = QStringLiteral("Skarbonka"); }, FormCheck::Account},
        {"category", [](DocumentForm &f) { f.category = QStringLiteral("Nieznana"); }, FormCheck::Category},
        {"contact", [](DocumentForm &f) { f.contact.clear(); }, FormCheck::Contact},
        {"method", [](DocumentForm &f) { f.method = QStringLiteral("Barter"); }, FormCheck::Method},
        {"value", [](DocumentForm &f) { f.value = Money(); }, FormCheck::Value},
        // The first failing check wins.
        {"name and value",
         [](DocumentForm &f) {
             f.name.clear();
             f.value = Money();
         },
         FormCheck::Name},
        {"date and account",
         [](DocumentForm &f) {
             f.date = QStringLiteral("--");
             f.account = QStringLiteral("x");
         },
         FormCheck::Date},
        {"category, contact and method",
         [](DocumentForm &f) {
             f.category = QStringLiteral("x");
             f.contact.clear();
             f.method.clear();
         },
         FormCheck::Category},
        {"contact and value",
         [](DocumentForm &f) {
             f.contact.clear();
             f.value = Money();
         },
         FormCheck::Contact},
    };
    for (const Case &c : cases) {
        DocumentForm f = validForm();
        c.spoil(f);
        EXPECT_EQ(int(CheckForm(f, accounts, categories)), int(c.expected)) << c.what;
    }
}

TEST_F(DocumentModifyTest, ListEntriesMatchWithoutRegardToLetterCase)
{
    DocumentForm f = validForm();
    f.category = QStringLiteral("wydatki");
    f.account = QStringLiteral("PORTFEL");
    EXPECT_EQ(CheckForm(f, accounts, categories), FormCheck::Passed);
    EXPECT_EQ(f.category, QStringLiteral("Wydatki"));
    EXPECT_EQ(f.account, QStringLiteral("Portfel"));
}

TEST_F(DocumentModifyTest, ConfirmationResolvesTheRowsAndCreatesTheContact)
{
    DocumentForm f = validForm();
    f.contact = QStringLiteral("Nowy sklep");
    f.paid = Money::fromUnits(30); // typed with the other sign
    ASSERT_TRUE(ConfirmDocumentForm(f, accounts, categories));
    EXPECT_TRUE(prompt.empty());
    EXPECT_EQ(f.accountId, wallet);
    EXPECT_EQ(f.paycardId, 0);
    EXPECT_EQ(f.categoryId, categoryId(QStringLiteral("Wydatki")));
    EXPECT_EQ(f.contactId,
              scalar(QStringLiteral("SELECT ID FROM Contacts WHERE CWN='Test' AND CSN='Nowy sklep'")).toInt());
    EXPECT_GT(f.contactId, 0);
    EXPECT_EQ(f.paid, Money::fromUnits(-30));
    // A second confirmation finds the contact.
    DocumentForm g = validForm();
    g.contact = QStringLiteral("Nowy sklep");
    ASSERT_TRUE(ConfirmDocumentForm(g, accounts, categories));
    EXPECT_EQ(g.contactId, f.contactId);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CSN='Nowy sklep'")).toInt(), 1);
}

TEST_F(DocumentModifyTest, FailedCheckShowsTheMessageAndCreatesNothing)
{
    DocumentForm f = validForm();
    f.contact = QStringLiteral("Ktoś");
    f.category = QStringLiteral("Nieznana");
    EXPECT_FALSE(ConfirmDocumentForm(f, accounts, categories));
    ASSERT_EQ(prompt.count(), 1);
    EXPECT_EQ(prompt.lastTitle(), kInvalid);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Niektóre pola oznaczone symbolem gwiazdki nie zostały poprawnie "
                                                "wypełnione. Wprowadź prawidłowe dane oraz wybierz odpowiednie "
                                                "elementy z list."));
    EXPECT_EQ(prompt.lastKind(), int(mkMessage));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CSN='Ktoś'")).toInt(), 0);
}

TEST_F(DocumentModifyTest, AccountOfTheListThatNoLongerExists)
{
    DocumentForm f = validForm();
    f.account = QStringLiteral("Skasowane");
    EXPECT_FALSE(ConfirmDocumentForm(f, {QStringLiteral("Skasowane")}, categories));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Wystąpił problem dostępu do bazy danych"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wprowadzone oznaczenie konta jest nieprawidłowe.\n\nUpewnij się że "
                                                "nazwa konta została podana prawidłowo oraz że nie została wcześniej "
                                                "wykorzystana."));
}

TEST_F(DocumentModifyTest, CategoryOfTheListThatNoLongerExists)
{
    DocumentForm f = validForm();
    f.category = QStringLiteral("Skasowana");
    EXPECT_FALSE(ConfirmDocumentForm(f, accounts, {QStringLiteral("Skasowana")}));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Wystąpił problem dostępu do bazy danych"));
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Wprowadzona kategoria jest nieprawidłowa.\n\n")));
}

// ---- Interactive creation ------------------------------------------------------------------------

TEST_F(DocumentModifyTest, NoDefaultAccountOpensNoDialog)
{
    run(QStringLiteral("UPDATE Accounts SET ADF=0"));
    bool opened = false;
    EXPECT_FALSE(CreateDocument(QStringLiteral("Wydatki"), QDate(2024, 3, 10), [&](DocumentForm &) {
        opened = true;
        return true;
    }));
    EXPECT_FALSE(opened);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe konto"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego konta jako domyślne. Ustaw domyślne konto w "
                                                "module \"Konta\" i spróbuj ponownie."));
    EXPECT_EQ(documentCount(), 0);
}

TEST_F(DocumentModifyTest, DefaultAccountOfAnotherProfileDoesNotCount)
{
    run(QStringLiteral("UPDATE Accounts SET ADF=0"));
    run(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR,ADF) VALUES (6,'Inny','Cudzy','PLN',1)"));
    bool opened = false;
    EXPECT_FALSE(CreateDocument(QStringLiteral("Wydatki"), QDate(2024, 3, 10), [&](DocumentForm &) {
        opened = true;
        return true;
    }));
    EXPECT_FALSE(opened);
}

TEST_F(DocumentModifyTest, CreationStartsWithCategoryDateAndDefaultAccount)
{
    DocumentForm seen;
    EXPECT_FALSE(CreateDocument(QStringLiteral("Mieszkanie"), QDate(2024, 3, 7), [&](DocumentForm &f) {
        seen = f;
        return false; // cancelled
    }));
    EXPECT_EQ(seen.category, QStringLiteral("Mieszkanie"));
    EXPECT_EQ(seen.date, QStringLiteral("2024-03-07"));
    EXPECT_EQ(seen.account, QStringLiteral("Portfel"));
    EXPECT_EQ(seen.method, QStringLiteral("Płatność gotówką"));
    EXPECT_EQ(documentCount(), 0);
}

TEST_F(DocumentModifyTest, ConfirmedCreationStoresThePlannedDocument)
{
    int id = -1;
    ASSERT_TRUE(CreateDocument(
        QStringLiteral("Wydatki"), QDate(2024, 3, 10),
        [&](DocumentForm &f) {
            f.name = QStringLiteral("Zakupy");
            f.contact = QStringLiteral("Sklep");
            f.value = Money::fromUnits(120);
            f.income = false;
            ValueFieldLeft(f); // -120, paid -120
            f.paid = Money();  // planned
            f.comment = QStringLiteral("a & b?");
            return ConfirmDocumentForm(f, accounts, categories);
        },
        &id));
    ASSERT_GT(id, 0);
    QSqlQuery q = run(QStringLiteral("SELECT DWN,DAI,DCT,DNM,DVL,DPD,DPT,DDT,DCM,DNB FROM Documents WHERE ID=?"), {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Test"));
    EXPECT_EQ(q.value(1).toInt(), wallet);
    EXPECT_EQ(q.value(2).toInt(), categoryId(QStringLiteral("Wydatki")));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Zakupy"));
    EXPECT_EQ(q.value(4).toLongLong(), Money::fromUnits(-120).raw());
    EXPECT_EQ(q.value(5).toLongLong(), 0);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("Płatność gotówką"));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("a  b"));
    EXPECT_EQ(q.value(9).toString(), QString());
}

TEST_F(DocumentModifyTest, TransferChargeIsSubtractedOnce)
{
    run(QStringLiteral("UPDATE Accounts SET ADF=1 WHERE ID=?"), {account});
    run(QStringLiteral("UPDATE Accounts SET ADF=0 WHERE ID=?"), {wallet});
    int calls = 0;
    DocumentSeams::TransferCharge() = [&](const QString &kind, int accountId, int, Money) {
        ++calls;
        EXPECT_EQ(kind, QStringLiteral("C"));
        EXPECT_EQ(accountId, account);
        return Money::fromUnits(2);
    };
    int id = -1;
    ASSERT_TRUE(CreateDocument(
        QStringLiteral("Wydatki"), QDate(2024, 3, 10),
        [&](DocumentForm &f) {
            f.name = QStringLiteral("Przelew");
            f.contact = QStringLiteral("Urząd");
            f.method = QStringLiteral("Płatność przelewem");
            f.value = Money::fromUnits(-100);
            f.paid = Money::fromUnits(-100);
            return ConfirmDocumentForm(f, {QStringLiteral("Konto")}, categories);
        },
        &id));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DPD FROM Documents WHERE ID=?"), {id}).toLongLong(),
              Money::fromUnits(-102).raw());
}

// ---- Changing a document ---------------------------------------------------------------------

TEST_F(DocumentModifyTest, LoadFillsTheFormFromTheRow)
{
    Doc d;
    d.name = QStringLiteral("Czynsz");
    d.value = -900;
    d.paid = -300;
    d.method = QStringLiteral("płatność przelewem");
    d.comment = QStringLiteral("marzec");
    const int id = addDocument(d);
    DocumentForm f;
    ASSERT_TRUE(LoadDocumentForm(id, f));
    EXPECT_EQ(f.name, QStringLiteral("Czynsz"));
    EXPECT_EQ(f.accountId, account);
    EXPECT_EQ(f.categoryId, categoryId(QStringLiteral("Wydatki")));
    EXPECT_GT(f.contactId, 0);
    EXPECT_EQ(f.date, QStringLiteral("2024-03-10"));
    EXPECT_EQ(f.value, Money::fromUnits(-900));
    EXPECT_EQ(f.paid, Money::fromUnits(-300));
    EXPECT_FALSE(f.income);
    EXPECT_EQ(f.method, QStringLiteral("Płatność przelewem"));
    EXPECT_EQ(f.comment, QStringLiteral("marzec"));
    EXPECT_EQ(f.account, QStringLiteral("Konto"));
    EXPECT_EQ(f.category, QStringLiteral("Wydatki"));
    EXPECT_EQ(f.contact, QStringLiteral("Sklep"));
}

TEST_F(DocumentModifyTest, ChangeKeepsIdAndNumberAndRecomputesTheFactor)
{
    const int euro = addAccount(QStringLiteral("Euro"), QStringLiteral("EUR"));
    Doc half;
    half.name = QStringLiteral("Transfer na konto Euro");
    half.number = QStringLiteral("20240310120000");
    half.value = -100;
    half.paid = -100;
    half.factor = 0;
    const int id = addDocument(half);
    Doc other = half;
    other.name = QStringLiteral("Transfer z konta Konto");
    other.value = 25;
    other.paid = 25;
    other.accountId = euro;
    const int otherId = addDocument(other);

    DocumentSeams::BuyFactor() = [&](int accountId) { return accountId == euro ? 4.5 : 0.0; };
    ASSERT_TRUE(ModifyDocument(id, [&](DocumentForm &f) {
        f.account = QStringLiteral("Euro");
        f.method = QStringLiteral("Płatność przelewem");
        f.value = Money::fromUnits(-150);
        f.paid = Money::fromUnits(-150);
        return ConfirmDocumentForm(f, {QStringLiteral("Konto"), QStringLiteral("Euro")}, categories);
    })) << prompt.lastTitle().toStdString() << ": " << prompt.lastText().toStdString();
    QSqlQuery q = run(QStringLiteral("SELECT ID,DNB,DCF,DVL,DAI,DWN FROM Documents WHERE ID=?"), {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), id);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("20240310120000"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 4.5);
    EXPECT_EQ(q.value(3).toLongLong(), Money::fromUnits(-150).raw());
    EXPECT_EQ(q.value(4).toInt(), euro);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("Test"));
    // The other half keeps its values.
    QSqlQuery o = run(QStringLiteral("SELECT DVL,DNB,DAI FROM Documents WHERE ID=?"), {otherId});
    ASSERT_TRUE(o.next());
    EXPECT_EQ(o.value(0).toLongLong(), Money::fromUnits(25).raw());
    EXPECT_EQ(o.value(1).toString(), QStringLiteral("20240310120000"));
    EXPECT_EQ(o.value(2).toInt(), euro);
}

TEST_F(DocumentModifyTest, ZeroValueGetsNoFactor)
{
    const int id = addDocument(Doc());
    run(QStringLiteral("UPDATE Documents SET DCF=3 WHERE ID=?"), {id});
    DocumentSeams::BuyFactor() = [](int) { return 9.0; };
    DocumentSeams::SellFactor() = [](int) { return 9.0; };
    DocumentForm f;
    ASSERT_TRUE(LoadDocumentForm(id, f));
    f.value = Money();
    f.paid = Money();
    ASSERT_TRUE(SaveDocumentForm(id, f));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT DCF FROM Documents WHERE ID=?"), {id}).toDouble(), 0);
}

TEST_F(DocumentModifyTest, IncomeTakesTheSellFactor)
{
    const int id = addDocument(Doc());
    DocumentSeams::BuyFactor() = [](int) { return 1.5; };
    DocumentSeams::SellFactor() = [](int) { return 2.5; };
    DocumentForm f;
    ASSERT_TRUE(LoadDocumentForm(id, f));
    f.value = Money::fromUnits(10);
    ASSERT_TRUE(SaveDocumentForm(id, f));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT DCF FROM Documents WHERE ID=?"), {id}).toDouble(), 2.5);
}

TEST_F(DocumentModifyTest, ChangeStaysWithinTheCurrentProfile)
{
    Doc foreign;
    foreign.profile = QStringLiteral("Inny");
    foreign.name = QStringLiteral("Cudzy");
    const int id = addDocument(foreign);
    bool opened = false;
    EXPECT_FALSE(ModifyDocument(id, [&](DocumentForm &) {
        opened = true;
        return true;
    }));
    EXPECT_FALSE(opened);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Odnalezienie wybranej płatności jest niemożliwe. Upewnij się że "
                                                  "płatność nie została usunięta."));
    // Writing a form under a foreign key changes nothing either.
    DocumentForm f = validForm();
    f.accountId = wallet;
    EXPECT_FALSE(SaveDocumentForm(id, f));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DNM FROM Documents WHERE ID=?"), {id}).toString(), QStringLiteral("Cudzy"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DWN FROM Documents WHERE ID=?"), {id}).toString(), QStringLiteral("Inny"));
}

TEST_F(DocumentModifyTest, CancelledOrMissingChangeWritesNothing)
{
    EXPECT_FALSE(ModifyDocument(-1, [](DocumentForm &) { return true; }));
    EXPECT_TRUE(prompt.empty());
    EXPECT_FALSE(ModifyDocument(4242, [](DocumentForm &) { return true; }));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wystąpił problem wykonywania kwerendy"));
    const int id = addDocument(Doc());
    EXPECT_FALSE(ModifyDocument(id, [](DocumentForm &f) {
        f.name = QStringLiteral("Zmienione");
        return false;
    }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DNM FROM Documents WHERE ID=?"), {id}).toString(), QStringLiteral("Dokument"));
}

TEST_F(DocumentModifyTest, ChangeDoesNotCheckTheNameOfTheDay)
{
    Doc a;
    a.name = QStringLiteral("Prąd");
    addDocument(a);
    Doc b;
    b.name = QStringLiteral("Gaz");
    const int id = addDocument(b);
    ASSERT_TRUE(ModifyDocument(id, [&](DocumentForm &f) {
        f.name = QStringLiteral("Prąd");
        f.account = QStringLiteral("Konto");
        f.method = QStringLiteral("Płatność przelewem");
        f.category = QStringLiteral("Wydatki");
        f.contact = QStringLiteral("Sklep");
        return ConfirmDocumentForm(f, {QStringLiteral("Konto")}, categories);
    }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DNM='Prąd'")).toInt(), 2);
}

TEST_F(DocumentModifyTest, ListsOfTheProfile)
{
    addContact(QStringLiteral("Zenon"));
    addContact(QStringLiteral("Adam"));
    addContact(QStringLiteral("Obcy"), QStringLiteral("Inny"));
    bool ok = false;
    const QList<NamedRow> contacts = LoadContactRows(QStringLiteral("Test"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(NamesOfRows(contacts), (QStringList{"Adam", "Zenon"}));
    EXPECT_EQ(LoadContactNames(QStringLiteral("Test")), (QStringList{"Adam", "Zenon"}));
    const QList<NamedRow> categoriesRows = LoadCategoryRows(QStringLiteral("Test"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(NamesOfRows(categoriesRows).contains(QStringLiteral("Wydatki")));
    EXPECT_EQ(NameOfRow(categoriesRows, categoryId(QStringLiteral("Wydatki"))), QStringLiteral("Wydatki"));
    EXPECT_EQ(NameOfRow(categoriesRows, -5), QString());
}

} // namespace
