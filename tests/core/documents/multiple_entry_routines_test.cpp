// The receipt entry without its window: the confirmation's checks in their order over a table of
// forms, the rows stored one by one, the card method, the keyword proposal and the inheritance.
#include "core/documents/document_seams.h"
#include "core/documents/multiple_entry_routines.h"
#include "datastore/app_context.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace MultipleEntryRoutines;

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

const QString kProfile = QStringLiteral("Dom");

// Profile "Dom": the contact "Lidl", the default cash wallet "Gotówka", a bank account "Konto" with
// the card "Visa", the categories "Dochody", "Wydatki" and "Żywność".
class MultipleEntryTest : public ::testing::Test, protected TestSql
{
protected:
    TempHome home{kProfile};
    ScriptedPrompt prompt;
    int wallet = 0;
    int bank = 0;
    int card = 0;

    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        DocumentSeams::ResetDocumentSeams();
        wallet = lastId(
            run(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR,ADF) VALUES (6,?,'Gotówka','PLN',1)"),
                {kProfile}));
        bank = lastId(
            run(QStringLiteral("INSERT INTO Accounts (ATI,AWN,ANS,ACR,ADF) VALUES (1,?,'Konto','PLN',0)"),
                {kProfile}));
        card = lastId(
            run(QStringLiteral("INSERT INTO Paycards (CWN,CNM,CAI) VALUES (?,'Visa',?)"), {kProfile, bank}));
        run(QStringLiteral("INSERT INTO Contacts (CWN,CSN) VALUES (?,'Lidl')"), {kProfile});
        for (const char *name : {"Dochody", "Wydatki", "Żywność"})
            run(QStringLiteral("INSERT INTO Categories (CWN,CNM,CCN,CLV) VALUES (?,?,'',0)"),
                {kProfile, QString::fromUtf8(name)});
        prompt.clear();
    }
    void TearDown() override { DocumentSeams::ResetDocumentSeams(); }

    MultipleEntryLists lists() const
    {
        return {{QStringLiteral("Lidl")},
                {QStringLiteral("Gotówka")},
                {QStringLiteral("Dochody"), QStringLiteral("Wydatki"), QStringLiteral("Żywność")}};
    }
    static MultipleEntryForm receipt(bool income = false)
    {
        MultipleEntryForm f =
            NewMultipleEntryForm(income, QString(), QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        f.contact = QStringLiteral("Lidl");
        f.account = QStringLiteral("Gotówka");
        return f;
    }
    static void setRow(MultipleEntryForm &f, int n, const QString &name, const QString &category,
                       const char *amount)
    {
        f.rows[n - 1] =
            RowFields{name, category, Money::fromDecimalText(QString::fromLatin1(amount)).value()};
    }
    int documentCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt(); }
    void addKeyword(const QString &keyword, const QString &category)
    {
        run(QStringLiteral(
                "INSERT INTO Keywords (KWN,KCI,KNM) VALUES (?,(SELECT ID FROM Categories WHERE CWN=? AND "
                "CNM=?),?)"),
            {kProfile, kProfile, category, keyword});
    }
};

struct ConfirmCase {
    const char *label;
    std::function<void(MultipleEntryForm &)> fill;
    EntryCheck check;
    int row;
    const char *message; // the start of the message
    // The stored (name, value) pairs, in row order, when the form passes.
    std::vector<std::pair<const char *, const char *>> stored;
};

