// Loans and credits on a small database: schedules, the two loan documents, a credit's save,
// repayment changes and deletes, each in one transaction.
#include "core/credit/credit_routines.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "datastore/app_context.h"
#include "datastore/ledger/document_store.h"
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

QStringList amounts(const SchedulePlan &plan)
{
    QStringList out;
    for (const ScheduleEntry &e : plan.entries)
        out << e.amount.toDecimalText(4);
    return out;
}

} // namespace

// ---- Schedules ----------------------------------------------------------------------------------

struct PlanCase {
    const char *what;
    const char *amount;
    double rate;
    int months;
    int every;
    RepaymentKind kind;
    QStringList expected; // every amount, or only the first one when `count` is set
    int count;
    const char *total;
};

TEST(CreditSchedule, TheDescribedCases)
{
    const QDate start = D("2008-01-15");
    const PlanCase cases[] = {
        {"decreasing monthly",
         "12000",
         12,
         12,
         1,
         RepaymentKind::Decreasing,
         {"1120.0000", "1110.0000", "1100.0000", "1090.0000", "1080.0000", "1070.0000", "1060.0000",
          "1050.0000", "1040.0000", "1030.0000", "1020.0000", "1010.0000"},
         12,
         "12780.0000"},
        {"equal monthly", "12000", 12, 12, 1, RepaymentKind::Equal, {"1066.1855"}, 12, "12794.2260"},
        {"equal quarterly", "12000", 12, 12, 3, RepaymentKind::Equal, {"3228.3245"}, 4, "12913.2980"},
        {"decreasing quarterly",
         "12000",
         12,
         12,
         3,
         RepaymentKind::Decreasing,
         {"3360.0000", "3270.0000", "3180.0000", "3090.0000"},
         4,
         "12900.0000"},
        {"single quarterly", "10000", 6, 12, 3, RepaymentKind::Single, {"10613.6355"}, 1, "10613.6355"},
        {"equal at 0 %", "1000", 0, 12, 1, RepaymentKind::Equal, {"83.3333"}, 12, "999.9996"},
        {"decreasing at 0 %",
         "1200",
         0,
         12,
         6,
         RepaymentKind::Decreasing,
         {"600.0000", "600.0000"},
         2,
         "1200.0000"},
        {"single at 0 %", "500", 0, 12, 12, RepaymentKind::Single, {"500.0000"}, 1, "500.0000"},
    };
    for (const PlanCase &c : cases) {
        const SchedulePlan plan = ComputeSchedule(M(c.amount), c.rate, c.months, c.every, c.kind, start);
        ASSERT_EQ(plan.entries.size(), c.count) << c.what;
        const QStringList got = amounts(plan);
        if (c.expected.size() == c.count)
            EXPECT_EQ(got, c.expected) << c.what;
        else
            for (const QString &a : got)
                EXPECT_EQ(a, c.expected.first()) << c.what;
        EXPECT_EQ(plan.total.toDecimalText(4), QString::fromLatin1(c.total)) << c.what;
        EXPECT_EQ(plan.entries.last().date, AddMonths(c.months, start)) << c.what;
    }
}

TEST(CreditSchedule, DatesFollowThePreviousDueDateAndTheEndIsThirtyDaysAMonth)
{
    const SchedulePlan plan = ComputeSchedule(M("1200"), 5, 12, 1, RepaymentKind::Equal, D("2008-01-31"));
    ASSERT_EQ(plan.entries.size(), 12);
    EXPECT_EQ(plan.entries[0].date, D("2008-02-29"));
    EXPECT_EQ(plan.entries[1].date, D("2008-03-29"));
    EXPECT_EQ(plan.entries[2].date, D("2008-04-29"));
    EXPECT_EQ(plan.entries[11].number, 12);

    EXPECT_EQ(LeasingEndDate(D("2008-01-15"), 12), D("2009-01-09"));
    EXPECT_EQ(ComputeSchedule(M("1200"), 5, 12, 1, RepaymentKind::Equal, D("2008-01-15")).entries.last().date,
              D("2009-01-15"));
    // A length that is no multiple of the interval gives no schedule.
    EXPECT_TRUE(
        ComputeSchedule(M("1200"), 5, 10, 3, RepaymentKind::Equal, D("2008-01-15")).entries.isEmpty());
    EXPECT_EQ(IntervalMonths(QStringLiteral("półrocze")), 6);
    EXPECT_EQ(IntervalMonths(QStringLiteral("tydzień")), 0);
}

