// The two orders of the accounts view, the balance chart, the default mark and the import dispatch.
#include "account_view_fixture.h"

#include "core/accounts/account_routines.h"

using namespace AccountViewRoutines;
using rows::M;

TEST_F(AccountView, NameAndTypeOrders)
{
    const int b = rows::account(QStringLiteral("Bank"), 1);
    rows::account(QStringLiteral("Alfa portfel"), 6);
    rows::account(QStringLiteral("Zeta"), 1);
    const int credit = rows::card(QStringLiteral("A kredytowa"), b);
    rows::card(QStringLiteral("B debetowa"), b);
    exec(QStringLiteral("UPDATE Paycards SET CTP = 1 WHERE ID = %1").arg(credit));
    const int other = rows::account(QStringLiteral("Inne"), 1);
    rows::exchange(QStringLiteral("Z makler"), b);
    rows::exchange(QStringLiteral("A makler"), other);

    const AccountViewList byName = LoadAccountView(AccountOrder::ByName);
    EXPECT_EQ(byName.header, QStringLiteral("Płatności sortowane według nazwy"));
    EXPECT_EQ(keys(byName), QStringList({"AAlfa portfel", "ABank", "AInne", "AZeta", "PA kredytowa",
                                         "PB debetowa", "EA makler", "EZ makler"}));
    const AccountViewList byType = LoadAccountView(AccountOrder::ByType);
    EXPECT_EQ(byType.header, QStringLiteral("Płatności sortowane według rodzaju"));
    // Kind 1 before 6, debit cards (0) before credit cards (1), investment accounts by their account.
    EXPECT_EQ(keys(byType), QStringList({"ABank", "AInne", "AZeta", "AAlfa portfel", "PB debetowa",
                                         "PA kredytowa", "EZ makler", "EA makler"}));
}

TEST_F(AccountView, ChartIsTheDailyBalanceOfTheMonth)
{
    const int a = rows::account(QStringLiteral("Konto"));
    rows::document(a, QDate(2008, 2, 20), M("1000"), M("1000")); // before the month: opening value
    rows::document(a, QDate(2008, 3, 5), M("-250"), M("-250"));
    rows::document(a, QDate(2008, 3, 5), M("50"), M("50"));
    rows::document(a, QDate(2008, 3, 20), M("-300"), M("-100")); // its paid part only
    rows::document(a, QDate(2008, 4, 1), M("9999"), M("9999"));  // after the month
    const QList<BalancePoint> points = AccountBalanceChart(a, QDate(2008, 3, 1), QDate(2008, 3, 31));
    ASSERT_EQ(points.size(), 31);
    EXPECT_EQ(points.at(0).label, QStringLiteral("1-3-2008"));
    EXPECT_EQ(points.at(4).label, QStringLiteral("5-3-2008"));
    EXPECT_EQ(points.at(30).label, QStringLiteral("31-3-2008"));
    struct Case {
        int day;
        const char *value;
    };
    for (const Case c : {Case{1, "1000"}, Case{4, "1000"}, Case{5, "800"}, Case{19, "800"}, Case{20, "700"},
                         Case{31, "700"}})
        EXPECT_EQ(points.at(c.day - 1).value, M(c.value)) << c.day;
    // Without documents in the month every day has the opening value.
    const QList<BalancePoint> empty = AccountBalanceChart(a, QDate(2008, 2, 21), QDate(2008, 2, 29));
    ASSERT_EQ(empty.size(), 9);
    for (const BalancePoint &p : empty)
        EXPECT_EQ(p.value, M("1000"));
    EXPECT_TRUE(AccountBalanceChart(0, QDate(2008, 3, 1), QDate(2008, 3, 31)).isEmpty());
}

TEST_F(AccountView, TomorrowIsDrawnButNotInTodaysBalance)
{
    const QDate today(2026, 3, 10);
    const int a = rows::account(QStringLiteral("Konto"));
    rows::document(a, today.addDays(1), M("75"), M("75"));
    EXPECT_EQ(LoadAccountView(AccountOrder::ByName, today).entries.at(0).lines.at(2),
              QStringLiteral("Saldo: 0,00 PLN"));
    const QList<BalancePoint> points = AccountBalanceChart(a, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(points.at(9).value, Money());
    EXPECT_EQ(points.at(10).value, M("75"));
}

TEST_F(AccountView, DefaultMarkOnAnAccountOnly)
{
    const int bank = rows::account(QStringLiteral("Bank"), 1, QString(), true);
    const int cash = rows::account(QStringLiteral("Portfel"), 6);
    rows::card(QStringLiteral("Portfel karta"), bank);
    const int foreign = rows::account(QStringLiteral("Portfel"), 6, QString(), true, QStringLiteral("Inny"));

    EXPECT_TRUE(SetDefaultFromEntry(QStringLiteral("APortfel")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Konto domyślne"));
    EXPECT_TRUE(
        prompt.lastText().startsWith(QStringLiteral("Ustawiono konto \"Portfel\" jako domyślne konto")));
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), cash);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT ADF FROM Accounts WHERE ID = %1").arg(foreign)), 1);

    prompt.clear();
    for (const QString &key :
         {QStringLiteral("PPortfel karta"), QStringLiteral("EMakler"), QStringLiteral("-1"), QString()}) {
        EXPECT_FALSE(SetDefaultFromEntry(key));
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe konto"));
        EXPECT_EQ(
            prompt.lastText(),
            QStringLiteral("Ustawienie konta jako domyślne możliwe jest jedynie dla rachunków bankowych."));
    }
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), cash);
}

