// The documents view's search, the payments browser and the paid toggle on a two-profile fixture.
#include "documents_fixture.h"

#include "common/currency_routines.h"
#include "core/documents/document_view_routines.h"
#include "core/planning/planner_routines.h"

#include <algorithm>

using namespace DocumentViewRoutines;

namespace
{

class DocumentViewTest : public DocumentsTest
{
protected:
    int euroAccount = 0;
    QHash<QString, int> ids;

    void SetUp() override
    {
        DocumentsTest::SetUp();
        SetDecimalSeparator(u'.');
        euroAccount = addAccount(QStringLiteral("Konto euro"), QStringLiteral("EUR"));
        add(QStringLiteral("Gaz luty"), QStringLiteral("2024-02-10"), -120, -120);
        add(QStringLiteral("Rachunek GAZ"), QStringLiteral("2024-03-10"), -80, 0);
        add(QStringLiteral("gazeta"), QStringLiteral("2024-03-15"), -5, -5);
        add(QStringLiteral("Pensja"), QStringLiteral("2024-03-10"), 3000, 3000);
        add(QStringLiteral("O'Neil"), QStringLiteral("2024-03-20"), -15, 0);
        add(QStringLiteral("Rabat 10%"), QStringLiteral("2024-03-21"), 10, 0);
        add(QStringLiteral("Rabat 100"), QStringLiteral("2024-03-22"), 10, 0);
        Doc euro;
        euro.name = QStringLiteral("Hotel");
        euro.date = QStringLiteral("2024-03-12");
        euro.value = -50;
        euro.paid = -30;
        euro.factor = 4.5;
        euro.accountId = euroAccount;
        ids.insert(euro.name, addDocument(euro));
        // A transfer half: no category, no contact.
        run(QStringLiteral(
                "INSERT INTO Documents (DWN,DAI,DPI,DCT,DNM,DNB,DCN,DDT,DVL,DPD,DCF,DPT,DCM) VALUES "
                "('Test',?,0,-1,'Transfer na konto X','20240310120000',-1,'2024-03-10',-1000000,-1000000,0,"
                "'Płatność przelewem','')"),
            {account});
        // The other profile.
        Doc other;
        other.profile = QStringLiteral("Inny");
        other.name = QStringLiteral("Gaz inny");
        other.value = -70;
        other.category = addCategory(QStringLiteral("Wydatki"), QString(), 0, QStringLiteral("Inny"));
        other.accountId = addAccount(QStringLiteral("Konto"), QStringLiteral("PLN"), QStringLiteral("Inny"));
        addDocument(other);
    }

    void TearDown() override
    {
        SetDecimalSeparator(PolishDecimalSeparator());
        DocumentsTest::TearDown();
    }

    void add(const QString &name, const QString &date, double value, double paid)
    {
        Doc d;
        d.name = name;
        d.date = date;
        d.value = value;
        d.paid = paid;
        d.category = categoryId(value > 0 ? QStringLiteral("Dochody") : QStringLiteral("Wydatki"));
        ids.insert(name, addDocument(d));
    }

