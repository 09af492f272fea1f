#include "core/planning/restriction_fixture.h"
#include "core/planning/restriction_routines.h"

#include "common/date_routines.h"
#include "support/scripted_prompt.h"

#include <gtest/gtest.h>

using namespace restriction_fixture;

namespace {

const QDate kWednesday(2024, 5, 15);
const QChar kNbsp(0x00A0);

class RestrictionTest : public FixtureTest {};

// Which fixture object a case restricts.
enum Target { tDaily, tWeekly, tMonthly, tZero, tDollars, tFood, tFuel, tEmpty, tMissing };

struct Case {
    const char *label;
    const char *kind;
    Target target;
    int rfc;
    double limit;
    int rit;
    QDate today;
    double current;
    double margin;
    const char *marginPart; // the text between <4> and </4>, empty when no part
};

int targetId(const Fixture &f, Target t)
{
    switch (t) {
    case tDaily: return f.daily;
    case tWeekly: return f.weekly;
    case tMonthly: return f.monthly;
    case tZero: return f.zero;
    case tDollars: return f.dollars;
    case tFood: return f.food;
    case tFuel: return f.fuel;
    case tEmpty: return f.empty;
    case tMissing: return 99999;
    }
    return -1;
}

const Case kCases[] = {
    // The day: only the 15th (-100 paid, +30 planned).
    {"day greater", "AC", tDaily, 1, 100, 1, kWednesday, 70, 30, "Pozostaje 30,00 PLN"},
    {"day smaller", "AC", tDaily, -1, 50, 1, kWednesday, 70, 20, "Pozostaje 20,00 PLN"},
    {"day before the documents", "AC", tDaily, 1, 100, 1, QDate(2024, 5, 13), 0, 100, "Pozostaje 100,00 PLN"},
    // The week Monday..Sunday, from each of its ends and from the days beside them.
    {"week on Wednesday", "AC", tWeekly, 1, 400, 7, kWednesday, 500, -100, "Przekroczono 100,00 PLN"},
    {"week on its Sunday", "AC", tWeekly, 1, 400, 7, QDate(2024, 5, 19), 500, -100, "Przekroczono 100,00 PLN"},
    {"week on its Monday", "AC", tWeekly, 1, 400, 7, QDate(2024, 5, 13), 500, -100, "Przekroczono 100,00 PLN"},
    {"Sunday closes the week before", "AC", tWeekly, 1, 400, 7, QDate(2024, 5, 12), 1000, -600, "Przekroczono 600,00 PLN"},
    {"Monday opens the next week", "AC", tWeekly, 1, 400, 7, QDate(2024, 5, 20), 5000, -4600,
     "Przekroczono 4\u00A0600,00 PLN"},
    // The budget month April, not today's May: its first and last day count.
    {"month greater passed", "AC", tMonthly, 1, 500, 30, kWednesday, 620, -120, "Przekroczono 120,00 PLN"},
    {"month greater kept", "AC", tMonthly, 1, 700, 30, kWednesday, 620, 80, "Pozostaje 80,00 PLN"},
    {"month smaller passed", "AC", tMonthly, -1, 1000, 30, kWednesday, 620, -380, "Przekroczono 380,00 PLN"},
    {"month smaller kept", "AC", tMonthly, -1, 600, 30, kWednesday, 620, 20, "Pozostaje 20,00 PLN"},
    // Negative limits count by their magnitude.
    {"negative greater kept", "AC", tDaily, 1, -500, 1, kWednesday, 70, 430, "Pozostaje 430,00 PLN"},
    {"negative greater passed", "AC", tMonthly, 1, -500, 30, kWednesday, 620, -120, "Przekroczono 120,00 PLN"},
    {"negative smaller passed", "AC", tMonthly, -1, -1000, 30, kWednesday, 620, -380, "Przekroczono 380,00 PLN"},
    {"negative smaller kept", "AC", tDaily, -1, -50, 1, kWednesday, 70, 20, "Pozostaje 20,00 PLN"},
    // A margin of exactly zero shows neither line.
    {"margin zero", "AC", tWeekly, 1, 500, 7, kWednesday, 500, 0, ""},
    {"margin zero negative limit", "AC", tWeekly, -1, -500, 7, kWednesday, 500, 0, ""},
    // Incomes and expenses offset each other before the magnitude.
    {"offsetting documents", "AC", tZero, 1, 10, 1, kWednesday, 0, 10, "Pozostaje 10,00 PLN"},
    // An account kept in another currency: its own currency.
    {"dollar account", "AC", tDollars, 1, 40, 30, kWednesday, 50, -10, "Przekroczono 10,00 USD"},
    // A category over two currencies: 100 PLN + 50 USD x 4.
    {"category two currencies", "CT", tFood, 1, 250, 30, kWednesday, 300, -50, "Przekroczono: 50,00 PLN"},
    {"category month bounds", "CT", tFuel, -1, 300, 30, kWednesday, 300, 0, ""},
    {"empty category", "CT", tEmpty, 1, 10, 30, kWednesday, 0, 10, "Pozostaje: 10,00 PLN"},
    {"missing account", "AC", tMissing, 1, 100, 30, kWednesday, 0, 100, "Pozostaje 100,00 PLN"},
    {"missing category", "CT", tMissing, -1, 100, 30, kWednesday, 0, -100, "Przekroczono: 100,00 PLN"},
    // An unknown period sums the zero date only.
    {"unknown period", "AC", tMonthly, 1, 100, 14, kWednesday, 0, 100, "Pozostaje 100,00 PLN"},
};

} // namespace

