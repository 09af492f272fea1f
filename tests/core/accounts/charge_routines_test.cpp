// Bank charges: the fee rule, transfer fees by bank, card fees with the settlement date, ATM and
// counter fees, and the charges document creation applies.
#include "account_rows.h"
#include "core/accounts/charge_routines.h"
#include "core/documents/document_routines.h"
#include "core/documents/document_seams.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace ChargeRoutines;
using rows::M;

namespace {

class Charges : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        DocumentSeams::ResetDocumentSeams();
    }

    static void exec(const QString &sql, const QVariantList &values)
    {
        QSqlQuery q(App().db());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // A bank account with its transfer and counter fees.
    int feeAccount(const QString &name, const QString &bank)
    {
        const int id = rows::account(name, 1, QString(), false, App().profile, bank);
        exec(QStringLiteral("UPDATE Accounts SET ATNOC = 0.5, ATNOH = ?, ATFOC = 1, ATFOH = ?, ASNIC = 0.2, ASNIH = ?, "
                            "ASNOC = 1.5, ASNOH = ? WHERE ID = ?"),
             {M("2").raw(), M("5").raw(), M("1").raw(), M("0").raw(), id});
        return id;
    }
    int feeCard(const QString &name, int account, const char *firstSettlement, int interval)
    {
        const int id = rows::card(name, account);
        exec(QStringLiteral("UPDATE Paycards SET CRD = ?, CRI = ?, CEOC = 1.5, CEOH = ?, CNOC = 0, CNOH = ? "
                            "WHERE ID = ?"),
             {QString::fromLatin1(firstSettlement), interval, M("1").raw(), M("4").raw(), id});
        return id;
    }

    TempHome home;
    ScriptedPrompt prompt;
};