TEST_F(AccountView, AFailedDefaultChangesNothing)
{
    const int bank = rows::account(QStringLiteral("Bank"), 1, QString(), true);
    rows::account(QStringLiteral("Portfel"), 6);
    TestSql::createRefusal(App().db(), QStringLiteral("noDefault"), QStringLiteral("BEFORE UPDATE OF ADF"),
                           QStringLiteral("Accounts"), QStringLiteral("NEW.ADF = 1"),
                           QStringLiteral("zablokowana"));
    EXPECT_FALSE(SetDefaultFromEntry(QStringLiteral("APortfel")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem indeksu"));
    // The clearing of the old mark went back with it.
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), bank);
}

TEST_F(AccountView, ImportFormatChoice)
{
    struct Case {
        const char *bank;
        const char *number;
        int code;
    };
    const Case cases[] = {
        {"Bank BPH", "", 1},
        {"Bank Przemysłowo-Handlowy", "11402004", 1},
        {"bph", "", 0},
        {"Inny", "PL10205558 0000", 2}, // the characters 3-10 of the number without spaces
        {"Inny", "1020555800", 0},
        {"Inny", "12 1020 5558 0000", 2},
        {"INTELIGO", "", 2},
        {"Inny", "99114020040000", 4},
        {"mBank", "", 4},
        {"Bank Pekao SA", "", 3},
        {"POWSZECHNA KASA OSZCZĘDNOŚCI", "", 3},
        {"PKO", "", 0},
        {"Bank (wyciągi CAMT.053)", "", 5},
        {"ISO 20022", "", 5},
        {"", "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseImportFormat(QString::fromUtf8(c.bank), QString::fromUtf8(c.number)), c.code)
            << c.bank << " / " << c.number;
}

TEST_F(AccountView, ImportDispatch)
{
    const int inteligo = rows::account(QStringLiteral("Główne"), 1, QString(), false, App().profile,
                                       QStringLiteral("Jakiś bank"), QStringLiteral("12 1020 5558 1111"));
    rows::account(QStringLiteral("Portfel"), 6);
    QList<QPair<int, int>> opened;
    AccountRoutines::SetImportDialogOpener([&](int id, int code, const QString &) {
        opened.append({id, code});
    });

    EXPECT_TRUE(ImportFromEntry(QStringLiteral("AGłówne")));
    EXPECT_TRUE(ShowAccountImportInterface(QString()));
    EXPECT_FALSE(ImportFromEntry(QStringLiteral("PKarta")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Importowanie wyciągów bankowych"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0), qMakePair(inteligo, 2));
    EXPECT_EQ(opened.at(1), qMakePair(-1, 0));
    AccountRoutines::SetImportDialogOpener({});
}

TEST_F(AccountView, ImportWithoutBankAccounts)
{
    rows::account(QStringLiteral("Portfel"), 6);
    bool opened = false;
    AccountRoutines::SetImportDialogOpener([&](int, int, const QString &) { opened = true; });
    EXPECT_FALSE(ImportFromEntry(QStringLiteral("APortfel")));
    EXPECT_FALSE(opened);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Brak rachunków bankowych"));
    AccountRoutines::SetImportDialogOpener({});
}

TEST_F(AccountView, NamesInPolishOrder)
{
    // Code point order put "Konto" before "alfa" and "Ćma", "Żaba" after every Latin name.
    const QStringList names = {QStringLiteral("Żaba"), QStringLiteral("Konto"), QStringLiteral("Ćma"),
                               QStringLiteral("alfa")};
    const int base = rows::account(QStringLiteral("Baza"), 6, QString(), false, QStringLiteral("Inny"));
    for (const QString &n : names) {
        const int a = rows::account(n, 1);
        rows::card(n, a);
        rows::exchange(n, base);
    }
    const QStringList polish = {QStringLiteral("alfa"), QStringLiteral("Ćma"), QStringLiteral("Konto"),
                                QStringLiteral("Żaba")};
    struct Case {
        AccountOrder order;
        const char *label;
    };
    for (const Case c : {Case{AccountOrder::ByName, "name"}, Case{AccountOrder::ByType, "type"}}) {
        QStringList expected;
        for (const QString &letter : {kKindAccount, kKindPaycard, kKindExchange})
            for (const QString &n : polish)
                expected << letter + n;
        EXPECT_EQ(keys(LoadAccountView(c.order)), expected) << c.label;
    }
}

TEST_F(AccountView, DefaultOnANameNoAccountHasKeepsTheDefault)
{
    const int bank = rows::account(QStringLiteral("Bank"), 1, QString(), true);
    EXPECT_FALSE(SetDefaultFromEntry(QStringLiteral("ABrak")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe konto"));
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), bank);
}