TEST(LoanDates, PresetFromTheBudgetMonthAndToday)
{
    EXPECT_EQ(LoanStartDate(D("2008-03-01"), D("2008-03-10")), D("2008-03-10"));
    EXPECT_EQ(LoanStartDate(D("2008-02-01"), D("2008-03-31")), D("2008-02-01"));
    EXPECT_EQ(LoanStartDate(D("2008-05-01"), D("2008-03-17")), D("2008-05-17"));
    EXPECT_EQ(LoanReturnDate(D("2008-01-31")), D("2008-02-29"));
    EXPECT_EQ(LoanReturnDate(D("2008-03-10")), D("2008-04-10"));
}

// ---- On a database ------------------------------------------------------------------------------

class CreditDb : public ::testing::Test, protected TestSql
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        db = App().db();
        profile = App().profile;
        cash = account("Portfel", 6, "", true);
        bank = account("Rachunek", 1, "", false);
        euro = account("Euro", 1, "EUR", false);
        run("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, 'Dochody', '', 0)", {profile});
        run("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, 'Wydatki', '', 0)", {profile});
        run("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, 'Kredyty', 'Wydatki', 1)", {profile});
        run("INSERT INTO Contacts (CWN, CSN) VALUES (?, 'Bank')", {profile});
        run("INSERT INTO CurrencyRates (CWN, CNM, CBV, CSV) VALUES (?, 'EUR', 43000, 41500)", {profile});
    }

    int account(const char *name, int kind, const char *currency, bool isDefault)
    {
        QSqlQuery q =
            run("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF) VALUES (?, ?, ?, ?, ?)",
                {kind, profile, QString::fromUtf8(name), QString::fromLatin1(currency), isDefault ? 1 : 0});
        return lastId(q);
    }

    int count(const QString &where, const QVariantList &values = {})
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ") + where, values).toInt();
    }

    LoanForm loan(const char *value, const char *account = "Portfel", const QString &method = kCashPayment)
    {
        LoanForm f;
        f.name = QStringLiteral("Dla brata");
        f.contact = QStringLiteral("Jan Nowak");
        f.method = method;
        EXPECT_TRUE(f.loadLists(db, profile).ok());
        f.account = QString::fromUtf8(account);
        f.setValue(M(value));
        f.startDate = QStringLiteral("2008-03-10");
        f.finishDate = DateToSQL(LoanReturnDate(D("2008-03-10")));
        return f;
    }

    LeasingForm credit(const char *name, RepaymentKind kind = RepaymentKind::Equal,
                       const char *accountName = "Rachunek")
    {
        LeasingForm f;
        EXPECT_TRUE(f.loadLists(db, profile).ok());
        f.name = QString::fromUtf8(name);
        f.lender = QStringLiteral("Bank");
        f.category = QStringLiteral("Kredyty");
        f.account = QString::fromUtf8(accountName);
        f.amount = M("12000");
        f.rate = 12;
        f.months = 12;
        f.startDate = QStringLiteral("2008-01-15");
        f.interval = QStringLiteral("miesiąc");
        f.single = kind == RepaymentKind::Single;
        f.equal = kind == RepaymentKind::Equal;
        return f;
    }

    TempHome home;
    QSqlDatabase db;
    QString profile;
    int cash = 0, bank = 0, euro = 0;
};

