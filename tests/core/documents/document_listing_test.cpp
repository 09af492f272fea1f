// The listing of a category's subtree for the current month, the month comparison and the XML export.
#include "documents_fixture.h"

#include "common/codepage.h"
#include "core/shell/shell_context.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

const QString nbsp = QString(QChar(0x00A0));

class ListingTest : public DocumentsTest {
protected:
    QTemporaryDir dir;
    int idRent = 0, idPower = 0, idEuro = 0;

    void SetUp() override
    {
        DocumentsTest::SetUp();
        const int euro = addAccount(QStringLiteral("Konto walutowe"), QStringLiteral("EUR"));
        const int coop = addContact(QStringLiteral("Spółdzielnia"));
        const int plant = addContact(QStringLiteral("Elektrownia"));
        Doc d;
        d.name = QStringLiteral("Czynsz marcowy");
        d.category = categoryId(QStringLiteral("Czynsz"));
        d.contact = coop;
        d.date = QStringLiteral("2024-03-10");
        d.value = d.paid = -1000;
        idRent = addDocument(d);

        d.name = QStringLiteral("Prąd");
        d.category = categoryId(QStringLiteral("Energia elektryczna"));
        d.contact = plant;
        d.date = QStringLiteral("2024-03-05");
        d.value = -200;
        d.paid = 0;
        d.method = QStringLiteral("Płatność przelewem");
        idPower = addDocument(d);

        d.name = QStringLiteral("Czynsz wakacyjny");
        d.category = categoryId(QStringLiteral("Czynsz"));
        d.contact = coop;
        d.date = QStringLiteral("2024-03-12");
        d.value = d.paid = -100;
        d.accountId = euro;
        d.factor = 4.5;
        idEuro = addDocument(d);

        // The month before counts in the comparison only; outside the range nothing counts.
        Doc before;
        before.name = QStringLiteral("Czynsz lutowy");
        before.category = categoryId(QStringLiteral("Mieszkanie"));
        before.date = QStringLiteral("2024-02-20");
        before.value = before.paid = -300;
        addDocument(before);
        before.date = QStringLiteral("2024-01-31");
        before.value = before.paid = -999;
        addDocument(before);
        before.date = QStringLiteral("2024-04-01");
        addDocument(before);
        // Outside the subtree, another profile, a transfer half: never listed.
        Doc food;
        food.category = categoryId(QStringLiteral("Żywność"));
        addDocument(food);
        Doc foreign;
        foreign.profile = QStringLiteral("Inny");
        foreign.accountId = addAccount(QStringLiteral("Konto"), QStringLiteral("PLN"), QStringLiteral("Inny"));
        foreign.category = addCategory(QStringLiteral("Mieszkanie"), QStringLiteral("Wydatki"), 1, QStringLiteral("Inny"));
        addDocument(foreign);
        Doc transfer;
        transfer.category = -1;
        transfer.contact = -1;
        transfer.number = QStringLiteral("20240310120000");
        addDocument(transfer);
    }

    DocumentListRequest request(const QString &category, DocumentOrder order = DocumentOrder::Date,
                                const QString &exportFile = QString())
    {
        CategoryTree tree;
        EXPECT_TRUE(ReadCategoryTree(QStringLiteral("Test"), tree));
        DocumentListRequest r;
        r.profile = QStringLiteral("Test");
        r.category = category;
        r.descendants = tree.descendantNames(tree.find(category));
        r.monthFirst = App().intervalFirst;
        r.monthLast = App().intervalLast;
        r.order = order;
        r.exportFile = exportFile;
        return r;
    }

    static QList<int> ids(const DocumentListing &l)
    {
        QList<int> out;
        for (const QString &item : l.items)
            out << ItemDocumentID(item);
        return out;
    }
};

TEST_F(ListingTest, SubtreeOfTheCurrentMonthWithItsBalance)
{
    const DocumentListing l = RefreshDocuments(request(QStringLiteral("Mieszkanie")));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(ids(l), (QList<int>{idEuro, idRent, idPower, -1})); // newest first, closing item last
    EXPECT_EQ(l.items.last(), ClosingItemText(true));
    EXPECT_EQ(l.currentTotal, Money::fromDouble(-1650)); // -1000 - 200 - 100 x 4.5
    EXPECT_EQ(l.previousTotal, Money::fromDouble(-300));
    EXPECT_EQ(l.header, QStringLiteral("Mieszkanie i podkategorie (bilans: -1") + nbsp + QStringLiteral("650,00 PLN )"));
    EXPECT_EQ(l.statistic1, QStringLiteral("Bieżący miesiąc: <a href=\"changecurrency\">-1") + nbsp
                                + QStringLiteral("650,00 PLN</a>, poprzedni miesiąc: <a href=\"changecurrency\">"
                                                 "-300,00 PLN</a>, porównanie:"));
    // The average of a 31-day month divides by 31.
    EXPECT_EQ(l.statistic2, QStringLiteral("Bieżący miesiąc: <a href=\"changecurrency\">-53,23 PLN</a> dziennie"));
    EXPECT_EQ(l.previousBarTitle, QStringLiteral("Poprzedni miesiąc (-300,00 PLN)"));
    EXPECT_EQ(l.currentBarTitle, QStringLiteral("Bieżący miesiąc (-1") + nbsp + QStringLiteral("650,00 PLN)"));
    EXPECT_DOUBLE_EQ(l.previousBarValue, 300);
    EXPECT_DOUBLE_EQ(l.currentBarValue, 1650);
    // The item shows the value in the account's currency.
    EXPECT_TRUE(l.items.first().contains(QStringLiteral("Wartość: <b>-100,00 EUR</b>")));
    EXPECT_TRUE(l.items.at(2).contains(QStringLiteral("<u><b>Prąd</b></u>")));
}

