// The delete cascade of the accounts view: one transaction per holder, dependent rows with it.
#include "account_view_fixture.h"

#include "core/accounts/account_routines.h"

using namespace AccountViewRoutines;
using rows::M;

namespace {

int countOf(const QString &sql) { return rows::count(sql); }

class AccountDelete : public AccountView {
protected:
    void SetUp() override
    {
        AccountView::SetUp();
        // "P..." and "E..." names on purpose: the kind letter of the key decides, not the name.
        konto = rows::account(QStringLiteral("Pekao"));
        other = rows::account(QStringLiteral("Inne"));
        card = rows::card(QStringLiteral("Karta Pekao"), konto);
        otherCard = rows::card(QStringLiteral("Karta inna"), other);
        exchange = rows::exchange(QStringLiteral("Pekao"), konto);
        rows::card(QStringLiteral("Pekao"), other); // a card of the same name as the account
        d1 = rows::document(konto, QDate(2026, 1, 5), M("100"), M("100"));
        d2 = rows::document(konto, QDate(2026, 2, 5), M("-30"), M("-30"));
        d3 = rows::document(other, QDate(2026, 1, 6), M("70"), M("70"));
        exec(QStringLiteral("UPDATE Documents SET DPI = %1 WHERE ID = %2").arg(card).arg(d2));
        exec(QStringLiteral("INSERT INTO Restricts (RWN, RNM, RTP, RID) VALUES ('Test', 'konto', 'AC', %1), "
                            "('Test', 'inne', 'AC', %2), ('Test', 'kategoria', 'CA', %1)")
                 .arg(konto)
                 .arg(other));
        exec(QStringLiteral("INSERT INTO Schedules (SWN, SNM, SAC) VALUES ('Test', 'czynsz', %1), ('Test', 'inny', %2)")
                 .arg(konto)
                 .arg(other));
        exec(QStringLiteral("INSERT INTO ExchangeStocks (SWN, SEI, SNM, SQT) VALUES ('Test', %1, 'KGHM', 10)")
                 .arg(exchange));
        exec(QStringLiteral("INSERT INTO ExchangeFunds (FWN, FEI, FNM, FQT) VALUES ('Test', %1, 'Fundusz', 3)")
                 .arg(exchange));
    }
    int konto = 0, other = 0, card = 0, otherCard = 0, exchange = 0, d1 = 0, d2 = 0, d3 = 0;
};

} // namespace

TEST_F(AccountDelete, AccountWithItsDependentRows)
{
    prompt.answer(mrYes);
    EXPECT_TRUE(DeleteSelectedHolder(QStringLiteral("APekao")));
    EXPECT_EQ(prompt.calls().at(0).title, QStringLiteral("Usuwanie konta"));
    EXPECT_EQ(prompt.calls().at(0).text,
              QStringLiteral("Czy chcesz usunąć zaznaczone konto?\r\n\r\nUsunięcie konta spowoduje usunięcie wszystkich "
                             "płatności powiązanych z kontem."));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = %1").arg(konto)), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Paycards WHERE CAI = %1").arg(konto)), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Restricts WHERE RTP = 'AC' AND RID = %1").arg(konto)), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Schedules WHERE SAC = %1").arg(konto)), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DAI = %1").arg(konto)), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM AccountMonths WHERE AMAI = %1").arg(konto)), 0);
    // Everything else stays: the other account with its rows, the category restriction of the same
    // id, the card and the investment account named like the deleted account.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Accounts")), 1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Paycards")), 2);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Restricts")), 2);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Schedules")), 1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID = %1").arg(d3)), 1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Exchanges WHERE ID = %1").arg(exchange)), 1);
    EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(other, QDate(2026, 12, 31)), M("70"));
}

TEST_F(AccountDelete, NoMeansNothingIsDeleted)
{
    prompt.answer(mrNo);
    EXPECT_FALSE(DeleteSelectedHolder(QStringLiteral("APekao")));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Accounts")), 2);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Documents")), 3);
}