TEST_F(CreditDb, LoanBothDirectionsWithTheFactorOfEachSign)
{
    struct Case {
        const char *what;
        const char *value;
        const char *account;
        QString method;
        qint64 loanValue;
        double loanFactor;
        double backFactor;
    } cases[] = {
        {"borrowing in cash", "1000", "Portfel", kCashPayment, 10000000, 0, 0},
        {"lending in cash", "-500", "Portfel", kCashPayment, -5000000, 0, 0},
        // Each document takes the factor of its own sign: income the sell one, expense the buy one.
        {"borrowing in euro", "100", "Euro", kTransferPayment, 1000000, 4.15, 4.3},
        {"lending in euro", "-100", "Euro", kTransferPayment, -1000000, 4.3, 4.15},
    };
    for (const Case &c : cases) {
        LoanForm f = loan(c.value, c.account, c.method);
        ASSERT_TRUE(f.confirm(db, profile).ok()) << c.what;
        LoanDocuments written;
        ASSERT_TRUE(SaveLoan(db, profile, f, &written).ok()) << c.what;
        QSqlQuery q = run("SELECT D.DNM, D.DDT, D.DVL, D.DPD, D.DCF, C.CNM, D.DPT FROM Documents D "
                          "JOIN Categories C ON C.ID = D.DCT WHERE D.ID IN (?, ?) ORDER BY D.ID",
                          {written.loanId, written.repaymentId});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Zaciągnięcie pożyczki Dla brata")) << c.what;
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("2008-03-10"));
        EXPECT_EQ(q.value(2).toLongLong(), c.loanValue) << c.what;
        EXPECT_EQ(q.value(3).toLongLong(), c.loanValue) << c.what;
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), c.loanFactor) << c.what;
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("Dochody"));
        EXPECT_EQ(q.value(6).toString(), c.method);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Spłata pożyczki Dla brata"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("2008-04-10"));
        EXPECT_EQ(q.value(2).toLongLong(), -c.loanValue) << c.what;
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), c.backFactor) << c.what;
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("Wydatki"));
    }
    // The new contact was created once, with its name only.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Contacts WHERE CWN = ? AND CSN = 'Jan Nowak'", {profile}).toInt(),
              1);
}

TEST_F(CreditDb, LoanKeepsFourDecimalsAndThePaidPart)
{
    LoanForm f = loan("1000.1234");
    f.paid = M("250.5");
    ASSERT_TRUE(f.confirm(db, profile).ok());
    LoanDocuments w;
    ASSERT_TRUE(SaveLoan(db, profile, f, &w).ok());
    EXPECT_EQ(scalar("SELECT DVL FROM Documents WHERE ID = ?", {w.loanId}).toLongLong(), 10001234);
    EXPECT_EQ(scalar("SELECT DPD FROM Documents WHERE ID = ?", {w.repaymentId}).toLongLong(), -2505000);
}

TEST_F(CreditDb, LoanChecksInOrderAndStoresNothing)
{
    {
        LoanForm f = loan("0");
        EXPECT_EQ(f.confirm(db, profile).title, QStringLiteral("Nieprawidłowe dane"));
        EXPECT_TRUE(f.marks().value);
    }
    {
        // A bank account is not in the cash form's list.
        LoanForm f = loan("100", "Rachunek");
        EXPECT_TRUE(f.marks().account);
        EXPECT_EQ(f.confirm(db, profile).title, QStringLiteral("Nieprawidłowe dane"));
    }
    {
        // The transfer form picks its first account when the text is none of its list.
        LoanForm f = loan("100");
        f.account = QStringLiteral("Portfel");
        ASSERT_TRUE(f.setMethod(db, profile, kTransferPayment).ok());
        EXPECT_EQ(f.account, QStringLiteral("Euro"));
    }
    {
        LoanForm f = loan("100");
        f.finishDate = QStringLiteral("2008-02-30");
        EXPECT_TRUE(f.marks().finishDate);
        EXPECT_FALSE(f.confirm(db, profile).ok());
    }
    {
        // An account that vanished after the list was read.
        LoanForm f = loan("100");
        run("UPDATE Accounts SET AWN = 'Inny' WHERE ID = ?", {cash});
        const CreditResult r = f.confirm(db, profile);
        EXPECT_EQ(r.title, QStringLiteral("Wystąpił problem dostępu do bazy danych"));
        run("UPDATE Accounts SET AWN = ? WHERE ID = ?", {profile, cash});
    }
    EXPECT_EQ(count("1=1"), 0);
    // Direction: the sign of the amount and of the paid part follows it.
    LoanForm f = loan("300");
    f.setBorrowing(false);
    EXPECT_EQ(f.value, M("-300"));
    EXPECT_EQ(f.paid, M("-300"));
    f.setValue(M("20"));
    EXPECT_TRUE(f.borrowing);
}

