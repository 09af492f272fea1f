// Contacts: bank and branch in CBN, the dialog's confirmation, both ways of creating, changing,
// deleting with the documents in one transaction, the view's rows and the payment history.
#include "documents_fixture.h"

#include "common/currency_routines.h"
#include "core/documents/contact_routines.h"

using namespace ContactRoutines;

namespace
{

class ContactsTest : public DocumentsTest
{
protected:
    ContactForm form(const QString &name)
    {
        ContactForm f;
        f.name = name;
        return f;
    }
    QString column(const QString &col, const QString &name, const QString &profile = QStringLiteral("Test"))
    {
        return scalar(QStringLiteral("SELECT ") + col +
                          QStringLiteral(" FROM Contacts WHERE CWN=? AND CSN=?"),
                      {profile, name})
            .toString();
    }
    int contacts(const QString &profile = QStringLiteral("Test"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CWN=?"), {profile}).toInt();
    }
};

TEST(ContactBankName, JoinAndSplitAtTheFirstSlash)
{
    struct Case {
        const char *bank, *branch, *stored, *readBank, *readBranch;
    } cases[] = {
        {"Bank Śląski", "Oddział 2", "Bank Śląski/Oddział 2", "Bank Śląski", "Oddział 2"},
        {"mBank", "", "mBank", "mBank", ""},
        {"Kredyt Bank", "I/O Kraków", "Kredyt Bank/I/O Kraków", "Kredyt Bank", "I/O Kraków"},
        // A "/" in the bank name moves the rest into the branch when read back.
        {"A/B", "C", "A/B/C", "A", "B/C"},
    };
    for (const Case &c : cases) {
        const QString stored = JoinBankName(QString::fromUtf8(c.bank), QString::fromUtf8(c.branch));
        EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        QString bank, branch;
        SplitBankName(stored, bank, branch);
        EXPECT_EQ(bank, QString::fromUtf8(c.readBank));
        EXPECT_EQ(branch, QString::fromUtf8(c.readBranch));
    }
    QString bank, branch;
    SplitBankName(QStringLiteral("X/") + QString(300, u'b'), bank, branch);
    EXPECT_EQ(branch.size(), 255);
    EXPECT_EQ(BankNames().size(), 35);
    EXPECT_EQ(BankNames().count(QStringLiteral("Handlobank")), 2);
}

TEST(ContactConfirm, TrimsCleansTheShortNameAndAsksAboutNipAndMail)
{
    ContactForm f;
    f.name = QStringLiteral("  Firma #1/A ");
    f.address = QStringLiteral(" ul. Długa 5/7 ");
    f.taxNumber = QStringLiteral("123");
    f.email = QStringLiteral("biuro.example.pl");
    const ContactConfirmation c = ConfirmContactForm(f);
    EXPECT_EQ(c.form.name, QStringLiteral("Firma 1A"));
    EXPECT_EQ(c.form.address, QStringLiteral("ul. Długa 5/7"));
    ASSERT_EQ(c.questions.size(), 2);
    EXPECT_TRUE(c.questions.at(0).text.startsWith(QStringLiteral("Wprowadzony numer podatkowy")));
    EXPECT_TRUE(c.questions.at(1).text.startsWith(QStringLiteral("Wprowadzony adres e-mail")));
    f.taxNumber.clear();
    f.email = QStringLiteral("biuro@example.pl");
    EXPECT_TRUE(ConfirmContactForm(f).questions.isEmpty());
    EXPECT_FALSE(CanConfirmContact(QStringLiteral("   ")));
    EXPECT_TRUE(CanConfirmContact(QStringLiteral(" a ")));
}

TEST_F(ContactsTest, BothPathsStoreTheSameTextsAndRefuseADuplicate)
{
    for (const CreatePath path : {CreatePath::View, CreatePath::Dialog}) {
        const QString name =
            path == CreatePath::View ? QStringLiteral("Firma 1A") : QStringLiteral("Firma 2B");
        ContactForm f = ConfirmContactForm(form(name)).form;
        f.address = QStringLiteral("ul. Długa 5/7");
        f.full1 = QStringLiteral("O'Neil & Syn #2");
        f.bank = QStringLiteral("Bank/Śląski");
        f.branch = QStringLiteral("Oddział 2/3");
        const ContactResult r = CreateContactRow(App().db(), QStringLiteral("Test"), f, path);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(column(QStringLiteral("CAS"), name), QStringLiteral("ul. Długa 5/7"));
        EXPECT_EQ(column(QStringLiteral("CF1"), name), QStringLiteral("ONeil & Syn #2"));
        EXPECT_EQ(column(QStringLiteral("CBN"), name), QStringLiteral("BankŚląski/Oddział 2/3"));

        const ContactResult again = CreateContactRow(App().db(), QStringLiteral("Test"), f, path);
        EXPECT_EQ(again.code, ContactCode::Duplicate);
        EXPECT_EQ(again.title, QStringLiteral("Tworzenie podmiotu"));
        EXPECT_EQ(again.message,
                  QStringLiteral("Utworzenie podmiotu jest niemożliwe. Podmiot został utworzony uprzednio."));
        EXPECT_EQ(again.detail, path == CreatePath::View
                                    ? QStringLiteral("Utworzenie elementu jest niemożliwe")
                                    : QStringLiteral("Utworzenie nowego kontaktu jest niemożliwe."));
        // The same name in another profile is another contact.
        EXPECT_TRUE(CreateContactRow(App().db(), QStringLiteral("Inny"), f, path).ok());
    }
    EXPECT_EQ(contacts(), 2);
    EXPECT_EQ(contacts(QStringLiteral("Inny")), 2);
}

TEST_F(ContactsTest, ChangeKeepsTheKeyAndMayTakeAnotherContactsName)
{
    const int shop = addContact(QStringLiteral("Sklep"));
    addContact(QStringLiteral("Piekarnia"));
    const int doc = addDocument({.contact = shop});
    ContactRow row;
    ASSERT_TRUE(ReadContact(App().db(), QStringLiteral("Test"), QStringLiteral(" Sklep "), row).ok());
    EXPECT_EQ(row.id, shop);
    ContactForm f = FormFromRow(row);
    f.name = QStringLiteral("Piekarnia");
    f.bank = QStringLiteral("Bank Śląski");
    f.branch = QStringLiteral("Oddział 2");
    ASSERT_TRUE(ModifyContactRow(App().db(), QStringLiteral("Test"), row.id, f).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CSN FROM Contacts WHERE ID=?"), {shop}).toString(),
              QStringLiteral("Piekarnia"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DCN FROM Documents WHERE ID=?"), {doc}).toInt(), shop);
    EXPECT_EQ(CountContactsNamed(App().db(), QStringLiteral("Test"), QStringLiteral("Piekarnia")), 2);
    ContactRow back;
    ASSERT_TRUE(ReadContact(App().db(), QStringLiteral("Test"), QStringLiteral("Piekarnia"), back).ok());
    const ContactForm read = FormFromRow(back);
    EXPECT_EQ(read.bank, QStringLiteral("Bank Śląski"));
    EXPECT_EQ(read.branch, QStringLiteral("Oddział 2"));
    EXPECT_EQ(ReadContact(App().db(), QStringLiteral("Test"), QStringLiteral("Brak"), back).code,
              ContactCode::NotFound);
    EXPECT_EQ(ModifyContactRow(App().db(), QStringLiteral("Inny"), row.id, f).code, ContactCode::NotFound);
}

TEST_F(ContactsTest, DeleteRemovesEveryContactOfTheNameWithAllItsDocuments)
{
    const int a = addContact(QStringLiteral("Sklep"));
    const int b = addContact(QStringLiteral("Sklep"));
    const int other = addContact(QStringLiteral("Inny sklep"));
    addDocument({.date = QStringLiteral("2020-01-01"), .contact = a});
    addDocument({.contact = b});
    const int kept = addDocument({.contact = other});
    const int foreign = addContact(QStringLiteral("Sklep"), QStringLiteral("Obcy"));
    addDocument({.contact = foreign, .accountId = account, .profile = QStringLiteral("Obcy")});
    const ContactResult r = DeleteContact(App().db(), QStringLiteral("Test"), QStringLiteral("Sklep"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.contacts, 2);
    EXPECT_EQ(r.documents, 2);
    EXPECT_EQ(documentCount(), 1);
    EXPECT_TRUE(documentExists(kept));
    EXPECT_EQ(contacts(), 1);
    EXPECT_EQ(documentCount(QStringLiteral("Obcy")), 1);
    EXPECT_EQ(DeleteContact(App().db(), QStringLiteral("Test"), QStringLiteral("Sklep")).code,
              ContactCode::NotFound);
}

TEST_F(ContactsTest, AFailedDeletionLeavesEverything)
{
    const int a = addContact(QStringLiteral("Sklep"));
    const int b = addContact(QStringLiteral("Sklep"));
    addDocument({.contact = a});
    addDocument({.contact = b});
    // The second contact's row cannot go: the first contact's documents and row must come back.
    createRefusal(App().db(), QStringLiteral("trgKeep"), QStringLiteral("BEFORE DELETE"),
                  QStringLiteral("Contacts"), QStringLiteral("OLD.ID = %1").arg(b), QStringLiteral("kept"));
    const ContactResult r = DeleteContact(App().db(), QStringLiteral("Test"), QStringLiteral("Sklep"));
    EXPECT_EQ(r.code, ContactCode::Failed);
    EXPECT_EQ(r.title, QStringLiteral("Problem kwerendy"));
    EXPECT_TRUE(r.detail.contains(QStringLiteral("kept")));
    EXPECT_EQ(contacts(), 2);
    EXPECT_EQ(documentCount(), 2);
}

TEST_F(ContactsTest, TheViewDropsNamelessRowsAndOrdersByNameOrCity)
{
    run(QStringLiteral("INSERT INTO Contacts (CWN,CSN,CCN) VALUES ('Test','Zenon','Aleksandrów'), "
                       "('Test','Adam','Zgierz'), ('Test',NULL,'Bełchatów'), ('Inny',NULL,'')"));
    ContactsView view = RefreshContactsView(App().db(), QStringLiteral("Test"), ContactOrder::ByName);
    ASSERT_TRUE(view.ok);
    EXPECT_EQ(view.header, QStringLiteral("Kontakty sortowane według nazwy"));
    ASSERT_EQ(view.rows.size(), 2);
    EXPECT_EQ(view.rows.at(0).name, QStringLiteral("Adam"));
    EXPECT_EQ(contacts(), 2);
    EXPECT_EQ(contacts(QStringLiteral("Inny")), 1); // another profile's rows are its own
    view = RefreshContactsView(App().db(), QStringLiteral("Test"), ContactOrder::ByCity);
    EXPECT_EQ(view.header, QStringLiteral("Kontakty sortowane według miasta"));
    EXPECT_EQ(view.rows.at(0).name, QStringLiteral("Zenon"));
    EXPECT_EQ(ContactCities(view.rows),
              (QStringList{QStringLiteral("Aleksandrów"), QStringLiteral("Zgierz")}));
}

TEST_F(ContactsTest, CardLinesAndPrintValuesSkipOrBlankTheEmptyOnes)
{
    ContactRow r;
    r.name = QStringLiteral("Sklep");
    r.city = QStringLiteral("Łódź");
    r.phone = QStringLiteral("42 123");
    r.taxNumber = QStringLiteral("111");
    const auto lines = CardLines(r);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), std::make_pair(QString(), QStringLiteral("Łódź")));
    EXPECT_EQ(lines.at(1).first, QStringLiteral("Telefon"));
    EXPECT_EQ(lines.at(2).first, QStringLiteral("NIP"));
    const NamedValues v = ContactPrintValues(r);
    ASSERT_EQ(v.size(), 6);
    EXPECT_EQ(v.at(2).second, QStringLiteral(" Łódź"));
    EXPECT_EQ(v.at(3).second, QStringLiteral("tel. 42 123"));
    EXPECT_EQ(v.at(4), std::make_pair(QStringLiteral("lblFaxNumber"), QStringLiteral(" ")));
    EXPECT_EQ(v.at(5).second, QString());
}

TEST_F(ContactsTest, HistoryListsPaidDocumentsInRangeByKindAndOrderWithTheConvertedSum)
{
    const int shop = addContact(QStringLiteral("Sklep <A&B>"));
    addDocument({.name = QStringLiteral("Chleb"),
                 .date = QStringLiteral("2024-03-05"),
                 .value = -10,
                 .paid = -10,
                 .contact = shop});
    addDocument({.name = QStringLiteral("Zwrot"),
                 .date = QStringLiteral("2024-03-02"),
                 .value = 30,
                 .paid = 30,
                 .contact = shop,
                 .comment = QStringLiteral("za <towar>")});
    // A euro expense at 4.5: counted as -45.00; paid in part, so listed.
    addDocument({.name = QStringLiteral("Antyki"),
                 .date = QStringLiteral("2024-03-20"),
                 .value = -10,
                 .paid = -2,
                 .contact = shop,
                 .factor = 4.5});
    addDocument({.name = QStringLiteral("Plan"), .value = -99, .paid = 0, .contact = shop});
    addDocument({.name = QStringLiteral("Stary"), .date = QStringLiteral("2024-02-28"), .contact = shop});
    addDocument({.name = QStringLiteral("Obcy"), .date = QStringLiteral("2024-03-07")});

    const QString name = QStringLiteral("Sklep <A&B>");
    ContactHistoryResult h = ContactHistory(App().db(), QStringLiteral("Test"), name, QDate(2024, 3, 1),
                                            QDate(2024, 3, 31), HistoryKind::All, HistoryOrder::ByDate);
    ASSERT_TRUE(h.ok) << h.detail.toStdString();
    ASSERT_EQ(h.items.size(), 3);
    EXPECT_EQ(h.items.at(0).name, QStringLiteral("Zwrot"));
    EXPECT_EQ(h.items.at(2).value, Money::fromDouble(-45));
    EXPECT_EQ(h.total, Money::fromDouble(-25));
    EXPECT_EQ(h.summary, QStringLiteral("Suma: ") + CurrencyToText(Money::fromDouble(-25)));
    EXPECT_EQ(h.header, name + QStringLiteral(" - płatności sortowane według daty "));
    const QString income = h.items.at(0).text;
    EXPECT_TRUE(income.startsWith(QStringLiteral("<:%1:>").arg(h.items.at(0).id)));
    EXPECT_TRUE(
        income.contains(QStringLiteral("<2>Płatność gotówką od Sklep &lt;A&amp;B&gt; dnia 2024-03-02</2>")));
    EXPECT_TRUE(income.contains(QStringLiteral("za &lt;towar&gt;")));
    EXPECT_TRUE(h.items.at(1).text.contains(QStringLiteral(" do Sklep")));
    const NamedValues printed = HistoryPrintValues(income);
    EXPECT_EQ(printed.at(0), std::make_pair(QStringLiteral("lblName"), QStringLiteral("Zwrot")));
    EXPECT_EQ(printed.at(1).second, QStringLiteral("Płatność gotówką od Sklep <A&B> dnia 2024-03-02"));
    EXPECT_EQ(printed.at(2).second, CurrencyToText(Money::fromDouble(30)));

    struct Case {
        HistoryKind kind;
        HistoryOrder order;
        QStringList names;
    } cases[] = {
        {HistoryKind::Incomes, HistoryOrder::ByDate, {QStringLiteral("Zwrot")}},
        {HistoryKind::Expenses, HistoryOrder::ByName, {QStringLiteral("Antyki"), QStringLiteral("Chleb")}},
        // By the paid part: -10 before -2 before 30.
        {HistoryKind::All,
         HistoryOrder::ByValue,
         {QStringLiteral("Chleb"), QStringLiteral("Antyki"), QStringLiteral("Zwrot")}},
    };
    for (const Case &c : cases) {
        h = ContactHistory(App().db(), QStringLiteral("Test"), name, QDate(2024, 3, 1), QDate(2024, 3, 31),
                           c.kind, c.order);
        QStringList names;
        for (const ContactHistoryItem &i : h.items)
            names << i.name;
        EXPECT_EQ(names, c.names);
    }
    h = ContactHistory(App().db(), QStringLiteral("Test"), QStringLiteral("Nikt"), QDate(2024, 3, 1),
                       QDate(2024, 3, 31), HistoryKind::All, HistoryOrder::ByDate);
    EXPECT_TRUE(h.ok);
    EXPECT_TRUE(h.items.isEmpty());
}

} // namespace
