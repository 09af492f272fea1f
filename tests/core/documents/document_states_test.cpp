// Document states, list item keys and the formatted items (no database).
#include "core/documents/document_routines.h"

#include <gtest/gtest.h>

using namespace DocumentRoutines;

namespace {

Money m(double v) { return Money::fromDouble(v); }

struct StateCase {
    double value, paid;
    int dayOffset; // date relative to today
    bool paidState, unpaid, overdue, today, upcoming;
    DocumentState state;
};

class DocumentStateTable : public ::testing::TestWithParam<StateCase> {};

TEST_P(DocumentStateTable, DerivedStates)
{
    const StateCase c = GetParam();
    const QDate today(2024, 3, 15);
    const QDate date = today.addDays(c.dayOffset);
    EXPECT_EQ(IsDocumentPaid(m(c.value), m(c.paid)), c.paidState);
    EXPECT_EQ(IsDocumentUnpaid(m(c.value), m(c.paid)), c.unpaid);
    EXPECT_EQ(IsDocumentOverdue(m(c.value), m(c.paid), date, today), c.overdue);
    EXPECT_EQ(IsDocumentToday(m(c.value), m(c.paid), date, today), c.today);
    EXPECT_EQ(IsDocumentUpcoming(m(c.value), m(c.paid), date, today), c.upcoming);
    EXPECT_EQ(GetDocumentState(m(c.value), m(c.paid), date, today), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    States, DocumentStateTable,
    ::testing::Values(
        // value, paid, day, paid, unpaid, overdue, today, upcoming
        StateCase{-50, -50, -3, true, false, false, false, false, DocumentState::Paid},
        StateCase{-50, -20, -3, false, true, true, false, false, DocumentState::Overdue},
        StateCase{-50, 0, 0, false, true, false, true, false, DocumentState::Today},
        StateCase{-50, 0, 5, false, true, false, false, true, DocumentState::Upcoming},
        StateCase{100, 100, 5, true, false, false, false, false, DocumentState::Paid},
        StateCase{100, 40, -1, false, true, true, false, false, DocumentState::Overdue},
        StateCase{100, 0, 1, false, true, false, false, true, DocumentState::Upcoming},
        // An overpaid expense is not unpaid, nor paid.
        StateCase{-50, -60, -3, false, false, false, false, false, DocumentState::Paid},
        StateCase{0, 0, -3, true, false, false, false, false, DocumentState::Paid}));

TEST(DocumentStates, IncomeAndExpense)
{
    EXPECT_TRUE(IsDocumentIncome(m(0.01)));
    EXPECT_FALSE(IsDocumentIncome(m(0)));
    EXPECT_TRUE(IsDocumentExpense(m(-0.01)));
    EXPECT_FALSE(IsDocumentExpense(m(0)));
}

TEST(DocumentStates, BaseValueCountsFactorZeroAsOne)
{
    EXPECT_EQ(DocumentBaseValue(m(-20), 0), m(-20));
    EXPECT_EQ(DocumentBaseValue(m(-20), 4.5), m(-90));
    EXPECT_EQ(DocumentBaseValue(m(10), 0.33333), Money::fromRaw(33333)); // four decimals kept
}

struct KeyCase {
    const char *item;
    int id;
};

class ItemKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ItemKeyTable, ItemDocumentID)
{
    EXPECT_EQ(ItemDocumentID(QString::fromUtf8(GetParam().item)), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Keys, ItemKeyTable,
                         ::testing::Values(KeyCase{"<:12:><p>x</p>", 12}, KeyCase{"<:-1:><p align=\"center\"></p>", -1},
                                           KeyCase{"<:0:>", 0}, KeyCase{"<:123456:>", 123456}, KeyCase{"", -1},
                                           KeyCase{"<p>x</p>", -1}, KeyCase{"<:abc:>", -1}, KeyCase{"<:7", -1},
                                           KeyCase{" <:7:>", -1}, KeyCase{"<::>", -1}));

TEST(ItemKey, KeyRoundTrip)
{
    EXPECT_EQ(DocumentItemKey(42), QStringLiteral("<:42:>"));
    EXPECT_EQ(ItemDocumentID(DocumentItemKey(42) + QStringLiteral("tekst")), 42);
}

DocumentRecord record(double value, double paid, const QString &comment = QString())
{
    DocumentRecord d;
    d.id = 7;
    d.name = QStringLiteral("Prąd");
    d.contact = QStringLiteral("Elektrownia");
    d.method = QStringLiteral("Płatność przelewem");
    d.currency = QStringLiteral("PLN");
    d.date = QDate(2024, 3, 5);
    d.value = Money::fromDouble(value);
    d.paid = Money::fromDouble(paid);
    d.comment = comment;
    return d;
}

TEST(DocumentItem, UnpaidExpenseIsUnderlinedWithPictureOne)
{
    EXPECT_EQ(DocumentItemText(record(-50, -20)),
              QStringLiteral("<:7:><p align=\"left\"><img src=\"idx:1\" align=\"middle\"> <u><b>Prąd</b></u></p>"
                             "<p align=\"left\"> <u>Płatność przelewem do Elektrownia dnia 2024-03-05</u></p>"
                             "<p align=\"right\"><u>Wartość: <b>-50,00 PLN</b></u>  </p>"));
}

TEST(DocumentItem, PaidIncomeWithCommentIsPlainWithPictureZero)
{
    EXPECT_EQ(DocumentItemText(record(1234.5, 1234.5, QStringLiteral("za luty"))),
              QStringLiteral("<:7:><p align=\"left\"><img src=\"idx:0\" align=\"middle\"> <b>Prąd</b></p>"
                             "<p align=\"left\"> Płatność przelewem od Elektrownia dnia 2024-03-05</p>"
                             "<p align=\"left\"> za luty</p>"
                             "<p align=\"right\">Wartość: <b>1\u00a0234,50 PLN</b>  </p>"));
}

struct ItemCase {
    double value, paid;
    const char *word;   // " od " / " do "
    bool underlined;
    int picture;
};

class DocumentItemTable : public ::testing::TestWithParam<ItemCase> {};

TEST_P(DocumentItemTable, WordsAndMarks)
{
    const ItemCase c = GetParam();
    const QString item = DocumentItemText(record(c.value, c.paid));
    EXPECT_TRUE(item.contains(QStringLiteral("przelewem") + QString::fromUtf8(c.word) + QStringLiteral("Elektrownia")))
        << item.toStdString();
    EXPECT_EQ(item.contains(QStringLiteral("<u>")), c.underlined);
    EXPECT_TRUE(item.contains(QStringLiteral("idx:") + QString::number(c.picture)));
}

INSTANTIATE_TEST_SUITE_P(Items, DocumentItemTable,
                         ::testing::Values(ItemCase{-50, -50, " do ", false, 0}, ItemCase{-50, -20, " do ", true, 1},
                                           ItemCase{-50, 0, " do ", true, 1}, ItemCase{80, 80, " od ", false, 0},
                                           ItemCase{80, 10, " od ", true, 1}, ItemCase{0, 0, " od ", false, 0}));

TEST(DocumentItem, TextsFromTheRecordCannotAddMarkup)
{
    DocumentRecord d = record(-5, -5);
    d.name = QStringLiteral("<a href=\"document-import\">x</a>");
    const QString item = DocumentItemText(d);
    EXPECT_FALSE(item.contains(QStringLiteral("<a href")));
    EXPECT_TRUE(item.contains(QStringLiteral("&lt;a href=&quot;document-import&quot;&gt;x&lt;/a&gt;")));
}

TEST(DocumentItem, ClosingItems)
{
    EXPECT_EQ(ClosingItemText(true),
              QStringLiteral("<:-1:><p align=\"center\"></p><p align=\"center\">Możesz <a href=\"document-create\">"
                             "wprowadzić</a> kolejną płatność albo <a href=\"document-import\">wczytać</a> z wyciągu "
                             "bankowego.</p><p align=\"center\"></p>"));
    EXPECT_EQ(ClosingItemText(false),
              QStringLiteral("<:-1:><p align=\"center\"></p><p align=\"center\"><b>Kategoria nie zawiera żadnych "
                             "płatności</b></p><p align=\"center\">Możesz <a href=\"document-create\">wprowadzić</a> "
                             "nową płatność albo <a href=\"document-import\">wczytać</a> z wyciągu bankowego.</p>"
                             "<p align=\"center\"></p>"));
    EXPECT_EQ(ItemDocumentID(ClosingItemText(false)), -1);
}

TEST(DocumentOrderTest, FlagsAndClauses)
{
    EXPECT_EQ(DocumentOrderFromFlags(false, false, false, false), DocumentOrder::Date);
    EXPECT_EQ(DocumentOrderFromFlags(true, true, false, false), DocumentOrder::Date);
    EXPECT_EQ(DocumentOrderFromFlags(false, true, false, false), DocumentOrder::Name);
    EXPECT_EQ(DocumentOrderFromFlags(false, false, true, false), DocumentOrder::Value);
    EXPECT_EQ(DocumentOrderFromFlags(false, false, false, true), DocumentOrder::Contact);
    EXPECT_EQ(DocumentOrderClause(DocumentOrder::Date), QStringLiteral("Documents.DDT DESC"));
    EXPECT_EQ(DocumentOrderClause(DocumentOrder::Name), QStringLiteral("Documents.DNM ASC"));
    EXPECT_EQ(DocumentOrderClause(DocumentOrder::Value), QStringLiteral("Documents.DVL ASC"));
    EXPECT_EQ(DocumentOrderClause(DocumentOrder::Contact), QStringLiteral("Contacts.CSN ASC"));
}

TEST(DocumentExportText, EscapesMarkupAndKeepsPlainText)
{
    EXPECT_EQ(XmlEscapedText(QStringLiteral("Prąd za marzec")), QStringLiteral("Prąd za marzec"));
    EXPECT_EQ(XmlEscapedText(QStringLiteral("A&<B>\"C\"")), QStringLiteral("A&amp;&lt;B&gt;&quot;C&quot;"));
    EXPECT_EQ(XmlEscapedText(QStringLiteral("a\nb")), QStringLiteral("a&#10;b"));
    // A character Windows-1250 lacks becomes a character reference, not "?".
    EXPECT_EQ(XmlEscapedText(QStringLiteral("€ 5 ✓")), QStringLiteral("€ 5 &#10003;"));
    EXPECT_EQ(ExportAmountText(Money::fromDouble(-1234567.5)), QStringLiteral("-1\u00a0234\u00a0567.50"));
    EXPECT_EQ(ExportAmountText(Money::fromDouble(12.345)), QStringLiteral("12.34"));
    EXPECT_EQ(ExportAmountText(Money()), QStringLiteral("0.00"));
}

} // namespace