TEST_F(RestrictionTest, TableOfRestrictions)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.label);
        ScriptedPrompt prompt;
        const int id = insertRestriction(QString::fromLatin1(c.kind), targetId(f, c.target), c.rfc, c.limit, c.rit,
                                         QStringLiteral("Uwaga"));
        ASSERT_GT(id, 0);
        Money current = Money::fromUnits(-1);
        Money limit = Money::fromUnits(-1);
        const Money margin = EvaluateRestriction(id, App().intervalFirst, App().intervalLast, current, limit, c.today);
        EXPECT_EQ(current, pln(c.current));
        EXPECT_EQ(limit, pln(c.limit).abs());
        EXPECT_EQ(margin, pln(c.margin));

        const std::optional<RestrictionRow> row = ReadRestriction(id);
        ASSERT_TRUE(row);
        RestrictionEvaluation shown;
        const QString item = RestrictionListItem(*row, KasomirMonthBounds(), RestrictItemForm::Kasomir, c.today, &shown);
        EXPECT_EQ(shown.margin, pln(c.margin));
        EXPECT_EQ(RestrictionItemPrintLine(item).value, QString::fromUtf8(c.marginPart));
        EXPECT_EQ(item.contains(QStringLiteral("<4>")), *c.marginPart != '\0');
        const bool missingAccount = c.target == tMissing && QString::fromLatin1(c.kind) == QLatin1String("AC");
        if (missingAccount) {
            ASSERT_EQ(prompt.infoCount(), 1);
            EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
            EXPECT_EQ(prompt.lastText(), QStringLiteral("Odnalezienie wybranego konta jest niemożliwe."));
        } else {
            EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();
        }
        ASSERT_TRUE(DeleteRestrictionRow(id));
    }
}

TEST_F(RestrictionTest, MissingRowLeavesCurrentAndLimit)
{
    Money current = Money::fromUnits(7);
    Money limit = Money::fromUnits(8);
    EXPECT_EQ(EvaluateRestriction(4242, App().intervalFirst, App().intervalLast, current, limit, kWednesday), Money());
    EXPECT_EQ(current, Money::fromUnits(7));
    EXPECT_EQ(limit, Money::fromUnits(8));
}

TEST_F(RestrictionTest, PeriodBounds)
{
    const DateBounds april{QDate(2024, 4, 1), QDate(2024, 4, 30)};
    auto eq = [](const DateBounds &b, const QDate &a, const QDate &z) { return b.first == a && b.last == z; };
    EXPECT_TRUE(eq(RestrictionPeriodBounds(1, april, kWednesday), kWednesday, kWednesday));
    EXPECT_TRUE(eq(RestrictionPeriodBounds(7, april, QDate(2024, 5, 19)), QDate(2024, 5, 13), QDate(2024, 5, 19)));
    EXPECT_TRUE(eq(RestrictionPeriodBounds(7, april, QDate(2024, 5, 13)), QDate(2024, 5, 13), QDate(2024, 5, 19)));
    EXPECT_TRUE(eq(RestrictionPeriodBounds(7, april, QDate(2024, 12, 31)), QDate(2024, 12, 30), QDate(2025, 1, 5)));
    EXPECT_TRUE(eq(RestrictionPeriodBounds(30, april, kWednesday), april.first, april.last));
    EXPECT_TRUE(eq(RestrictionPeriodBounds(0, april, kWednesday), QDate(1899, 12, 30), QDate(1899, 12, 30)));
    EXPECT_TRUE(eq(CalendarMonthBounds(QDate(2024, 2, 10)), QDate(2024, 2, 1), QDate(2024, 2, 29)));
    App().intervalFirst = QDate(2023, 1, 1);
    App().intervalLast = QDate(2023, 1, 31);
    EXPECT_TRUE(eq(KasomirMonthBounds(), QDate(2023, 1, 1), QDate(2023, 1, 31)));
}

