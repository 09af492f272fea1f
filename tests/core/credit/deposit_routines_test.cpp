// Deposits on a small database: the plan, the save with its two documents, the day-by-day
// recomputation over the rate history, the delete, each in one transaction.
#include "core/credit/deposit_routines.h"

#include "common/date_routines.h"
#include "datastore/app_context.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <gtest/gtest.h>

using namespace Credit;

namespace
{

Money M(const char *text)
{
    return *Money::fromDecimalText(QString::fromLatin1(text));
}

QDate D(const char *text)
{
    return SQLToDate(QString::fromLatin1(text));
}

} // namespace

TEST(DepositPlan, EndDateAndInflow)
{
    struct Case {
        const char *principal;
        double rate;
        int months;
        const char *start;
        const char *end;
        const char *inflow;
    } cases[] = {
        {"10000", 6, 12, "2008-01-15", "2009-01-15", "10600.0000"},
        {"10000", 5, 1, "2008-01-31", "2008-02-29", "10041.6667"}, // leap February, the 31st
        {"10000", 5, 1, "2009-01-31", "2009-02-28", "10041.6667"},
        {"10000", 5, 120, "2008-03-31", "2018-03-31", "15000.0000"},
        {"10000", 3.85, 3, "2008-01-15", "2008-04-15", "10096.2500"},
        {"0.01", 1, 6, "2008-01-15", "2008-07-15", "0.0100"}, // 0.01005 halves to even
    };
    for (const Case &c : cases) {
        const DepositPlan p = PlanDeposit(M(c.principal), c.rate, c.months, D(c.start));
        EXPECT_EQ(DateToSQL(p.end), QString::fromLatin1(c.end)) << c.start << " " << c.months;
        EXPECT_EQ(p.inflow.toDecimalText(4), QString::fromLatin1(c.inflow)) << c.principal << " " << c.months;
    }
}

TEST(DepositInterest, DayByDay)
{
    const QDate start = D("2008-01-15"), end = D("2009-01-15");
    struct Case {
        const char *what;
        QList<DepositRate> rates;
        const char *interest;
    } cases[] = {
        {"one rate over a 366-day year", {{1, start, 0.06}}, "601.6438"},
        {"a change on 2008-07-15", {{1, start, 0.06}, {2, D("2008-07-15"), 0.04}}, "500.8219"},
        {"a row before the start adds nothing before it", {{1, D("2007-01-01"), 0.06}}, "601.6438"},
        {"a row after the end gives no negative period",
         {{1, start, 0.06}, {2, D("2010-01-15"), 0.10}},
         "601.6438"},
        {"no rows", {}, "0.0000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DepositInterest(M("10000"), c.rates, start, end).toDecimalText(4),
                  QString::fromLatin1(c.interest))
            << c.what;
}

class DepositDb : public ::testing::Test, protected TestSql
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        db = App().db();
        profile = App().profile;
        bank = lastId(run("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF) VALUES (1, ?, 'Rachunek', '', 0)",
                          {profile}));
        lastId(
            run("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF) VALUES (1, ?, 'Euro', 'EUR', 0)", {profile}));
        run("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, 'Lokaty', '', 0)", {profile});
        run("INSERT INTO Contacts (CWN, CSN) VALUES (?, 'Bank')", {profile});
        run("INSERT INTO CurrencyRates (CWN, CNM, CBV, CSV) VALUES (?, 'EUR', 43012, 41567)", {profile});
    }

    DepositForm form(const char *name = "Roczna", const char *account = "Rachunek")
    {
        DepositForm f;
        EXPECT_TRUE(f.loadLists(db, profile).ok());
        f.name = QString::fromUtf8(name);
        f.contact = QStringLiteral("Bank");
        f.category = QStringLiteral("Lokaty");
        f.account = QString::fromUtf8(account);
        f.principal = M("10000");
        f.rate = 6;
        f.months = 12;
        f.startDate = QStringLiteral("2008-01-15");
        for (int step = 2; step <= 4; ++step)
            EXPECT_TRUE(f.leaveStep(step).ok()) << step;
        return f;
    }

    DepositSaved save(const DepositForm &f)
    {
        DepositSaved s;
        const CreditResult r = SaveDeposit(db, profile, f, &s);
        EXPECT_TRUE(r.ok()) << r.message.toStdString() << r.details.toStdString();
        return s;
    }

    QString inflow(qint64 id)
    {
        return Money::fromRaw(
                   scalar("SELECT DVL FROM Documents WHERE DNB = ? AND DVL > 0", {DepositMarker(id)})
                       .toLongLong())
            .toDecimalText(4);
    }

    int rows(const char *table, const char *where, qint64 id)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                          .arg(QLatin1String(table), QLatin1String(where)),
                      {where == QLatin1String("DNB") ? QVariant(DepositMarker(id)) : QVariant(id)})
            .toInt();
    }

    TempHome home;
    QSqlDatabase db;
    QString profile;
    int bank = 0;
};