TEST_F(AccountDelete, AFailingStepRollsBackTheWholeCascade)
{
    struct Case {
        const char *table;
        const char *message;
    };
    const Case cases[] = {
        {"Paycards", "Usunięcie powiązanych kart bankowych jest niemożliwe."},
        {"Restricts", "Odczytanie kartoteki ograniczeń jest niemożliwe. Upewnij się że baza danych nie została "
                      "zablokowana."},
        {"Schedules", "Odczytanie kartoteki ograniczeń jest niemożliwe. Upewnij się że baza danych nie została "
                      "zablokowana."},
        {"Documents", "Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza danych nie została "
                      "zablokowana."},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        TestSql::createRefusal(App().db(), QStringLiteral("blocked"), QStringLiteral("BEFORE DELETE"), table,
                               {}, QStringLiteral("zablokowana"));
        prompt.clear();
        EXPECT_FALSE(DeleteHolder(QStringLiteral("APekao"))) << c.table;
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy")) << c.table;
        EXPECT_EQ(prompt.lastText(), QString::fromUtf8(c.message)) << c.table;
        EXPECT_TRUE(prompt.lastDetail().contains(QStringLiteral("zablokowana"))) << c.table;
        // Nothing half-deleted: the account and every dependent row are still there.
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = %1").arg(konto)), 1) << c.table;
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Paycards WHERE CAI = %1").arg(konto)), 1) << c.table;
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Restricts")), 3) << c.table;
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Schedules")), 2) << c.table;
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Documents")), 3) << c.table;
        EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(konto, QDate(2026, 12, 31)), M("70"));
        TestSql::dropRefusal(App().db(), QStringLiteral("blocked"), table);
    }
    // Without the obstacle it goes through.
    EXPECT_TRUE(DeleteHolder(QStringLiteral("APekao")));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = %1").arg(konto)), 0);
}

TEST_F(AccountDelete, CardWithItsPayments)
{
    prompt.answer(mrYes);
    EXPECT_TRUE(DeleteSelectedHolder(QStringLiteral("PKarta Pekao")));
    EXPECT_TRUE(prompt.calls().at(0).text.startsWith(QStringLiteral("Czy chcesz usunąć zaznaczoną kartę bankową?")));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Paycards WHERE ID = %1").arg(card)), 0);
    // The card's payment goes, as the question says; the account's own payment stays.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID = %1").arg(d2)), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID = %1").arg(d1)), 1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Accounts")), 2);
    EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(konto, QDate(2026, 12, 31)), M("100"));
}

TEST_F(AccountDelete, InvestmentAccountWithItsHoldings)
{
    prompt.answer(mrYes);
    EXPECT_TRUE(DeleteSelectedHolder(QStringLiteral("EPekao")));
    EXPECT_TRUE(prompt.calls().at(0).text.startsWith(QStringLiteral("Czy chcesz usunąć zaznaczony rachunek bankowy")));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Exchanges")), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM ExchangeStocks")), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM ExchangeFunds")), 0);
    // The account of the same name and the card of the same name are untouched.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = %1").arg(konto)), 1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Paycards WHERE CNM = 'Pekao'")), 1);
}

TEST_F(AccountDelete, NothingSelectedOrUnknown)
{
    EXPECT_FALSE(DeleteSelectedHolder(QString()));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe konto"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego konta do usunięcia."));
    EXPECT_FALSE(DeleteHolder(QStringLiteral("ABrak")));
    EXPECT_FALSE(DeleteHolder(QStringLiteral("-1")));
    EXPECT_EQ(FindHolderID(QStringLiteral("PKarta inna")), otherCard);
    EXPECT_EQ(FindHolderID(QStringLiteral("ABrak")), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Accounts")), 2);
}

TEST_F(AccountDelete, AnotherProfilesAccountOfTheSameNameStays)
{
    const int foreign = rows::account(QStringLiteral("Pekao"), 1, QString(), false, QStringLiteral("Inny"));
    rows::document(foreign, QDate(2026, 1, 1), M("5"), M("5"), QStringLiteral("Inny"));
    EXPECT_TRUE(DeleteHolder(QStringLiteral("APekao")));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = %1").arg(foreign)), 1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DAI = %1").arg(foreign)), 1);
}