TEST_F(CreditDb, NoDefaultAccount)
{
    run("UPDATE Accounts SET ADF = 0");
    CreditResult r;
    EXPECT_FALSE(LoanForm::defaultAccount(db, profile, nullptr, &r));
    EXPECT_EQ(r.title, QStringLiteral("Nieprawidłowe konto"));
}

TEST_F(CreditDb, AFailedRepaymentLeavesNoLoanAndNoContact)
{
    createRefusal(db, QStringLiteral("failSecond"), QStringLiteral("BEFORE INSERT"),
                  QStringLiteral("Documents"), QStringLiteral("NEW.DNM LIKE 'Spłata%'"),
                  QStringLiteral("forced"));
    LoanForm f = loan("1000");
    ASSERT_TRUE(f.confirm(db, profile).ok());
    const CreditResult r = SaveLoan(db, profile, f);
    EXPECT_EQ(r.code, CreditCode::Failed);
    EXPECT_EQ(r.title, QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(count("1=1"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Contacts WHERE CSN = 'Jan Nowak'").toInt(), 0);
}

TEST_F(CreditDb, CreditSaveWritesTwoDecimalsAndTheFactorOfEachSign)
{
    LeasingForm f = credit("Auto", RepaymentKind::Equal, "Euro");
    f.comment = QStringLiteral("na samochód");
    ASSERT_TRUE(f.leaveStep(2).ok());
    ASSERT_TRUE(f.leaveStep(5).ok());
    LeasingSaved saved;
    ASSERT_TRUE(SaveLeasing(db, profile, f, &saved).ok());
    ASSERT_EQ(saved.documents.size(), 13);
    QSqlQuery q =
        run("SELECT DNM, DNB, DDT, DVL, DPD, DCF, DPT FROM Documents WHERE DWN = ? ORDER BY ID", {profile});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Kredyt Auto"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("LEASE Auto"));
    EXPECT_EQ(q.value(3).toLongLong(), 120000000);
    EXPECT_EQ(q.value(4).toLongLong(), 120000000);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 4.15); // an income: the sell factor
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Spłata kredytu Auto"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2008-02-15"));
    EXPECT_EQ(q.value(3).toLongLong(), -10661900); // 1066.1855 written as 1066.19
    EXPECT_EQ(q.value(4).toLongLong(), 0);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 4.3); // an expense: the buy factor
    EXPECT_EQ(q.value(6).toString(), kCashPayment);
    QSqlQuery l = run("SELECT LNM, LAI, LSD, LED, LCM FROM Leasings WHERE ID = ?", {saved.id});
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toString(), QStringLiteral("Auto"));
    EXPECT_EQ(l.value(1).toInt(), euro);
    EXPECT_EQ(l.value(2).toString(), QStringLiteral("2008-01-15"));
    EXPECT_EQ(l.value(3).toString(), QStringLiteral("2009-01-09"));
    EXPECT_EQ(l.value(4).toString(), QStringLiteral("na samochód"));

    // Without a rate row both factors are 1.
    LeasingForm pln = credit("Dom", RepaymentKind::Decreasing);
    ASSERT_TRUE(pln.leaveStep(5).ok());
    ASSERT_TRUE(SaveLeasing(db, profile, pln).ok());
    EXPECT_EQ(count("DNB = 'LEASE Dom' AND DCF = 1.0"), 13);
}