TEST_F(DepositDb, SaveWritesTheRowTheFirstRateAndBothDocuments)
{
    const DepositSaved s = save(form());
    ASSERT_GT(s.id, 0);
    EXPECT_EQ(scalar("SELECT DED FROM Deposits WHERE ID = ?", {s.id}).toString(),
              QStringLiteral("2009-01-15"));
    const QList<DepositRate> rates = LoadDepositRates(db, profile, s.id, nullptr);
    ASSERT_EQ(rates.size(), 1);
    EXPECT_EQ(DepositRateText(rates[0].rate), QStringLiteral("6.00%"));
    QSqlQuery q = run("SELECT DNM, DDT, DVL, DPD, DCF, DNB, DPT FROM Documents WHERE DNB = ? ORDER BY ID",
                      {DepositMarker(s.id)});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Lokata Roczna"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2008-01-15"));
    EXPECT_EQ(q.value(2).toLongLong(), M("-10000").raw());
    EXPECT_EQ(q.value(3).toLongLong(), M("-10000").raw());
    EXPECT_EQ(q.value(4).toDouble(), 0.0);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Zysk lokaty Roczna"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2009-01-15"));
    EXPECT_EQ(q.value(2).toLongLong(), M("10600").raw());
    EXPECT_EQ(q.value(3).toLongLong(), 0);
    EXPECT_EQ(q.value(6).toString(), kCashPayment);
}

TEST_F(DepositDb, TwoDecimalsAndTheFactorOfEachSign)
{
    DepositForm f = form("Euro", "Euro");
    f.rate = 3.85;
    f.months = 4;
    ASSERT_TRUE(f.leaveStep(4).ok());
    // 10000 × (1 + 0.0385 / 12 × 4) = 10128.3333: stored with two decimals.
    const DepositSaved s = save(f);
    EXPECT_EQ(inflow(s.id), QStringLiteral("10128.3300"));
    EXPECT_DOUBLE_EQ(scalar("SELECT DCF FROM Documents WHERE ID = ?", {s.payment}).toDouble(), 4.30);
    EXPECT_DOUBLE_EQ(scalar("SELECT DCF FROM Documents WHERE ID = ?", {s.inflow}).toDouble(), 4.16);
}