TEST_F(ListingTest, LeafCategoryListsOnlyItsOwnDocuments)
{
    const DocumentListing l = RefreshDocuments(request(QStringLiteral("Energia elektryczna")));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(ids(l), (QList<int>{idPower, -1}));
    EXPECT_EQ(l.previousTotal, Money());
}

TEST_F(ListingTest, TopCategoryHoldsTheWholeTreeButNoTransferHalves)
{
    const DocumentListing l = RefreshDocuments(request(QStringLiteral("Wydatki")));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.documents.size(), 4); // three of Mieszkanie and one of Żywność
    EXPECT_EQ(l.currentTotal, Money::fromDouble(-1660));
}

TEST_F(ListingTest, PreviousMonthOnlyGivesTheNoPaymentsItem)
{
    App().intervalFirst = QDate(2024, 4, 1);
    App().intervalLast = QDate(2024, 4, 30);
    const DocumentListing l = RefreshDocuments(request(QStringLiteral("Czynsz")));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.items, QStringList{ClosingItemText(false)});
    EXPECT_EQ(l.previousTotal, Money::fromDouble(-1450));
    EXPECT_EQ(l.currentTotal, Money());
    EXPECT_EQ(l.statistic2, QStringLiteral("Bieżący miesiąc: <a href=\"changecurrency\">0,00 PLN</a> dziennie"));
}

TEST_F(ListingTest, JanuaryComparesWithDecemberOfTheYearBefore)
{
    Doc d;
    d.category = categoryId(QStringLiteral("Czynsz"));
    d.date = QStringLiteral("2023-12-31");
    d.value = d.paid = -70;
    addDocument(d);
    App().intervalFirst = QDate(2024, 1, 1);
    App().intervalLast = QDate(2024, 1, 31);
    const DocumentListing l = RefreshDocuments(request(QStringLiteral("Mieszkanie")));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.currentTotal, Money::fromDouble(-999));
    EXPECT_EQ(l.previousTotal, Money::fromDouble(-70));
}

TEST_F(ListingTest, NoSelectionGivesFalse)
{
    DocumentListRequest r = request(QStringLiteral("Mieszkanie"));
    r.category.clear();
    const DocumentListing l = RefreshDocuments(r);
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.items.isEmpty());
}

TEST_F(ListingTest, SortOrders)
{
    EXPECT_EQ(ids(RefreshDocuments(request(QStringLiteral("Mieszkanie"), DocumentOrder::Name))),
              (QList<int>{idRent, idEuro, idPower, -1}));
    EXPECT_EQ(ids(RefreshDocuments(request(QStringLiteral("Mieszkanie"), DocumentOrder::Value))),
              (QList<int>{idRent, idPower, idEuro, -1}));
    const QList<int> byContact = ids(RefreshDocuments(request(QStringLiteral("Mieszkanie"), DocumentOrder::Contact)));
    EXPECT_EQ(byContact.first(), idPower); // Elektrownia before Spółdzielnia
}

TEST_F(ListingTest, RequestFromTheRunContext)
{
    const DocumentListRequest r = MakeDocumentListRequest(QStringLiteral("Mieszkanie"), {QStringLiteral("Czynsz")});
    EXPECT_EQ(r.profile, QStringLiteral("Test"));
    EXPECT_EQ(r.monthFirst, QDate(2024, 3, 1));
    EXPECT_EQ(r.monthLast, QDate(2024, 3, 31));
    EXPECT_EQ(r.descendants, QStringList{QStringLiteral("Czynsz")});
}