TEST(RestrictionMarginTest, UsesTheLimitsMagnitude)
{
    const Money m500 = Money::fromUnits(500);
    EXPECT_EQ(RestrictionMargin(1, m500, Money::fromUnits(620)), Money::fromUnits(-120));
    EXPECT_EQ(RestrictionMargin(1, m500, Money::fromUnits(300)), Money::fromUnits(200));
    EXPECT_EQ(RestrictionMargin(-1, Money::fromUnits(1000), Money::fromUnits(400)), Money::fromUnits(-600));
    EXPECT_EQ(RestrictionMargin(-1, Money::fromUnits(1000), Money::fromUnits(1500)), Money::fromUnits(500));
    // "większa" -500 is no longer always passed, "mniejsza" -1000 no longer never.
    EXPECT_EQ(RestrictionMargin(1, -m500, Money::fromUnits(300)), Money::fromUnits(200));
    EXPECT_EQ(RestrictionMargin(-1, Money::fromUnits(-1000), Money::fromUnits(400)), Money::fromUnits(-600));
    EXPECT_EQ(RestrictionMargin(0, m500, Money::fromUnits(300)), Money());
    // Four decimals, no rounding to cents.
    EXPECT_EQ(RestrictionMargin(1, Money::fromRaw(5000001), Money::fromRaw(1)), Money::fromRaw(5000000));
}

TEST_F(RestrictionTest, AccountItemInBothForms)
{
    const int id = insertRestriction(QStringLiteral("AC"), f.monthly, 1, 500, 30, QStringLiteral("Za dużo wydatków"));
    const RestrictionRow row = *ReadRestriction(id);
    const QString head = QStringLiteral("<:%1:><img src=\"idx:0\">").arg(id);
    EXPECT_EQ(RestrictionListItem(row, KasomirMonthBounds(), RestrictItemForm::Kasomir, kWednesday),
              head
                  + QStringLiteral("<p align=\"left\">  <1>Kiedy wartość konta <b>Miesięczne</b> jest <b>większa</b> niż "
                                   "<b>500,00 PLN</b> miesięcznie</1></p>"
                                   "<p align=\"left\">  <2>Ostrzegaj mnie następującym komunikatem</2></p>"
                                   "<p align=\"left\">  <b><3>Za dużo wydatków</3></b></p>"
                                   "<p align=\"right\"><u><4>Przekroczono 120,00 PLN</4></u>  </p>"));
    // Reminder: one space, and the calendar month of today (May: 7000 + 3).
    EXPECT_EQ(RestrictionListItem(row, CalendarMonthBounds(kWednesday), RestrictItemForm::Reminder, kWednesday),
              head
                  + QStringLiteral("<p align=\"left\"> <1>Kiedy wartość konta <b>Miesięczne</b> jest <b>większa</b> niż "
                                   "<b>500,00 PLN</b> miesięcznie</1></p>"
                                   "<p align=\"left\"> <2>Ostrzegaj mnie następującym komunikatem</2></p>"
                                   "<p align=\"left\"> <b><3>Za dużo wydatków</3></b></p>"
                                   "<p align=\"right\"><u><4>Przekroczono 6")
                  + kNbsp + QStringLiteral("503,00 PLN</4></u>  </p>"));
}