TEST(FeeRule, PercentAndMinimum)
{
    struct Case {
        const char *amount;
        double percent;
        const char *minimum;
        const char *fee;
    };
    const Case cases[] = {
        {"100", 1.5, "0", "1.5"},        // per cent only
        {"-100", 1.5, "0", "1.5"},       // the sign does not count
        {"100", 0, "2", "2"},            // minimum only
        {"-100", 0, "2", "2"},
        {"0", 0, "2", "2"},              // the minimum for any amount charged
        {"100", 0.5, "2", "2"},          // 0.50 is below the minimum
        {"1000", 0.5, "2", "5"},
        {"-1000", 0.5, "2", "5"},
        {"0", 0, "0", "0"},              // no fee at all
        {"0", 1.5, "0", "0"},
        {"12.3457", 1, "0", "0.1235"},   // rounded to 1/10000
        {"100", -1, "0", "0"},           // a negative percent charges nothing
        {"100", -1, "3", "3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PercentageFee(M(c.amount), c.percent, M(c.minimum)), M(c.fee))
            << c.amount << " " << c.percent << " " << c.minimum;
    // A percent that is no number leaves the fee at 0 before the minimum.
    EXPECT_EQ(PercentageFee(M("100"), std::numeric_limits<double>::quiet_NaN(), M("1")), M("1"));
    EXPECT_EQ(PercentageFee(M("100"), std::numeric_limits<double>::infinity(), Money()), Money());
}

TEST_F(Charges, TransferFeeBySameOrOtherBank)
{
    const int source = feeAccount(QStringLiteral("Konto"), QStringLiteral("PKO Bank Polski/Centrum"));
    const int same = rows::account(QStringLiteral("Drugie"), 1, QString(), false, App().profile,
                                   QStringLiteral("pko bank polski"));
    const int sameBranch = rows::account(QStringLiteral("Trzecie"), 1, QString(), false, App().profile,
                                         QStringLiteral("PKO BANK POLSKI/Rynek"));
    const int other = rows::account(QStringLiteral("Obce"), 1, QString(), false, App().profile, QStringLiteral("mBank"));
    struct Case {
        int destination;
        const char *amount;
        const char *fee;
    };
    const Case cases[] = {
        {same, "-100", "2"},     {same, "-1000", "5"},       {sameBranch, "-1000", "5"},
        {other, "-100", "5"},    {other, "-1000", "10"},     {same, "100", "0"},
        {other, "100", "0"},     {other, "0", "0"},          {9999, "-100", "5"}, // an unknown destination has no bank
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetMSOCharge(u'A', source, c.destination, M(c.amount)), M(c.fee)) << c.destination << " " << c.amount;
    EXPECT_EQ(GetMSOCharge(u'A', 9999, same, M("-100")), Money()); // unknown source

    // A contact's bank name, in any letter case.
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Contacts (CWN, CSN, CBN) VALUES ('Test', 'Sklep', 'PKO BANK POLSKI')")));
    const int shop = q.lastInsertId().toInt();
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Contacts (CWN, CSN, CBN) VALUES ('Test', 'Gaz', 'Bank Pekao')")));
    const int gas = q.lastInsertId().toInt();
    EXPECT_EQ(GetMSOCharge(u'C', source, shop, M("-1000")), M("5"));
    EXPECT_EQ(GetMSOCharge(u'C', source, gas, M("-1000")), M("10"));
    EXPECT_EQ(GetMSOCharge(u'C', source, gas, M("1000")), Money());
    EXPECT_TRUE(prompt.empty());
}

TEST_F(Charges, SettlementDates)
{
    struct Case {
        const char *first;
        int interval;
        const char *payment;
        const char *settled;
    };
    const Case cases[] = {
        {"2008-01-31", 30, "2008-03-10", "2008-03-29"}, // 31 Jan -> 29 Feb -> 29 Mar
        {"2008-01-31", 30, "2008-02-15", "2008-02-29"},
        {"2008-01-31", 30, "2008-01-31", "2008-01-31"}, // on the first settlement date
        {"2008-01-31", 30, "2008-03-30", "2008-04-29"},
        {"2007-12-31", 30, "2008-12-01", "2008-12-29"}, // the shortened day stays
        {"2008-03-01", 7, "2008-03-10", "2008-03-15"},
        {"2008-03-01", 7, "2008-03-08", "2008-03-08"},
        {"2008-03-01", 7, "2008-03-09", "2008-03-15"},
        {"2008-03-01", 0, "2008-03-10", "2008-03-10"},  // immediate
        {"2008-04-01", 30, "2008-03-10", "2008-04-01"}, // after the payment: as it is
        {"2008-03-01", 14, "2008-03-20", "2008-03-29"}, // another interval steps by its days
        {"2008-03-01", -5, "2008-03-20", "2008-03-20"}, // below 0 counts as 0
        {"", 30, "2008-03-20", "2008-03-20"},           // no first settlement date
    };
    for (const Case &c : cases)
        EXPECT_EQ(SettlementDate(QDate::fromString(QString::fromLatin1(c.first), Qt::ISODate), c.interval,
                                 QDate::fromString(QString::fromLatin1(c.payment), Qt::ISODate)),
                  QDate::fromString(QString::fromLatin1(c.settled), Qt::ISODate))
            << c.first << " " << c.interval << " " << c.payment;
    // Far apart dates and a huge interval still end.
    EXPECT_EQ(SettlementDate(QDate(1900, 1, 1), 1, QDate(2100, 1, 1)), QDate(2100, 1, 1));
    EXPECT_EQ(SettlementDate(QDate(2008, 1, 1), std::numeric_limits<int>::max(), QDate(2008, 3, 1)),
              QDate(2008, 1, 1).addDays(std::numeric_limits<int>::max()));
}

TEST_F(Charges, CardPaymentFeeAndDate)
{
    const int account = feeAccount(QStringLiteral("Konto"), QStringLiteral("PKO"));
    const int monthly = feeCard(QStringLiteral("Visa"), account, "2008-01-31", 30);
    const int weekly = feeCard(QStringLiteral("Maestro"), account, "2008-03-01", 7);
    const int now = feeCard(QStringLiteral("Debit"), account, "2008-03-01", 0);
    const int odd = feeCard(QStringLiteral("Dziwna"), account, "2008-03-01", 10);

    QDate date(2008, 3, 10);
    EXPECT_EQ(GetESOCharge(monthly, date, M("-100")), M("1.5"));
    EXPECT_EQ(date, QDate(2008, 3, 29));
    date = QDate(2008, 3, 10);
    EXPECT_EQ(GetESOCharge(weekly, date, M("-10")), M("1")); // the minimum
    EXPECT_EQ(date, QDate(2008, 3, 15));
    date = QDate(2008, 3, 10);
    EXPECT_EQ(GetESOCharge(now, date, M("100")), Money()); // an income pays no fee, whatever the minimum
    EXPECT_EQ(date, QDate(2008, 3, 10));
    date = QDate(2008, 3, 10);
    GetESOCharge(odd, date, M("-1"));
    EXPECT_EQ(date, QDate(2008, 3, 11));
    EXPECT_TRUE(prompt.empty());

    // No card or no date: no fee, the date unchanged, no error.
    date = QDate(2008, 3, 10);
    EXPECT_EQ(GetESOCharge(0, date, M("-100")), Money());
    EXPECT_EQ(GetESOCharge(-3, date, M("-100")), Money());
    EXPECT_EQ(date, QDate(2008, 3, 10));
    QDate none;
    EXPECT_EQ(GetESOCharge(monthly, none, M("-100")), Money());
    EXPECT_FALSE(none.isValid());
    EXPECT_TRUE(prompt.empty());

    // A card that is not there.
    EXPECT_EQ(GetESOCharge(9999, date, M("-100")), Money());
    EXPECT_EQ(date, QDate(2008, 3, 10));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wystąpił problem wykonywania kwerendy"));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Odnalezienie rekordu karty jest niemożliwe."));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Ustalenie prowizji płatności zostało anulowane."));
}