// ---- Export -------------------------------------------------------------------------------------

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(ListingTest, ExportWritesWindows1250LinesOfTheListedDocuments)
{
    const QString file = dir.filePath(QStringLiteral("czynsz.xml"));
    const DocumentListing l = RefreshDocuments(request(QStringLiteral("Czynsz"), DocumentOrder::Date, file));
    ASSERT_TRUE(l.ok);
    EXPECT_TRUE(prompt.empty());
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\" ?>\r\n"
                       "<kategoria nazwa=\"Czynsz\">\r\n"
                       "<pozycja><data>2024-03-12</data><nazwa>Czynsz wakacyjny</nazwa><kontakt>Spółdzielnia</kontakt>"
                       "<kwota>-100.00</kwota><waluta>EUR</waluta><komentarz></komentarz></pozycja>\r\n"
                       "<pozycja><data>2024-03-10</data><nazwa>Czynsz marcowy</nazwa><kontakt>Spółdzielnia</kontakt>"
                       "<kwota>-1")
        + nbsp
        + QStringLiteral("000.00</kwota><waluta>PLN</waluta><komentarz></komentarz></pozycja>\r\n"
                         "</kategoria>\r\n");
    EXPECT_EQ(readFile(file), EncodeText(expected, CodePage::Windows1250));
}

TEST_F(ListingTest, ExportIsWellFormedForAnyTitle)
{
    const int parent = categoryId(QStringLiteral("Mieszkanie"));
    Q_UNUSED(parent);
    const int cat = addCategory(QStringLiteral("Rachunki & <opłaty>"), QStringLiteral("Mieszkanie"), 2);
    Doc d;
    d.category = cat;
    d.name = QStringLiteral("Woda \"A&<B>\" ✓");
    d.contact = addContact(QStringLiteral("Wodociągi & Kanalizacja"));
    d.comment = QStringLiteral("<komentarz>\nz nową linią");
    d.value = d.paid = -12.5;
    addDocument(d);

    const QString file = dir.filePath(QStringLiteral("rachunki.xml"));
    ASSERT_TRUE(RefreshDocuments(request(QStringLiteral("Rachunki & <opłaty>"), DocumentOrder::Date, file)).ok);
    QXmlStreamReader xml(DecodeText(readFile(file), CodePage::Windows1250));
    QString category;
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("kategoria"))
            category = xml.attributes().value(QLatin1String("nazwa")).toString();
        else if (xml.isStartElement() && xml.name() != QLatin1String("pozycja"))
            texts << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(category, QStringLiteral("Rachunki & <opłaty>"));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("2024-03-10"), QStringLiteral("Woda \"A&<B>\" ✓"),
                                  QStringLiteral("Wodociągi & Kanalizacja"), QStringLiteral("-12.50"),
                                  QStringLiteral("PLN"), QStringLiteral("<komentarz>\nz nową linią")}));
}

TEST_F(ListingTest, ExportOfAnEmptyRangeCreatesNoFile)
{
    const QString file = dir.filePath(QStringLiteral("pusty.xml"));
    ASSERT_TRUE(RefreshDocuments(request(QStringLiteral("Remonty"), DocumentOrder::Date, file)).ok);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ListingTest, ExportWithThePreviousMonthOnlyHasTheFrameOnly)
{
    App().intervalFirst = QDate(2024, 4, 1);
    App().intervalLast = QDate(2024, 4, 30);
    const QString file = dir.filePath(QStringLiteral("kwiecien.xml"));
    ASSERT_TRUE(RefreshDocuments(request(QStringLiteral("Czynsz"), DocumentOrder::Date, file)).ok);
    EXPECT_EQ(readFile(file), QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\" ?>\r\n"
                                                "<kategoria nazwa=\"Czynsz\">\r\n</kategoria>\r\n"));
}

TEST_F(ListingTest, ExportFailureIsReportedAndTheListingGoesOn)
{
    const QString file = dir.filePath(QStringLiteral("brak/folderu/plik.xml"));
    const DocumentListing l = RefreshDocuments(request(QStringLiteral("Czynsz"), DocumentOrder::Date, file));
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.documents.size(), 2);
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem zapisywania"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Tworzenie dokumentu płatności jest niemożliwe."));
}

} // namespace

namespace {

TEST_F(ListingTest, OrderFollowsTheSortingPreferences)
{
    Preferences &p = Shell().preferences;
    p = Preferences();
    EXPECT_EQ(CurrentDocumentOrder(), DocumentOrder::Date); // the default
    p.prgmDocumentOrderDate = false;
    p.prgmDocumentOrderValue = true;
    EXPECT_EQ(CurrentDocumentOrder(), DocumentOrder::Value);
    EXPECT_EQ(MakeDocumentListRequest(QStringLiteral("Czynsz"), {}).order, DocumentOrder::Value);
    p.prgmDocumentOrderValue = false;
    p.prgmDocumentOrderContact = true;
    EXPECT_EQ(CurrentDocumentOrder(), DocumentOrder::Contact);
    p = Preferences();
}

} // namespace