    QStringList names(const SearchResult &r)
    {
        QStringList out;
        for (const SearchRow &row : r.rows)
            out << row.name;
        return out;
    }
};

struct SearchCase {
    const char *label;
    NameMatch match;
    const char *name;
    bool matchCase;
    Comparison date;
    const char *dateText;
    Comparison value;
    const char *valueText;
    QStringList expected; // by date, then ID
};

TEST_F(DocumentViewTest, SearchTable)
{
    const QList<SearchCase> cases = {
        {"part ignoring case",
         NameMatch::Part,
         "gaz",
         false,
         Comparison::Ignore,
         "",
         Comparison::Ignore,
         "",
         {"Gaz luty", "Rachunek GAZ", "gazeta"}},
        {"part respecting case",
         NameMatch::Part,
         "gaz",
         true,
         Comparison::Ignore,
         "",
         Comparison::Ignore,
         "",
         {"gazeta"}},
        {"whole ignoring case",
         NameMatch::Whole,
         "gaz LUTY",
         false,
         Comparison::Ignore,
         "",
         Comparison::Ignore,
         "",
         {"Gaz luty"}},
        {"whole respecting case",
         NameMatch::Whole,
         "gaz luty",
         true,
         Comparison::Ignore,
         "",
         Comparison::Ignore,
         "",
         {}},
        {"whole exact",
         NameMatch::Whole,
         "Rachunek GAZ",
         true,
         Comparison::Ignore,
         "",
         Comparison::Ignore,
         "",
         {"Rachunek GAZ"}},
        {"amount below 0",
         NameMatch::Ignore,
         "",
         false,
         Comparison::Ignore,
         "",
         Comparison::Below,
         "0",
         {"Gaz luty", "Rachunek GAZ", "Hotel", "gazeta", "O'Neil"}},
        {"date equal",
         NameMatch::Ignore,
         "",
         false,
         Comparison::Equal,
         "2024-03-10",
         Comparison::Ignore,
         "",
         {"Rachunek GAZ", "Pensja"}},
        {"date after and amount above",
         NameMatch::Ignore,
         "",
         false,
         Comparison::Above,
         "2024-03-10",
         Comparison::Above,
         "5",
         {"Rabat 10%", "Rabat 100"}},
        {"date before",
         NameMatch::Ignore,
         "",
         false,
         Comparison::Below,
         "2024-03-10",
         Comparison::Ignore,
         "",
         {"Gaz luty"}},
        {"amount equal with a comma",
         NameMatch::Ignore,
         "",
         false,
         Comparison::Ignore,
         "",
         Comparison::Equal,
         "-80,00",
         {"Rachunek GAZ"}},
        {"unreadable amount counts as 0",
         NameMatch::Ignore,
         "",
         false,
         Comparison::Ignore,
         "",
         Comparison::Above,
         "abc",
         {"Pensja", "Rabat 10%", "Rabat 100"}},
        {"apostrophe",
         NameMatch::Part,
         "o'neil",
         false,
         Comparison::Ignore,
         "",
         Comparison::Ignore,
         "",
         {"O'Neil"}},
        {"percent is a character",
         NameMatch::Part,
         "10%",
         false,
         Comparison::Ignore,
         "",
         Comparison::Ignore,
         "",
         {"Rabat 10%"}},
        {"underscore is a character",
         NameMatch::Part,
         "Rabat_1",
         false,
         Comparison::Ignore,
         "",
         Comparison::Ignore,
         "",
         {}},
    };
    for (const SearchCase &c : cases) {
        SearchCriteria criteria;
        criteria.profile = QStringLiteral("Test");
        criteria.nameMatch = c.match;
        criteria.name = QString::fromUtf8(c.name);
        criteria.matchCase = c.matchCase;
        criteria.dateComparison = c.date;
        criteria.dateText = QString::fromUtf8(c.dateText);
        criteria.valueComparison = c.value;
        criteria.valueText = QString::fromUtf8(c.valueText);
        const SearchResult r = SearchDocuments(App().db(), criteria);
        ASSERT_TRUE(r.ok()) << c.label << ": " << r.detail.toStdString();
        EXPECT_EQ(names(r), c.expected) << c.label;
        if (c.expected.isEmpty())
            EXPECT_EQ(r.items, QStringList{SearchEmptyItem()}) << c.label;
        else
            EXPECT_EQ(r.items.size(), c.expected.size()) << c.label;
    }
}

TEST_F(DocumentViewTest, SearchRefusesNoCriteriaAndABadDate)
{
    SearchCriteria c;
    c.profile = QStringLiteral("Test");
    c.nameMatch = NameMatch::Ignore;
    SearchResult r = SearchDocuments(App().db(), c);
    EXPECT_EQ(r.status, SearchStatus::NoCriteria);
    EXPECT_EQ(r.title, QStringLiteral("Nieprawidłowe parametry"));
    EXPECT_EQ(r.message,
              QStringLiteral("Przynajmniej jeden parametr wyszukiwania musi zostać wykorzystany. Włącz "
                             "przynajmniej jeden parametr wyszukiwania."));
    EXPECT_TRUE(r.items.isEmpty());

    c.dateComparison = Comparison::Equal;
    for (const char *bad : {"2024-13-01", "    -  -  ", "", "2024-02-30"}) {
        c.dateText = QString::fromLatin1(bad);
        r = SearchDocuments(App().db(), c);
        EXPECT_EQ(r.status, SearchStatus::BadDate) << bad;
        EXPECT_EQ(r.message, QStringLiteral("Wprowadź prawidłową datę wyszukiwania w postaci RRRR-MM-DD."))
            << bad;
        EXPECT_TRUE(r.rows.isEmpty());
    }
}

TEST_F(DocumentViewTest, SearchItemsCarryTheAccountsCurrencyAndTheUnpaidMark)
{
    SearchCriteria c;
    c.profile = QStringLiteral("Test");
    c.nameMatch = NameMatch::Whole;
    c.name = QStringLiteral("hotel");
    SearchResult r = SearchDocuments(App().db(), c);
    ASSERT_EQ(r.rows.size(), 1);
    const QString hotel = QString::number(ids.value(QStringLiteral("Hotel")));
    EXPECT_EQ(
        r.items.at(0),
        QStringLiteral("<:") + hotel +
            QStringLiteral(":><p align=\"left\"><img src=\"idx:0\" align=\"middle\"> <u><b>Hotel</b></u></p>"
                           "<p align=\"left\"> <u>Zakupione w Sklep dnia 2024-03-12</u></p>"
                           "<p align=\"right\"><u>Wartość: <b>-50.00 EUR</b></u>  </p>"));
    c.name = QStringLiteral("Pensja");
    r = SearchDocuments(App().db(), c);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_TRUE(
        r.items.at(0).contains(QStringLiteral("> <b>Pensja</b></p><p align=\"left\"> Otrzymane z Sklep")));
    EXPECT_TRUE(r.items.at(0).contains(QStringLiteral("Wartość: <b>3")));
    EXPECT_TRUE(r.items.at(0).contains(QStringLiteral(" PLN</b>  </p>")));
    // Markup typed into a name is shown as text.
    add(QStringLiteral("<b>x</b>"), QStringLiteral("2024-03-01"), -1, 0);
    c.name = QStringLiteral("<b>x</b>");
    r = SearchDocuments(App().db(), c);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_TRUE(r.items.at(0).contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
}

TEST_F(DocumentViewTest, SearchFailureIsReportedAsTheRegistersReadProblem)
{
    run(QStringLiteral("ALTER TABLE Contacts RENAME TO ContactsGone"));
    SearchCriteria c;
    c.profile = QStringLiteral("Test");
    c.name = QStringLiteral("gaz");
    const SearchResult r = SearchDocuments(App().db(), c);
    EXPECT_EQ(r.status, SearchStatus::Failed);
    EXPECT_EQ(r.title, QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(r.message,
              QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza danych "
                             "nie została zablokowana."));
    EXPECT_FALSE(r.detail.isEmpty());
}

TEST_F(DocumentViewTest, UnicodeUpperFindsPolishLetters)
{
    add(QStringLiteral("Łódź opłata"), QStringLiteral("2024-03-02"), -3, 0);
    SearchCriteria c;
    c.profile = QStringLiteral("Test");
    c.name = QStringLiteral("ŁÓDŹ OPŁ");
    EXPECT_EQ(names(SearchDocuments(App().db(), c)), QStringList{QStringLiteral("Łódź opłata")});
    c.matchCase = true;
    EXPECT_TRUE(SearchDocuments(App().db(), c).rows.isEmpty());
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT UPPER('żółw Abc'), LOWER('ŻÓŁW aBC'), UPPER('abc-xyz'), UPPER(NULL) IS NULL"))
            .toString(),
        QStringLiteral("ŻÓŁW ABC"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LOWER('ŻÓŁW aBC')")).toString(), QStringLiteral("żółw abc"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UPPER('abc-xyz 09')")).toString(), QStringLiteral("ABC-XYZ 09"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UPPER(NULL) IS NULL")).toInt(), 1);
    // Every text maps as QString maps it, whether by the table of two-byte characters or as a whole.
    for (const QString &text :
         {QStringLiteral("zażółć gęślą jaźń ZAŻÓŁĆ"), QStringLiteral("straße"), QStringLiteral("ıi İI"),
          QStringLiteral("Ωμέγα ΣΊΣΥΦΟΣ"), QStringLiteral("Пётр ЁЖ"), QStringLiteral("ǅǆǄ ŉ ǰ"),
          QStringLiteral("Kelvin K € 日本"), QStringLiteral("")}) {
        EXPECT_EQ(scalar(QStringLiteral("SELECT UPPER(?)"), {text}).toString(), text.toUpper()) << text.toStdString();
        QString lower = text.toLower();
        // The server's functions (ICU) also know the Greek final sigma at the end of a word.
        if (TempHome::onServer() && lower.endsWith(u'σ'))
            lower.back() = u'ς';
        EXPECT_EQ(scalar(QStringLiteral("SELECT LOWER(?)"), {text}).toString(), lower) << text.toStdString();
    }
}

// ---- Browser ------------------------------------------------------------------------------------

class BrowseTest : public DocumentViewTest
{
protected:
    const QDate today = QDate(2024, 3, 15);

    void SetUp() override
    {
        DocumentViewTest::SetUp();
        // On top of the search fixture: a partly paid, an overpaid and a paid expense today.
        add(QStringLiteral("Czynsz"), QStringLiteral("2024-03-15"), -100, -40);
        add(QStringLiteral("Nadpłata"), QStringLiteral("2024-03-15"), -100, -120);
        add(QStringLiteral("Zapłacony"), QStringLiteral("2024-03-15"), -100, -100);
        add(QStringLiteral("Zwrot"), QStringLiteral("2024-03-15"), 25, 5);
        add(QStringLiteral("Abonament"), QStringLiteral("2024-04-01"), -30, 0);
        add(QStringLiteral("Premia"), QStringLiteral("2024-04-02"), 200, 0);
    }

    QStringList names(const BrowseResult &r)
    {
        QStringList out;
        for (const BrowseRow &row : r.rows)
            out << row.name;
        return out;
    }
};

struct BrowseCase {
    BrowseMode mode;
    BrowseKind kind;
    BrowseOrder order;
    QStringList expected;
    const char *sum;
    const char *caption;
    const char *sentence;
};

TEST_F(BrowseTest, ModesKindsAndOrders)
{
    // Overdue: Rachunek GAZ -80 (80), Hotel EUR -50/-30 (20 EUR = 90 PLN); Gaz luty is paid.
    const QList<BrowseCase> cases = {
        {BrowseMode::Today,
         BrowseKind::All,
         BrowseOrder::None,
         {"Czynsz", "Zwrot"},
         "80.00",
         "Dzisiejsze płatności - dochody i wydatki",
         ""},
        {BrowseMode::Today,
         BrowseKind::Expenses,
         BrowseOrder::Name,
         {"Czynsz"},
         "60.00",
         "Dzisiejsze płatności - wydatki",
         "Suma dzisiejszych wydatków wynosi 60.00 PLN"},
        {BrowseMode::Today,
         BrowseKind::Incomes,
         BrowseOrder::Value,
         {"Zwrot"},
         "20.00",
         "Dzisiejsze płatności - dochody",
         "Suma dzisiejszych dochodów wynosi 20.00 PLN"},
        {BrowseMode::Upcoming,
         BrowseKind::All,
         BrowseOrder::Value,
         {"Abonament", "O'Neil", "Rabat 10%", "Rabat 100", "Premia"},
         "265.00",
         "Przyszłe płatności - dochody i wydatki",
         ""},
        {BrowseMode::Upcoming,
         BrowseKind::All,
         BrowseOrder::Name,
         {"Abonament", "O'Neil", "Premia", "Rabat 10%", "Rabat 100"},
         "265.00",
         "Przyszłe płatności - dochody i wydatki",
         ""},
        {BrowseMode::Upcoming,
         BrowseKind::Expenses,
         BrowseOrder::Date,
         {"O'Neil", "Abonament"},
         "45.00",
         "Przyszłe płatności - wydatki",
         "Suma przyszłych wydatków wynosi 45.00 PLN"},
        {BrowseMode::Upcoming,
         BrowseKind::Incomes,
         BrowseOrder::Date,
         {"Rabat 10%", "Rabat 100", "Premia"},
         "220.00",
         "Przyszłe płatności - dochody",
         "Suma nadchodzących dochodów wynosi 220.00 PLN"},
        {BrowseMode::Overdue,
         BrowseKind::All,
         BrowseOrder::Date,
         {"Rachunek GAZ", "Hotel"},
         "170.00",
         "Zaległe płatności - dochody i wydatki",
         ""},
        {BrowseMode::Overdue,
         BrowseKind::Expenses,
         BrowseOrder::Value,
         {"Rachunek GAZ", "Hotel"},
         "170.00",
         "Zaległe płatności - wydatki",
         "Suma zaległych wydatków wynosi 170.00 PLN"},
        {BrowseMode::Overdue,
         BrowseKind::Incomes,
         BrowseOrder::Name,
         {},
         "0.00",
         "Zaległe płatności - dochody",
         "Suma zaległych dochodów wynosi 0.00 PLN"},
    };
    for (const BrowseCase &c : cases) {
        const BrowseResult r =
            BrowseDocuments(App().db(), QStringLiteral("Test"), c.mode, c.kind, c.order, today);
        const std::string label =
            QString::fromUtf8(c.caption).toStdString() + " order " + std::to_string(int(c.order));
        ASSERT_TRUE(r.ok) << label << r.detail.toStdString();
        EXPECT_EQ(names(r), c.expected) << label;
        EXPECT_EQ(r.items.size(), c.expected.size()) << label;
        EXPECT_EQ(r.sum.toDecimalText(2), QString::fromUtf8(c.sum)) << label;
        EXPECT_EQ(r.summary, QStringLiteral("Suma: ") + QString::fromUtf8(c.sum) + QStringLiteral(" PLN"))
            << label;
        EXPECT_EQ(r.caption, QString::fromUtf8(c.caption)) << label;
        EXPECT_EQ(r.assistantText, QString::fromUtf8(c.sentence)) << label;
    }
}

TEST_F(BrowseTest, ItemsShowTheRemainderInTheAccountsCurrency)
{
    const BrowseResult r = BrowseDocuments(App().db(), QStringLiteral("Test"), BrowseMode::Overdue,
                                           BrowseKind::Expenses, BrowseOrder::Date, today);
    ASSERT_EQ(r.rows.size(), 2);
    const BrowseRow &hotel = r.rows.at(1);
    EXPECT_EQ(hotel.remaining, Money::fromUnits(20));
    EXPECT_EQ(hotel.remainingBase, Money::fromUnits(90));
    EXPECT_EQ(r.items.at(1),
              QStringLiteral("<:") + QString::number(hotel.id) +
                  QStringLiteral(":><p align=\"left\">  <b><1>Hotel</1></b></p>"
                                 "<p align=\"left\">  <2>Płatność gotówką do Sklep dnia 2024-03-12</2></p>"
                                 "<p align=\"right\">Pozostało: <b><3>20.00 EUR</3></b>  </p>"));
    EXPECT_EQ(
        BrowseItemParts(r.items.at(1)),
        (QStringList{QStringLiteral("Hotel"), QStringLiteral("Płatność gotówką do Sklep dnia 2024-03-12"),
                     QStringLiteral("20.00 EUR")}));
    const BrowseResult t = BrowseDocuments(App().db(), QStringLiteral("Test"), BrowseMode::Today,
                                           BrowseKind::All, BrowseOrder::Name, today);
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_TRUE(t.items.at(0).contains(QStringLiteral("<3>60.00 PLN</3>")));
    EXPECT_TRUE(t.items.at(1).contains(QStringLiteral("<2>Płatność gotówką od Sklep dnia 2024-03-15</2>")));
}

TEST_F(BrowseTest, LogLineNamesTheMode)
{
    const auto line = [&](BrowseMode mode) {
        return BrowseDocuments(App().db(), QStringLiteral("Test"), mode, BrowseKind::All, BrowseOrder::None,
                               today)
            .logLine;
    };
    EXPECT_TRUE(line(BrowseMode::Today)
                    .startsWith(QStringLiteral("TfrmDocumentBrowse.RefreshDocumentsCurrent SQL:SELECT")));
    EXPECT_TRUE(line(BrowseMode::Overdue)
                    .startsWith(QStringLiteral("TfrmDocumentBrowse.RefreshDocumentsOverdue SQL:SELECT")));
    EXPECT_TRUE(line(BrowseMode::Upcoming)
                    .startsWith(QStringLiteral("TfrmDocumentBrowse.RefreshDocuments SQL: SELECT")));
}

TEST_F(BrowseTest, FailureIsReported)
{
    run(QStringLiteral("ALTER TABLE Accounts RENAME TO AccountsGone"));
    const BrowseResult r = BrowseDocuments(App().db(), QStringLiteral("Test"), BrowseMode::Today,
                                           BrowseKind::All, BrowseOrder::None, today);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.title, QStringLiteral("Problem kwerendy"));
    EXPECT_FALSE(r.detail.isEmpty());
}

// ---- Toggle -------------------------------------------------------------------------------------

TEST_F(DocumentViewTest, ToggleTwiceFromAPartialPaymentEndsAtZero)
{
    const int hotel = ids.value(QStringLiteral("Hotel"));
    PaidToggle t = ToggleDocumentPaid(App().db(), QStringLiteral("Test"), hotel);
    ASSERT_EQ(t.status, ToggleStatus::Ok) << t.detail.toStdString();
    EXPECT_TRUE(t.paidNow);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DPD FROM Documents WHERE ID=?"), {hotel}).toLongLong(),
              Money::fromUnits(-50).raw());
    t = ToggleDocumentPaid(App().db(), QStringLiteral("Test"), hotel);
    ASSERT_EQ(t.status, ToggleStatus::Ok);
    EXPECT_FALSE(t.paidNow);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DPD FROM Documents WHERE ID=?"), {hotel}).toLongLong(), 0);
    // The planner's toggle is the same one.
    EXPECT_EQ(PlannerRoutines::ToggleDocumentPaid(App().db(), QStringLiteral("Test"), hotel).status,
              PlannerRoutines::PlannerStatus::Ok);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DPD FROM Documents WHERE ID=?"), {hotel}).toLongLong(),
              Money::fromUnits(-50).raw());
}

TEST_F(DocumentViewTest, ToggleLeavesOtherProfilesAndMissingDocumentsAlone)
{
    const int foreign = scalar(QStringLiteral("SELECT ID FROM Documents WHERE DWN='Inny'")).toInt();
    EXPECT_EQ(ToggleDocumentPaid(App().db(), QStringLiteral("Test"), foreign).status, ToggleStatus::NotFound);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DPD FROM Documents WHERE ID=?"), {foreign}).toLongLong(),
              Money::fromUnits(-10).raw());
    EXPECT_EQ(ToggleDocumentPaid(App().db(), QStringLiteral("Test"), 999999).status, ToggleStatus::NotFound);
    EXPECT_EQ(ToggleDocumentPaid(App().db(), QStringLiteral("Test"), -1).status, ToggleStatus::NotFound);
}

} // namespace