TEST_F(CreditDb, CreditChecksKeepTheWizardOnItsStep)
{
    LeasingForm f = credit("Auto");
    f.months = 10;
    f.interval = QStringLiteral("kwartał");
    EXPECT_EQ(f.leaveStep(5).message,
              QStringLiteral("Częstotliwość spłat kredytu powinna być wielokrotnością okresu kredytowania."));
    EXPECT_TRUE(f.plan().entries.isEmpty());
    f.months = 12;
    f.interval = QStringLiteral("półrocze");
    EXPECT_TRUE(f.leaveStep(5).ok());
    EXPECT_EQ(f.plan().entries.size(), 2);

    struct Bad {
        const char *what;
        std::function<void(LeasingForm &)> change;
        int step;
    } bad[] = {
        {"rate above 255", [](LeasingForm &x) { x.rate = 256; }, 4},
        {"negative rate", [](LeasingForm &x) { x.rate = -1; }, 4},
        {"zero amount", [](LeasingForm &x) { x.amount = Money(); }, 4},
        {"length 0", [](LeasingForm &x) { x.months = 0; }, 5},
        {"length 256", [](LeasingForm &x) { x.months = 256; }, 5},
        {"bad start", [](LeasingForm &x) { x.startDate = QStringLiteral("2008-13-01"); }, 5},
        {"no interval", [](LeasingForm &x) { x.interval.clear(); }, 5},
        {"unknown lender", [](LeasingForm &x) { x.lender = QStringLiteral("Nikt"); }, 2},
        {"name of 45", [](LeasingForm &x) { x.name = QString(45, u'x'); }, 2},
    };
    for (const Bad &b : bad) {
        LeasingForm x = credit("Auto");
        b.change(x);
        EXPECT_EQ(x.leaveStep(b.step).title, QStringLiteral("Nieprawidłowe informacje")) << b.what;
    }
    // A lender gone from the list after step 2 stops step 5 and leaves no stale schedule.
    LeasingForm gone = credit("Auto");
    ASSERT_TRUE(gone.leaveStep(5).ok());
    ASSERT_FALSE(gone.plan().entries.isEmpty());
    gone.lender = QStringLiteral("Nikt");
    EXPECT_FALSE(gone.leaveStep(5).ok());
    EXPECT_TRUE(gone.plan().entries.isEmpty());
    EXPECT_FALSE(SaveLeasing(db, profile, gone).ok());
    EXPECT_EQ(count("1=1"), 0);
}

TEST_F(CreditDb, TwoCreditsNeverShareDocuments)
{
    LeasingForm a = credit("Auto");
    ASSERT_TRUE(a.leaveStep(5).ok());
    ASSERT_TRUE(SaveLeasing(db, profile, a).ok());
    LeasingForm b = credit("auto ");
    b.setUsedNames({});
    ASSERT_TRUE(b.leaveStep(5).ok());
    EXPECT_EQ(SaveLeasing(db, profile, b).code, CreditCode::Invalid);
    LeasingForm c = credit("Auto");
    EXPECT_TRUE(c.marks().name); // the name's mark shows for a used name
    LeasingForm d = credit("Dom");
    ASSERT_TRUE(d.leaveStep(5).ok());
    ASSERT_TRUE(SaveLeasing(db, profile, d).ok());
    EXPECT_EQ(count("DNB = 'LEASE Auto'"), 13);
    EXPECT_EQ(count("DNB = 'LEASE Dom'"), 13);

    CreditResult r;
    const QList<LeasingRecord> byName = LoadLeasings(db, profile, true, &r);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(byName.size(), 2);
    EXPECT_EQ(byName[0].name, QStringLiteral("Auto"));
    EXPECT_EQ(byName[0].account, QStringLiteral("Rachunek"));
    EXPECT_TRUE(LeasingItems(byName)[0].startsWith(QStringLiteral("<:%1:>").arg(byName[0].id)));

    ASSERT_TRUE(DeleteLeasing(db, profile, byName[0].id).ok());
    EXPECT_EQ(count("DNB = 'LEASE Auto'"), 0);
    EXPECT_EQ(count("DNB = 'LEASE Dom'"), 13);
    // A credit whose account is gone is not listed; its documents stay.
    run("DELETE FROM Accounts WHERE ID = ?", {bank});
    EXPECT_TRUE(LoadLeasings(db, profile, false, &r).isEmpty());
    EXPECT_EQ(LeasingItems({}).first().left(5), QStringLiteral("<:-1:"));
    EXPECT_EQ(count("DNB = 'LEASE Dom'"), 13);
}