TEST_F(RestrictionTest, CategoryItemInBothForms)
{
    const int id = insertRestriction(QStringLiteral("CT"), f.food, -1, 1000, 1, QStringLiteral("Mało"));
    const RestrictionRow row = *ReadRestriction(id);
    const QString head = QStringLiteral("<:%1:><img src=\"idx:0\">").arg(id);
    EXPECT_EQ(RestrictionListItem(row, KasomirMonthBounds(), RestrictItemForm::Kasomir, QDate(2024, 4, 11)),
              head
                  + QStringLiteral("<p align=\"left\">  <1>Kiedy wartość kategorii <b>Jedzenie</b> jest <b>mniejsza</b> niż "
                                   "<b>1")
                  + kNbsp
                  + QStringLiteral("000,00 PLN</b> dziennie</1></p>"
                                   "<p align=\"left\">  <2>Ostrzegaj mnie następującym komunikatem</2></p>"
                                   "<p align=\"left\">  <b><3>Mało</3></b></p>"
                                   "<p align=\"right\"><u><4>Przekroczono: 800,00 PLN</4></u>  </p>"));
    EXPECT_EQ(RestrictionListItem(row, KasomirMonthBounds(), RestrictItemForm::Reminder, QDate(2024, 4, 11)),
              head
                  + QStringLiteral("<p align=\"left\"> <1>Kiedy wartość kategorii <b>Jedzenie</b> jest <b>mniejsza</b> niż "
                                   "<b>1")
                  + kNbsp
                  + QStringLiteral("000,00 PLN</b> dziennie</1></p>"
                                   "<p align=\"left\"> <2>Ostrzegaj mnie następującym komunikatem</2></p>"
                                   "<p align=\"left\"> <b><3>Mało</3></b></p>"
                                   "<p align=\"right\"><u><4>Przekroczono: 800,00 PLN</4></u>  </p>"));
}

