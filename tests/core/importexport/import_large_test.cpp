// A statement of 100 000 generated rows: posted once, imported again without a change, and a bad
// row or a failing write posting nothing; the monthly totals always equal a full recount.
#include "import_test_fixture.h"

#include "support/month_totals.h"

using namespace ImportPosting;

namespace
{

constexpr int kRows = 100000;

class LargeImportTest : public ImportTest
{
protected:
    static PaymentsTable generated(int firstId = 1)
    {
        PaymentsTable t;
        t.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            PaymentRow r;
            r.ID = firstId + i;
            r.Date = QDate(2023, 1, 1).addDays(i % 730);
            r.Name = QStringLiteral("Płatność %1").arg(i % 5000);
            r.Contact = QStringLiteral("Kontrahent %1").arg(i % 700);
            r.Category = i % 3 ? QStringLiteral("Wydatki") : QStringLiteral("Kategoria %1").arg(i % 40);
            r.Value = Money::fromRaw((i % 2 ? -1 : 1) * qint64(100 + (i * 7919) % 5000000));
            t.append(r);
        }
        t.open();
        return t;
    }
    QString kept() { return KeptMonthTotals(App().db()); }
    QString recount() { return RecountedMonthTotals(App().db()); }
};

TEST_F(LargeImportTest, PostedOnceImportedAgainWithoutAChange)
{
    const PaymentsTable t = generated();
    PostingOptions quiet;
    quiet.showCount = false;
    const PostingResult first = PostPayments(t, account, quiet);
    ASSERT_TRUE(first.completed);
    EXPECT_EQ(first.posted, kRows);
    EXPECT_EQ(first.skippedStored, 0);
    EXPECT_EQ(count(QStringLiteral("Documents")), kRows);
    EXPECT_EQ(count(QStringLiteral("Contacts")), 700);
    EXPECT_EQ(kept(), recount());
    EXPECT_FALSE(kept().isEmpty());
    const QString totals = kept();
    const qint64 sum = scalar(QStringLiteral("SELECT SUM(DVL) FROM Documents")).toLongLong();

    const PostingResult again = PostPayments(t, account);
    ASSERT_TRUE(again.completed);
    EXPECT_EQ(again.posted, 0);
    EXPECT_EQ(again.skippedStored, kRows);
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Zaimportowano 0 transakcji, pominięto 100000 już zapisanych."));
    EXPECT_EQ(count(QStringLiteral("Documents")), kRows);
    EXPECT_EQ(count(QStringLiteral("Contacts")), 700);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(DVL) FROM Documents")).toLongLong(), sum);
    EXPECT_EQ(kept(), totals);

    // Deleting some of them keeps the totals true as well.
    run(QStringLiteral("DELETE FROM Documents WHERE ID % 7 = 0"));
    EXPECT_EQ(kept(), recount());
}

TEST_F(LargeImportTest, ABadRowOrAFailingWritePostsNothing)
{
    PaymentsTable t = generated();
    t.row(1).Date = QDate(); // row 2: an unreadable date
    const PostingResult bad = PostPayments(t, account);
    EXPECT_TRUE(bad.stoppedAtInvalidDate);
    EXPECT_EQ(bad.posted, 0);
    EXPECT_EQ(count(QStringLiteral("Documents")), 0);
    EXPECT_EQ(count(QStringLiteral("Contacts")), 0);

    // The engine refuses one row near the end: nothing stays, not the contacts and categories either.
    t.row(1).Date = QDate(2023, 1, 2);
    t.row(kRows - 10).Name = QStringLiteral("odmowa");
    t.row(kRows - 20).Name = QStringLiteral("odmowa");
    // A second "odmowa" is refused, whatever its day.
    ASSERT_TRUE(
        QSqlQuery(App().db())
            .exec(QStringLiteral("CREATE UNIQUE INDEX odmowa ON Documents (DNM) WHERE DNM = 'odmowa'")));
    prompt.clear();
    const PostingResult failed = PostPayments(t, account);
    EXPECT_TRUE(failed.failed);
    EXPECT_FALSE(failed.completed);
    EXPECT_EQ(failed.posted, 0);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(count(QStringLiteral("Documents")), 0);
    EXPECT_EQ(count(QStringLiteral("Contacts")), 0);
    EXPECT_EQ(count(QStringLiteral("Categories"), QStringLiteral("CNM LIKE 'Kategoria %'")), 0);
    EXPECT_EQ(kept(), QString());
}

} // namespace