TEST_F(MultipleEntryTest, ConfirmationAndStoringOverATable)
{
    const QString zyw = QStringLiteral("Żywność");
    const std::vector<ConfirmCase> cases = {
        {"four rows, one without a name, a name repeated",
         [&](MultipleEntryForm &f) {
             setRow(f, 1, QStringLiteral("Chleb"), zyw, "3.5");
             setRow(f, 2, QString(), zyw, "9");
             setRow(f, 3, QStringLiteral("Mleko"), zyw, "2.99");
             setRow(f, 4, QStringLiteral("Chleb"), zyw, "4");
         },
         EntryCheck::Passed,
         0,
         "",
         {{"Chleb", "-3.5000"}, {"Mleko", "-2.9900"}, {"Chleb (kolejna)", "-4.0000"}}},
        {"rows 1 and 3 only",
         [&](MultipleEntryForm &f) {
             setRow(f, 1, QStringLiteral("Chleb"), zyw, "20");
             setRow(f, 3, QStringLiteral("Masło"), zyw, "7.25");
         },
         EntryCheck::Passed,
         0,
         "",
         {{"Chleb", "-20.0000"}, {"Masło", "-7.2500"}}},
        {"a row without a name but with amount and category is skipped",
         [&](MultipleEntryForm &f) {
             setRow(f, 1, QStringLiteral("Chleb"), zyw, "1");
             setRow(f, 5, QString(), zyw, "100");
         },
         EntryCheck::Passed,
         0,
         "",
         {{"Chleb", "-1.0000"}}},
        {"row 4 with amount 0",
         [&](MultipleEntryForm &f) {
             setRow(f, 1, QStringLiteral("Chleb"), zyw, "1");
             setRow(f, 4, QStringLiteral("Woda"), zyw, "0");
         },
         EntryCheck::RowValue,
         4,
         "Należy wprowadzić wartość płatności w wierszu 4.",
         {}},
        {"row 2 with a category not in the list",
         [&](MultipleEntryForm &f) {
             setRow(f, 1, QStringLiteral("Chleb"), zyw, "1");
             setRow(f, 2, QStringLiteral("Woda"), QStringLiteral("Napoje"), "2");
         },
         EntryCheck::RowCategory,
         2,
         "Należy wprowadzić nazwę kategorii w wierszu 2.",
         {}},
        {"both at once: row 2 comes first",
         [&](MultipleEntryForm &f) {
             setRow(f, 1, QStringLiteral("Chleb"), zyw, "1");
             setRow(f, 2, QStringLiteral("Woda"), QStringLiteral("Napoje"), "2");
             setRow(f, 4, QStringLiteral("Sok"), zyw, "0");
         },
         EntryCheck::RowCategory,
         2,
         "Należy wprowadzić nazwę kategorii w wierszu 2.",
         {}},
        {"no row used",
         [&](MultipleEntryForm &f) { setRow(f, 2, QStringLiteral("   "), zyw, "5"); },
         EntryCheck::NoRow,
         0,
         "Należy wprowadzić nazwę przynajmniej jednej płatności.",
         {}},
        {"a bad contact is named before bad rows",
         [&](MultipleEntryForm &f) {
             f.contact = QStringLiteral("Biedronka");
             setRow(f, 1, QStringLiteral("Chleb"), QStringLiteral("Napoje"), "0");
         },
         EntryCheck::Contact,
         0,
         "Należy wprowadzić nazwę kontrahenta dla płatności.",
         {}},
        {"a date that does not exist",
         [&](MultipleEntryForm &f) {
             f.date = QStringLiteral("2008-02-30");
             setRow(f, 1, QStringLiteral("Chleb"), zyw, "1");
         },
         EntryCheck::Date,
         0,
         "Należy wprowadzić prawidłową datę dla płatności.",
         {}},
        {"an account not in the list",
         [&](MultipleEntryForm &f) {
             f.account = QStringLiteral("Skarbonka");
             setRow(f, 1, QStringLiteral("Chleb"), zyw, "1");
         },
         EntryCheck::Account,
         0,
         "Należy wprowadzić istniejące konto finansowe dla płatności.",
         {}},
        {"expense mode: 20 and -20 both expenses",
         [&](MultipleEntryForm &f) {
             setRow(f, 1, QStringLiteral("Plus"), zyw, "20");
             setRow(f, 2, QStringLiteral("Minus"), zyw, "-20");
         },
         EntryCheck::Passed,
         0,
         "",
         {{"Plus", "-20.0000"}, {"Minus", "-20.0000"}}},
        {"income mode: the typed sign is kept",
         [&](MultipleEntryForm &f) {
             f.income = true;
             setRow(f, 1, QStringLiteral("Plus"), QStringLiteral("Dochody"), "20");
             setRow(f, 2, QStringLiteral("Minus"), QStringLiteral("Dochody"), "-20");
         },
         EntryCheck::Passed,
         0,
         "",
         {{"Plus", "20.0000"}, {"Minus", "-20.0000"}}},
    };
    for (const ConfirmCase &c : cases) {
        SCOPED_TRACE(c.label);
        run(QStringLiteral("DELETE FROM Documents"));
        prompt.clear();
        MultipleEntryForm f = receipt();
        c.fill(f);
        const EntryResult r = ConfirmMultipleEntry(f, lists());
        EXPECT_EQ(r.check, c.check);
        EXPECT_EQ(r.row, c.row);
        if (*c.message)
            EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.message))) << r.message.toStdString();
        else
            EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
        EXPECT_TRUE(prompt.empty()); // the confirmation shows nothing itself
        if (!r.ok()) {
            EXPECT_EQ(r.title, QStringLiteral("Nieprawidłowe dane"));
            EXPECT_EQ(documentCount(), 0);
            continue;
        }
        const QList<StoredRow> stored = StoreMultipleEntry(f, kProfile);
        ASSERT_EQ(stored.size(), int(c.stored.size())) << prompt.lastText().toStdString();
        for (int i = 0; i < stored.size(); ++i) {
            QSqlQuery q =
                run(QStringLiteral("SELECT DNM, DVL, DPD, DAI, DPI, DDT, DCM, DPT, DWN FROM Documents "
                                   "WHERE ID=?"),
                    {stored[i].id});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(c.stored[i].first));
            const Money value = Money::fromRaw(q.value(1).toLongLong());
            EXPECT_EQ(value.toDecimalText(), QString::fromLatin1(c.stored[i].second));
            EXPECT_EQ(q.value(2).toLongLong(), q.value(1).toLongLong()); // paid in full
            EXPECT_EQ(q.value(3).toInt(), wallet);
            EXPECT_EQ(q.value(4).toInt(), 0);
            EXPECT_EQ(q.value(5).toString(), QStringLiteral("2024-03-10"));
            EXPECT_EQ(q.value(6).toString(), QString());
            EXPECT_EQ(q.value(7).toString(), QStringLiteral("Płatność gotówką"));
            EXPECT_EQ(q.value(8).toString(), kProfile);
        }
        EXPECT_EQ(documentCount(), int(c.stored.size()));
    }
}