TEST_F(DepositDb, RecomputationAndRateChanges)
{
    const DepositSaved s = save(form());
    Money value;
    ASSERT_TRUE(RecomputeDeposit(db, profile, s.id, &value).ok());
    EXPECT_EQ(value.toDecimalText(4), QStringLiteral("10601.6438"));
    EXPECT_EQ(inflow(s.id), QStringLiteral("10601.6438"));
    EXPECT_EQ(scalar("SELECT DPD FROM Documents WHERE ID = ?", {s.inflow}).toLongLong(), 0);

    ASSERT_TRUE(AddDepositRate(db, profile, s.id, "2008-07-15", "4", &value).ok());
    EXPECT_EQ(inflow(s.id), QStringLiteral("10500.8219"));
    // On an existing date: that row is overwritten (two periods, each rounded: 299.1781 + 302.4658).
    ASSERT_TRUE(AddDepositRate(db, profile, s.id, "2008-07-15", "6", &value).ok());
    EXPECT_EQ(LoadDepositRates(db, profile, s.id, nullptr).size(), 2);
    EXPECT_EQ(inflow(s.id), QStringLiteral("10601.6439"));
    ASSERT_TRUE(ChangeDepositRate(db, profile, s.id, 2, "2008-07-15", "4,0", &value).ok());
    EXPECT_EQ(inflow(s.id), QStringLiteral("10500.8219"));

    struct Bad {
        const char *what;
        CreditResult result;
        const char *message;
    } bad[] = {
        {"before the start", AddDepositRate(db, profile, s.id, "2008-01-14", "4"),
         "Nieprawidłowa data zmiany oprocentowania."},
        {"after the end", AddDepositRate(db, profile, s.id, "2009-01-16", "4"),
         "Nieprawidłowa data zmiany oprocentowania."},
        {"unreadable date", AddDepositRate(db, profile, s.id, "2008-13-01", "4"),
         "Nieprawidłowa data zmiany oprocentowania."},
        {"zero rate", AddDepositRate(db, profile, s.id, "2008-03-01", "0"),
         "Nieprawidłowa wartość zmiany oprocentowania."},
        {"first row to another date", ChangeDepositRate(db, profile, s.id, 1, "2008-02-01", "5"),
         "Nieprawidłowa data zmiany oprocentowania."},
        {"onto another row's date", ChangeDepositRate(db, profile, s.id, 2, "2008-01-15", "5"),
         "Nieprawidłowa data zmiany oprocentowania."},
        {"the first row", DeleteDepositRate(db, profile, s.id, 1),
         "Usunięcie początkowego oprocentowania jest niemożliwe."},
    };
    for (const Bad &b : bad) {
        EXPECT_FALSE(b.result.ok()) << b.what;
        EXPECT_EQ(b.result.message, QString::fromUtf8(b.message)) << b.what;
    }
    EXPECT_EQ(LoadDepositRates(db, profile, s.id, nullptr).size(), 2);
    EXPECT_EQ(inflow(s.id), QStringLiteral("10500.8219"));

    // The first row keeps its date, only its rate changes.
    ASSERT_TRUE(ChangeDepositRate(db, profile, s.id, 1, "2008-01-15", "8", &value).ok());
    ASSERT_TRUE(DeleteDepositRate(db, profile, s.id, 2, &value).ok());
    EXPECT_EQ(inflow(s.id), QStringLiteral("10802.1918"));
}

TEST_F(DepositDb, StoredRowsOutsideTheTermAreClamped)
{
    const DepositSaved s = save(form());
    run("INSERT INTO DepositRates (DRI, DRD, DRV) VALUES (?, '2007-06-01', 0.10)", {s.id});
    run("INSERT INTO DepositRates (DRI, DRD, DRV) VALUES (?, '2010-01-01', 0.10)", {s.id});
    ASSERT_TRUE(RecomputeDeposit(db, profile, s.id).ok());
    EXPECT_EQ(inflow(s.id), QStringLiteral("10601.6438"));
}

TEST_F(DepositDb, TwoDepositsOfOneNameKeepTheirOwnRows)
{
    const DepositSaved a = save(form());
    DepositForm f = form();
    f.rate = 4;
    ASSERT_TRUE(f.leaveStep(4).ok());
    const DepositSaved b = save(f);
    ASSERT_NE(a.id, b.id);
    EXPECT_EQ(DepositRateText(LoadDepositRates(db, profile, a.id, nullptr).value(0).rate),
              QStringLiteral("6.00%"));
    EXPECT_EQ(DepositRateText(LoadDepositRates(db, profile, b.id, nullptr).value(0).rate),
              QStringLiteral("4.00%"));
    EXPECT_EQ(rows("Documents", "DNB", a.id), 2);
    EXPECT_EQ(rows("Documents", "DNB", b.id), 2);
    EXPECT_EQ(rows("DepositRates", "DRI", -1), 0);
    ASSERT_TRUE(DeleteDeposit(db, profile, a.id).ok());
    EXPECT_EQ(rows("Documents", "DNB", a.id), 0);
    EXPECT_EQ(rows("DepositRates", "DRI", a.id), 0);
    EXPECT_EQ(rows("Documents", "DNB", b.id), 2);
    EXPECT_EQ(LoadDeposits(db, profile, DepositOrder::Name, nullptr).size(), 1);
}