TEST_F(CreditDb, RepaymentChangeAndDelete)
{
    LeasingForm f = credit("Auto", RepaymentKind::Equal, "Euro");
    ASSERT_TRUE(f.leaveStep(5).ok());
    ASSERT_TRUE(SaveLeasing(db, profile, f).ok());
    CreditResult r;
    QList<Repayment> list = LoadRepayments(db, profile, QStringLiteral("Auto"), &r);
    ASSERT_EQ(list.size(), 12);
    EXPECT_EQ(list[0].value, M("1066.19"));
    EXPECT_EQ(RepaymentValueText(list[0]), CurrencyToText(M("1066.19"), QStringLiteral("EUR")));

    // Bad input changes nothing.
    EXPECT_EQ(ChangeRepayment(db, profile, QStringLiteral("Auto"), list[0].date, QStringLiteral("2008-02-31"),
                              QStringLiteral("5"))
                  .message,
              QStringLiteral("Data spłaty kredytu jest nieprawidłowa."));
    EXPECT_EQ(ChangeRepayment(db, profile, QStringLiteral("Auto"), list[0].date, QStringLiteral("2008-02-20"),
                              QStringLiteral("-5"))
                  .message,
              QStringLiteral("Wartość spłaty kredytu jest nieprawidłowa."));

    // A change keeps full precision and takes the buy factor of the expense.
    Repayment changed;
    ASSERT_TRUE(ChangeRepayment(db, profile, QStringLiteral("Auto"), list[0].date,
                                QStringLiteral("2008-02-20"), QStringLiteral("1000.1234"), &changed)
                    .ok());
    EXPECT_EQ(changed.date, D("2008-02-20"));
    QSqlQuery q = run("SELECT DDT, DVL, DCF FROM Documents WHERE ID = ?", {list[0].documentId});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2008-02-20"));
    EXPECT_EQ(q.value(1).toLongLong(), -10001234);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 4.3);

    // Typing the start date with 0 no longer deletes the inflow: only the row's own repayment goes.
    ASSERT_TRUE(ChangeRepayment(db, profile, QStringLiteral("Auto"), list[1].date,
                                QStringLiteral("2008-01-15"), QStringLiteral("0"))
                    .ok());
    EXPECT_EQ(count("DNB = 'LEASE Auto' AND DVL > 0"), 1);
    EXPECT_EQ(count("DNB = 'LEASE Auto' AND DVL < 0"), 11);
    EXPECT_EQ(count("ID = ?", {list[1].documentId}), 0);
    // A row whose document is gone.
    EXPECT_EQ(ChangeRepayment(db, profile, QStringLiteral("Auto"), list[1].date, QStringLiteral("2008-03-15"),
                              QStringLiteral("5"))
                  .code,
              CreditCode::NotFound);
}

TEST_F(CreditDb, ForcedFailureOfTheLastWriteLeavesNothing)
{
    createRefusal(db, QStringLiteral("failLeasing"), QStringLiteral("BEFORE INSERT"),
                  QStringLiteral("Leasings"), {}, QStringLiteral("forced"));
    LeasingForm f = credit("Auto");
    ASSERT_TRUE(f.leaveStep(5).ok());
    const CreditResult r = SaveLeasing(db, profile, f);
    EXPECT_EQ(r.code, CreditCode::Failed);
    EXPECT_EQ(count("1=1"), 0);
    dropRefusal(db, QStringLiteral("failLeasing"), QStringLiteral("Leasings"));
    ASSERT_TRUE(SaveLeasing(db, profile, f).ok());

    // A failing document delete keeps the Leasings row as well.
    createRefusal(db, QStringLiteral("failDelete"), QStringLiteral("BEFORE DELETE"),
                  QStringLiteral("Documents"), {}, QStringLiteral("forced"));
    const int id = scalar("SELECT ID FROM Leasings").toInt();
    EXPECT_FALSE(DeleteLeasing(db, profile, id).ok());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Leasings").toInt(), 1);
    EXPECT_EQ(count("1=1"), 13);
}