TEST_F(MultipleEntryTest, TextsAreCleanedAndTakeTheListsSpelling)
{
    MultipleEntryForm f = receipt();
    f.contact = QStringLiteral("  lidl# ");
    setRow(f, 1, QStringLiteral(" Chleb?! "), QStringLiteral("żywność"), "2");
    ASSERT_TRUE(ConfirmMultipleEntry(f, lists()).ok());
    EXPECT_EQ(f.contact, QStringLiteral("Lidl"));
    EXPECT_EQ(f.rows[0].name, QStringLiteral("Chleb"));
    EXPECT_EQ(f.entries[0].category, QStringLiteral("Żywność"));
}

TEST_F(MultipleEntryTest, ARefusedRowDoesNotStopTheNextOnes)
{
    MultipleEntryForm f = receipt();
    setRow(f, 1, QStringLiteral("Chleb"), QStringLiteral("Żywność"), "1");
    setRow(f, 2, QStringLiteral("Mleko"), QStringLiteral("Wydatki"), "2");
    ASSERT_TRUE(ConfirmMultipleEntry(f, lists()).ok());
    // Row 1's category goes away before storing: that row is refused with its own message.
    run(QStringLiteral("UPDATE Categories SET CNM='Stare' WHERE CNM='Żywność'"));
    const QList<StoredRow> stored = StoreMultipleEntry(f, kProfile);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].row, 2);
    EXPECT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(documentCount(), 1);
}

TEST_F(MultipleEntryTest, CardMethodTakesTheCardsAccountAndKeepsTheDate)
{
    int charged = 0;
    DocumentSeams::CardCharge() = [&](int, QDate &date, Money) {
        ++charged;
        date = date.addDays(20);
        return Money::fromUnits(3);
    };
    MultipleEntryForm f = receipt();
    f.method = QStringLiteral("Płatność kartą");
    f.account = QStringLiteral("Visa");
    setRow(f, 1, QStringLiteral("Chleb"), QStringLiteral("Żywność"), "12");
    MultipleEntryLists l = lists();
    l.accounts = {QStringLiteral("Visa")};
    ASSERT_TRUE(ConfirmMultipleEntry(f, l).ok());
    EXPECT_EQ(f.accountId, bank);
    EXPECT_EQ(f.paycardId, card);
    const QList<StoredRow> stored = StoreMultipleEntry(f, kProfile);
    ASSERT_EQ(stored.size(), 1);
    QSqlQuery q = run(QStringLiteral("SELECT DAI, DPI, DDT, DPD FROM Documents WHERE ID=?"), {stored[0].id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), bank);
    EXPECT_EQ(q.value(1).toInt(), card);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(Money::fromRaw(q.value(3).toLongLong()).toDecimalText(2), QStringLiteral("-12.00"));
    EXPECT_EQ(charged, 0);
}