// The user's message and the account and category names are text, never markup: the item shows
// them escaped in both forms, the printout gives them back as typed and escapes them once.
TEST_F(RestrictionTest, UserTextIsEscapedInItemsAndPrintout)
{
    const int account = insertAccount(QStringLiteral("Konto <i>A</i>"), QString());
    const int category = insertCategory(QStringLiteral("Kat <b>x</b> & \"y\""));
    struct {
        const char *kind;
        int target;
        const char *message;
        const char *shownName;
        const char *shownMessage;
        const char *printedName;
    } cases[] = {
        {"AC", account, "Limit <500 zł & więcej", "<b>Konto &lt;i&gt;A&lt;/i&gt;</b>",
         "<3>Limit &lt;500 zł &amp; więcej</3>", "Konto <i>A</i>"},
        {"CT", category, "<a href=\"x\">klik</a>", "<b>Kat &lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot;</b>",
         "<3>&lt;a href=&quot;x&quot;&gt;klik&lt;/a&gt;</3>", "Kat <b>x</b> & \"y\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const int id =
            insertRestriction(QLatin1String(c.kind), c.target, 1, 500, 30, QString::fromUtf8(c.message));
        const RestrictionRow row = *ReadRestriction(id);
        for (RestrictItemForm form : {RestrictItemForm::Kasomir, RestrictItemForm::Reminder}) {
            const QString item = RestrictionListItem(row, KasomirMonthBounds(), form, kWednesday);
            EXPECT_TRUE(item.contains(QString::fromUtf8(c.shownName))) << item.toStdString();
            EXPECT_TRUE(item.contains(QString::fromUtf8(c.shownMessage))) << item.toStdString();
            const RestrictionPrintLine line = RestrictionItemPrintLine(item);
            EXPECT_TRUE(line.name1.contains(QString::fromUtf8(c.printedName))) << line.name1.toStdString();
            EXPECT_EQ(line.name3.trimmed(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(RestrictionTest, WeeklyItemAndUnknownPeriodWord)
{
    const int weekly = insertRestriction(QStringLiteral("AC"), f.weekly, -1, 100, 7, QStringLiteral("T"));
    EXPECT_TRUE(RestrictionListItem(*ReadRestriction(weekly), KasomirMonthBounds(), RestrictItemForm::Kasomir, kWednesday)
                    .contains(QStringLiteral("<b>100,00 PLN</b> tygodniowo</1></p>")));
    const int odd = insertRestriction(QStringLiteral("AC"), f.weekly, -1, 100, 14, QStringLiteral("T"));
    EXPECT_TRUE(RestrictionListItem(*ReadRestriction(odd), KasomirMonthBounds(), RestrictItemForm::Kasomir, kWednesday)
                    .contains(QStringLiteral("<b>100,00 PLN</b></1></p>")));
}

TEST_F(RestrictionTest, ListOrdersAndEmptyItem)
{
    ScriptedPrompt prompt;
    RestrictionListOptions options;
    options.month = KasomirMonthBounds();
    options.today = kWednesday;
    QStringList items = BuildRestrictionItems(options);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first(), RestrictEmptyListItem());
    EXPECT_EQ(RestrictionItemID(items.first()), -1);
    EXPECT_TRUE(items.first().contains(QStringLiteral("<a href=\"restrict-create\">polecenie</a>")));
    options.form = RestrictItemForm::Reminder;
    EXPECT_TRUE(BuildRestrictionItems(options).isEmpty());

    const int b = insertRestriction(QStringLiteral("CT"), f.food, 1, 300, 30, QStringLiteral("Żywność"));
    const int a = insertRestriction(QStringLiteral("AC"), f.dollars, 1, 900, 30, QStringLiteral("Ćwiczenia"));
    const int c = insertRestriction(QStringLiteral("AC"), f.daily, 1, -50, 1, QStringLiteral("Awaria"));
    insertRestriction(QStringLiteral("AC"), f.daily, 1, 1, 1, QStringLiteral("Cudze"), QStringLiteral("Inny"));
    auto ids = [](const QStringList &list) {
        QList<int> out;
        for (const QString &item : list)
            out << RestrictionItemID(item);
        return out;
    };
    options.form = RestrictItemForm::Kasomir;
    options.order = RestrictOrder::ByName; // Polish alphabet: A, Ć, Ż
    EXPECT_EQ(ids(BuildRestrictionItems(options)), (QList<int>{c, a, b}));
    options.order = RestrictOrder::ByType; // AC before CT
    EXPECT_EQ(ids(BuildRestrictionItems(options)), (QList<int>{a, c, b}));
    options.order = RestrictOrder::ByValue; // the stored signed limit
    items = BuildRestrictionItems(options);
    EXPECT_EQ(ids(items), (QList<int>{c, b, a}));
    // The category after a dollar account still shows the base currency.
    EXPECT_TRUE(items.at(2).contains(QStringLiteral("900,00 USD")));
    EXPECT_TRUE(items.at(1).contains(QStringLiteral("300,00 PLN")));
    EXPECT_FALSE(items.at(1).contains(QStringLiteral("<4>"))); // 300 of 300
    options.form = RestrictItemForm::Reminder;
    EXPECT_EQ(BuildRestrictionItems(options).size(), 3);
    EXPECT_TRUE(prompt.empty());

    EXPECT_EQ(RestrictOrderHeader(RestrictOrder::ByName), QStringLiteral("Ograniczenia sortowane według nazwy"));
    EXPECT_EQ(RestrictOrderHeader(RestrictOrder::ByType), QStringLiteral("Ograniczenia sortowane według rodzaju"));
    EXPECT_EQ(RestrictOrderHeader(RestrictOrder::ByValue), QStringLiteral("Ograniczenia sortowane według wartości"));
}

TEST_F(RestrictionTest, FailingListKeepsWhatWasBuiltAndReports)
{
    ScriptedPrompt prompt;
    QSqlQuery(App().db()).exec(QStringLiteral("DROP TABLE Restricts"));
    bool ok = true;
    RestrictionListOptions options;
    EXPECT_TRUE(BuildRestrictionItems(options, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Odczytanie kartoteki ograniczeń jest niemożliwe. Upewnij się że baza danych nie została zablokowana."));
    options.form = RestrictItemForm::Reminder;
    BuildRestrictionItems(options, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Otworzenie kartoteki ograniczeń jest niemożliwe."));
}

TEST(RestrictionItemTest, IdAndPrintLine)
{
    EXPECT_EQ(RestrictionItemID(QStringLiteral("<:12:><p>x</p>")), 12);
    EXPECT_EQ(RestrictionItemID(QStringLiteral("<:-1:>")), -1);
    EXPECT_EQ(RestrictionItemID(QStringLiteral("<:ab:>")), -1);
    EXPECT_EQ(RestrictionItemID(QStringLiteral("<p>")), -1);
    EXPECT_EQ(RestrictionItemID(QString()), -1);
    const RestrictionPrintLine line = RestrictionItemPrintLine(
        QStringLiteral("<:3:><img src=\"idx:0\"><p align=\"left\">  <1>Kiedy wartość konta <b>K</b> jest <b>większa</b> "
                       "niż <b>5,00 PLN</b> dziennie</1></p><p>  <2>Ostrzegaj</2></p><p><b><3>Msg</3></b></p>"
                       "<p align=\"right\"><u><4>Przekroczono 1,00 PLN</4></u>  </p>"));
    EXPECT_EQ(line.name1, QStringLiteral("Kiedy wartość konta K jest większa niż 5,00 PLN dziennie"));
    EXPECT_EQ(line.name2, QStringLiteral("Ostrzegaj"));
    EXPECT_EQ(line.name3, QStringLiteral("Msg"));
    EXPECT_EQ(line.value, QStringLiteral("Przekroczono 1,00 PLN"));
    const RestrictionPrintLine empty = RestrictionItemPrintLine(RestrictEmptyListItem());
    EXPECT_TRUE(empty.name1.isEmpty() && empty.name2.isEmpty() && empty.name3.isEmpty() && empty.value.isEmpty());
}

TEST_F(RestrictionTest, InsertUpdateDelete)
{
    ScriptedPrompt prompt;
    RestrictionRow row;
    row.RNM = QStringLiteral("Nie 'przesadzaj'");
    row.RTP = QStringLiteral("AC");
    row.RID = f.daily;
    row.RFC = -1;
    row.RVL = Money::fromRaw(1234567); // 123.4567 is kept to cents on insert
    row.RIT = 7;
    const int id = InsertRestriction(row);
    ASSERT_GT(id, 0);
    RestrictionRow stored = *ReadRestriction(id);
    EXPECT_EQ(stored.RWN, QStringLiteral("Test"));
    EXPECT_EQ(stored.RNM, QStringLiteral("Nie przesadzaj"));
    EXPECT_EQ(stored.RVL, Money::fromRaw(1234600));
    EXPECT_EQ(stored.RFC, -1);
    EXPECT_EQ(stored.RIT, 7);

    stored.RID = f.weekly;
    stored.RFC = 1;
    stored.RVL = Money::fromRaw(99999);
    stored.RIT = 1;
    stored.RNM = QStringLiteral("Inny tekst");
    stored.RTP = QStringLiteral("CT"); // not written
    ASSERT_TRUE(UpdateRestriction(stored));
    const RestrictionRow changed = *ReadRestriction(id);
    EXPECT_EQ(changed.RTP, QStringLiteral("AC"));
    EXPECT_EQ(changed.RID, f.weekly);
    EXPECT_EQ(changed.RVL, Money::fromRaw(99999));
    EXPECT_EQ(changed.RNM, QStringLiteral("Inny tekst"));
    EXPECT_TRUE(prompt.empty());

    // Delete: no selection, No, Yes.
    EXPECT_FALSE(DeleteSelectedRestriction(-1));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego limitu do usunięcia."));
    prompt.answer(mrNo);
    EXPECT_TRUE(DeleteSelectedRestriction(id));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Usuwanie ograniczenia"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Usunąć zaznaczone ograniczenie?"));
    EXPECT_TRUE(ReadRestriction(id));
    prompt.answer(mrYes);
    EXPECT_TRUE(DeleteSelectedRestriction(id));
    EXPECT_FALSE(ReadRestriction(id));

    // Saving a row that is gone is reported.
    prompt.clear();
    EXPECT_FALSE(UpdateRestriction(changed));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Wystąpił problem dostępu do bazy danych"));
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Zachowanie wybranego ograniczenia jest niemożliwe. Upewnij się że ograniczenie nie zostało usunięte."));
    // Changing without a selection; a row that is gone does nothing.
    prompt.clear();
    EXPECT_FALSE(RestrictionToModify(0));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowy limit"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego limitu do modyfikowania."));
    prompt.clear();
    EXPECT_FALSE(RestrictionToModify(id));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(RestrictionTest, FailingInsertIsReported)
{
    ScriptedPrompt prompt;
    QSqlQuery(App().db()).exec(QStringLiteral("DROP TABLE Restricts"));
    RestrictionRow row;
    row.RNM = QStringLiteral("x");
    row.RTP = QStringLiteral("AC");
    row.RVL = Money::fromUnits(1);
    EXPECT_EQ(InsertRestriction(row), -1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wystąpił problem wykonywania kwerendy"));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Tworzenie ograniczenia zostało anulowane."));
}