TEST_F(DepositDb, AFailedLastStepOfTheDeleteLeavesEverything)
{
    const DepositSaved s = save(form());
    createRefusal(db, QStringLiteral("refuse"), QStringLiteral("BEFORE DELETE"), QStringLiteral("Documents"),
                  {}, QStringLiteral("refused"));
    const CreditResult r = DeleteDeposit(db, profile, s.id);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Deposits WHERE ID = ?", {s.id}).toInt(), 1);
    EXPECT_EQ(rows("DepositRates", "DRI", s.id), 1);
    EXPECT_EQ(rows("Documents", "DNB", s.id), 2);
}

TEST_F(DepositDb, MissingChoiceSavesNothing)
{
    DepositForm f = form();
    run("DELETE FROM Contacts WHERE CSN = 'Bank'");
    const CreditResult r = SaveDeposit(db, profile, f);
    EXPECT_EQ(r.code, CreditCode::Invalid);
    EXPECT_EQ(r.message,
              QStringLiteral("Jedno lub więcej pól oznaczonych symbolem gwiazdki nie zostało poprawnie "
                             "wypełnionych."));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Deposits").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Documents").toInt(), 0);
}

TEST_F(DepositDb, BadTermsKeepTheStep)
{
    DepositForm f = form();
    for (int months : {0, 121}) {
        f.months = months;
        EXPECT_FALSE(f.leaveStep(4).ok()) << months;
    }
    f.months = 12;
    f.startDate = QStringLiteral("2008-02-30");
    EXPECT_FALSE(f.leaveStep(4).ok());
    f.principal = Money();
    EXPECT_FALSE(f.leaveStep(3).ok());
}

TEST_F(DepositDb, ListOrdersAndItems)
{
    DepositForm f = form("Zima");
    f.principal = M("500");
    save(f);
    f = form("Anna");
    f.startDate = QStringLiteral("2009-01-01");
    ASSERT_TRUE(f.leaveStep(4).ok());
    save(f);
    auto names = [&](DepositOrder o) {
        QStringList out;
        for (const DepositRecord &r : LoadDeposits(db, profile, o, nullptr))
            out << r.name;
        return out;
    };
    EXPECT_EQ(names(DepositOrder::Name), QStringList({"Anna", "Zima"}));
    EXPECT_EQ(names(DepositOrder::Date), QStringList({"Zima", "Anna"}));
    EXPECT_EQ(names(DepositOrder::Value), QStringList({"Zima", "Anna"}));
    EXPECT_TRUE(
        DepositItems({}).value(0).startsWith(QStringLiteral("<:-1:>Kartoteka nie zawiera żadnych lokat")));
    EXPECT_EQ(DepositListHeader(DepositOrder::Value), QStringLiteral("Lokaty sortowane według wartości"));
    // A deposit whose account is gone is not listed.
    run("DELETE FROM Accounts WHERE ID = ?", {bank});
    EXPECT_TRUE(LoadDeposits(db, profile, DepositOrder::Name, nullptr).isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Deposits").toInt(), 2);
}

TEST_F(DepositDb, OrderInTheSettingsFile)
{
    EXPECT_EQ(ReadDepositOrder(), DepositOrder::Name);
    ASSERT_TRUE(WriteDepositOrder(DepositOrder::Value));
    EXPECT_EQ(ReadDepositOrder(), DepositOrder::Value);
    ASSERT_TRUE(WriteDepositOrder(DepositOrder::Date));
    EXPECT_EQ(ReadDepositOrder(), DepositOrder::Date);
}