TEST_F(MultipleEntryTest, AnAccountTheLookupCannotResolveIsADatabaseProblem)
{
    // A name in the list that is no card of the profile (the list was filled for another method).
    MultipleEntryForm f = receipt();
    f.method = QStringLiteral("Płatność kartą");
    setRow(f, 1, QStringLiteral("Chleb"), QStringLiteral("Żywność"), "1");
    const EntryResult r = ConfirmMultipleEntry(f, lists());
    EXPECT_EQ(r.check, EntryCheck::AccountLookup);
    EXPECT_EQ(r.title, QStringLiteral("Wystąpił problem dostępu do bazy danych"));
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("Wprowadzone oznaczenie konta jest nieprawidłowe.\n\n")));
}

TEST_F(MultipleEntryTest, PresetCategoryAndRowOne)
{
    EXPECT_EQ(PresetCategory(QStringLiteral(" Żywność "), false), QStringLiteral("Żywność"));
    EXPECT_EQ(PresetCategory(QString(), true), QStringLiteral("Dochody"));
    EXPECT_EQ(PresetCategory(QStringLiteral("  "), false), QStringLiteral("Wydatki"));
    MultipleEntryForm f = NewMultipleEntryForm(false, QString(), QDateTime(QDate(2024, 5, 2), QTime(8, 30)));
    EXPECT_EQ(f.date, QStringLiteral("2024-05-02"));
    ApplyPresetCategory(f, lists().categories);
    EXPECT_EQ(f.rows[0].category, QStringLiteral("Wydatki"));
    f = NewMultipleEntryForm(false, QString());
    ApplyPresetCategory(f, {QStringLiteral("Żywność")}); // no "Wydatki" in the profile
    EXPECT_EQ(f.rows[0].category, QString());
    EXPECT_EQ(AccountListCode(QStringLiteral("płatność PRZELEWEM")), 2);
    EXPECT_EQ(AccountListCode(QStringLiteral("Płatność kartą")), 3);
    EXPECT_EQ(AccountListCode(QString()), 1);
}

TEST_F(MultipleEntryTest, KeywordsProposeACategoryReplacingTheTypedOne)
{
    addKeyword(QStringLiteral("pieczywo chleb"), QStringLiteral("Żywność"));
    QString category = QStringLiteral("Wydatki");
    EXPECT_TRUE(ProcessPaymentTitle(kProfile, QStringLiteral("Chleb razowy"), category));
    EXPECT_EQ(category, QStringLiteral("Żywność"));
    // Nothing proposed: the typed category stays.
    category = QStringLiteral("Wydatki");
    EXPECT_FALSE(ProcessPaymentTitle(kProfile, QStringLiteral("Gwoździe"), category));
    EXPECT_EQ(category, QStringLiteral("Wydatki"));
    EXPECT_FALSE(ProcessPaymentTitle(kProfile, QStringLiteral("   "), category));
    EXPECT_EQ(category, QStringLiteral("Wydatki"));
    // Another profile's keywords propose nothing here.
    EXPECT_FALSE(ProcessPaymentTitle(QStringLiteral("Inny"), QStringLiteral("Chleb"), category));
}

TEST_F(MultipleEntryTest, InheritanceOnlyIntoBlankFields)
{
    QString category;
    EXPECT_TRUE(InheritCategory(3, QStringLiteral("Żywność"), category));
    EXPECT_EQ(category, QStringLiteral("Żywność"));
    category = QStringLiteral("Wydatki");
    EXPECT_FALSE(InheritCategory(3, QStringLiteral("Żywność"), category));
    EXPECT_EQ(category, QStringLiteral("Wydatki"));
    category = QStringLiteral("  ");
    EXPECT_TRUE(InheritCategory(2, QStringLiteral("Dochody"), category));
    EXPECT_EQ(category, QStringLiteral("Dochody"));
    category.clear();
    EXPECT_FALSE(InheritCategory(1, QStringLiteral("Dochody"), category)); // row 1 has no row above
    EXPECT_EQ(category, QString());
}

} // namespace