TEST_F(Charges, AtmAndCounterFeesChargeAnySign)
{
    const int account = feeAccount(QStringLiteral("Konto"), QStringLiteral("PKO"));
    const int card = feeCard(QStringLiteral("Visa"), account, "2008-01-01", 0);
    EXPECT_EQ(GetATMCharge(card, M("100")), M("4"));
    EXPECT_EQ(GetATMCharge(card, M("-100")), M("4"));
    EXPECT_EQ(GetATMCharge(9999, M("100")), Money());
    EXPECT_EQ(GetCashInCharge(account, M("1000")), M("2"));
    EXPECT_EQ(GetCashInCharge(account, M("100")), M("1"));   // 0.20 below the minimum
    EXPECT_EQ(GetCashInCharge(account, M("-100")), M("1"));
    EXPECT_EQ(GetCashOutCharge(account, M("100")), M("1.5"));
    EXPECT_EQ(GetCashOutCharge(account, M("-100")), M("1.5"));
    EXPECT_EQ(GetCashOutCharge(9999, M("-100")), Money());
    EXPECT_TRUE(prompt.empty());
}

TEST_F(Charges, FailuresGiveZero)
{
    const int account = feeAccount(QStringLiteral("Konto"), QStringLiteral("PKO"));
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE Accounts RENAME TO AccountsAway")));
    EXPECT_EQ(GetCashOutCharge(account, M("100")), Money());
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Otwarcie kartoteki kont jest niemożliwe. Sprawdź czy baza danych nie "
                                                "została zablokowana."));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Obliczenie prowizji zostało anulowane."));
    prompt.clear();
    EXPECT_EQ(GetMSOCharge(u'A', account, account, M("-100")), Money());
    EXPECT_EQ(prompt.infoCount(), 1);
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE AccountsAway RENAME TO Accounts")));
}

TEST_F(Charges, DocumentCreationAppliesThem)
{
    const int account = feeAccount(QStringLiteral("Konto"), QStringLiteral("PKO"));
    const int card = feeCard(QStringLiteral("Visa"), account, "2008-01-31", 30);
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Categories (CWN, CNM) VALUES ('Test', 'Wydatki')")));

    // A transfer to a contact of another bank (a new contact has none).
    int id = 0;
    ASSERT_TRUE(DocumentRoutines::CreateDocument(QStringLiteral("Test"), QStringLiteral("Sklep"), QString(),
                                                 QDate(2008, 3, 10), account, 0, QStringLiteral("Płatność przelewem"),
                                                 QStringLiteral("Zakupy"), M("-1000"), M("-1000"), true, QString(),
                                                 &id));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DPD, DDT FROM Documents WHERE ID = %1").arg(id)) && q.next());
    EXPECT_EQ(Money::fromRaw(q.value(0).toLongLong()), M("-1010"));

    // A card payment: the fee and the settlement date.
    ASSERT_TRUE(DocumentRoutines::CreateDocument(QStringLiteral("Test"), QStringLiteral("Sklep"), QString(),
                                                 QDate(2008, 3, 10), account, card, QStringLiteral("Płatność kartą"),
                                                 QStringLiteral("Karta"), M("-100"), M("-100"), true, QString(), &id));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DPD, DDT, DPI FROM Documents WHERE ID = %1").arg(id)) && q.next());
    EXPECT_EQ(Money::fromRaw(q.value(0).toLongLong()), M("-101.5"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2008-03-29"));
    EXPECT_EQ(q.value(2).toInt(), card);

    // Without charges asked for, none.
    ASSERT_TRUE(DocumentRoutines::CreateDocument(QStringLiteral("Test"), QStringLiteral("Sklep"), QString(),
                                                 QDate(2008, 3, 10), account, 0, QStringLiteral("Płatność przelewem"),
                                                 QStringLiteral("Bez"), M("-1000"), M("-1000"), false, QString(), &id));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DPD FROM Documents WHERE ID = %1").arg(id)) && q.next());
    EXPECT_EQ(Money::fromRaw(q.value(0).toLongLong()), M("-1000"));
}

} // namespace
