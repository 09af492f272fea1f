// The entries of the accounts view: lines, links, balances on today and the placeholder.
#include "account_view_fixture.h"

#include "core/accounts/account_routines.h"

using namespace AccountViewRoutines;
using rows::M;

namespace {
const QDate kToday(2026, 3, 10);
}

TEST_F(AccountView, AccountLinesBalanceAndFreeFunds)
{
    const int bank = rows::account(QStringLiteral("Konto"), 1, QString(), true, App().profile,
                                   QStringLiteral("Bank Śląski/Katowice"), QStringLiteral("12 3456"));
    setLimits(bank, M("500"), M("1000"));
    rows::document(bank, QDate(2026, 3, 1), M("-200"), M("-200"));
    // Tomorrow's document does not count today; an unpaid one counts its paid part only.
    rows::document(bank, kToday.addDays(1), M("5000"), M("5000"));
    rows::document(bank, QDate(2026, 3, 2), M("-80"), M("0"));
    const int cash = rows::account(QStringLiteral("Portfel"), 6, QStringLiteral("EUR"));
    rows::document(cash, QDate(2026, 3, 5), M("1234.5"), M("1234.5"));

    const AccountViewList list = LoadAccountView(AccountOrder::ByName, kToday);
    ASSERT_TRUE(list.result());
    ASSERT_EQ(list.entries.size(), 2);
    const AccountViewEntry &k = list.entries.at(0);
    EXPECT_EQ(k.key, QStringLiteral("AKonto"));
    EXPECT_EQ(k.id, bank);
    EXPECT_EQ(k.picture, epDefaultAccount);
    EXPECT_EQ(k.lines.at(0), QStringLiteral("Konto (domyślne)"));
    EXPECT_EQ(k.lines.at(1), QStringLiteral("Bank Śląski/Katowice (12 3456)"));
    EXPECT_EQ(k.lines.at(2), QStringLiteral("Saldo: -200,00 PLN"));
    EXPECT_EQ(k.lines.at(3), QStringLiteral("Wolne: 800,00 PLN"));
    EXPECT_TRUE(k.item.startsWith(QStringLiteral("<:%1:>").arg(bank)));
    for (const QString &link : {QStringLiteral("href=\"account-balance\">koryguj saldo"),
                                QStringLiteral("href=\"account-import\">wczytaj transakcje"),
                                QStringLiteral("href=\"account=%1\">pokaż płatności").arg(bank)})
        EXPECT_TRUE(k.item.contains(link)) << link.toStdString();

    const AccountViewEntry &p = list.entries.at(1);
    EXPECT_EQ(p.picture, epAccount);
    EXPECT_EQ(p.lines.at(0), QStringLiteral("Portfel"));
    EXPECT_EQ(p.lines.at(1), QStringLiteral("Pieniądze w postaci gotówki"));
    EXPECT_EQ(p.lines.at(2), QStringLiteral("Saldo: 1\u00A0234,50 EUR"));
}

TEST_F(AccountView, FreeFundsTakeTheLargerLimit)
{
    EXPECT_EQ(AvailableFunds(M("-200"), M("500"), M("1000")), M("800"));
    EXPECT_EQ(AvailableFunds(M("100"), M("700"), M("0")), M("800"));
    EXPECT_EQ(AvailableFunds(M("0"), M("0"), M("0")), M("0"));
    EXPECT_EQ(AccountMoneyText(M("1234567.891"), QStringLiteral("  ")), QStringLiteral("1\u00A0234\u00A0567,89 PLN"));
}

TEST_F(AccountView, CardsAndInvestmentAccounts)
{
    const int bank = rows::account(QStringLiteral("Konto"));
    const int debit = rows::card(QStringLiteral("Debetowa"), bank);
    const int credit = rows::card(QStringLiteral("Kredytowa"), bank);
    exec(QStringLiteral("UPDATE Paycards SET CTP = 1, CNB = '4111 1111' WHERE ID = %1").arg(credit));
    const int ex = rows::exchange(QStringLiteral("Maklerski"), bank);
    exec(QStringLiteral("UPDATE Exchanges SET ENB = 'IKE-1' WHERE ID = %1").arg(ex));

    AccountViewList list = LoadAccountView(AccountOrder::ByName, kToday);
    ASSERT_EQ(keys(list), QStringList({QStringLiteral("AKonto"), QStringLiteral("PDebetowa"),
                                       QStringLiteral("PKredytowa"), QStringLiteral("EMaklerski")}));
    EXPECT_EQ(list.entries.at(1).lines.at(1), QStringLiteral("karta bankowa: debetowa / płatnicza "));
    EXPECT_TRUE(list.entries.at(1).item.contains(QStringLiteral("href=\"paycard=%1\"").arg(debit)));
    EXPECT_EQ(list.entries.at(2).lines.at(1), QStringLiteral("karta bankowa: kredytowa / płatnicza "));
    EXPECT_EQ(list.entries.at(2).lines.at(2), QStringLiteral("(4111 1111)"));
    const AccountViewEntry &e = list.entries.at(3);
    EXPECT_EQ(e.lines.at(1), QStringLiteral("rachunek inwestycyjny "));
    EXPECT_EQ(e.lines.at(2), QStringLiteral("Saldo: nieaktualne"));
    EXPECT_EQ(e.lines.at(3), QStringLiteral("(IKE-1)"));
    EXPECT_TRUE(e.item.contains(QStringLiteral("href=\"exchange=%1\">pokaż transakcje").arg(ex)));
    EXPECT_TRUE(e.item.contains(QStringLiteral("href=\"stock=%1\">pokaż portfel").arg(ex)));

    // A valued investment account shows its value in PLN.
    AccountRoutines::SetExchangeValuation([](int, const QDate &) { return M("2500"); });
    list = LoadAccountView(AccountOrder::ByName, kToday);
    EXPECT_EQ(list.entries.at(3).lines.at(2), QStringLiteral("Saldo: 2\u00A0500,00 PLN"));
    AccountRoutines::SetExchangeValuation({});
}

TEST_F(AccountView, NoAccountGivesThePlaceholderBeforeTheCards)
{
    // A card of an account of another profile (the profile itself has none).
    const int foreign = rows::account(QStringLiteral("Cudze"), 1, QString(), false, QStringLiteral("Inny"));
    rows::card(QStringLiteral("Karta"), foreign);
    const AccountViewList list = LoadAccountView(AccountOrder::ByName, kToday);
    EXPECT_TRUE(list.ok);
    EXPECT_FALSE(list.hasAccounts);
    EXPECT_FALSE(list.result());
    ASSERT_EQ(keys(list), QStringList({QStringLiteral("-1"), QStringLiteral("PKarta")}));
    EXPECT_TRUE(list.entries.at(0).item.startsWith(QStringLiteral("<:-1:>")));
    EXPECT_TRUE(list.entries.at(0).item.contains(QStringLiteral("Nie zdefiniowano żadnych kont")));
    EXPECT_TRUE(list.entries.at(0).item.contains(QStringLiteral("<a href=\"account-create\">polecenie</a>")));
}

TEST_F(AccountView, AccountsOfUnknownKindAndOtherProfilesAreNotListed)
{
    rows::account(QStringLiteral("Dziwne"), 99);
    rows::account(QStringLiteral("Cudze"), 1, QString(), false, QStringLiteral("Inny"));
    rows::account(QStringLiteral("Moje"), 1);
    EXPECT_EQ(keys(LoadAccountView(AccountOrder::ByName, kToday)), QStringList({QStringLiteral("AMoje")}));
}

TEST_F(AccountView, NamesAreEscapedInTheItem)
{
    rows::account(QStringLiteral("<b>Konto & co</b>"));
    const AccountViewList list = LoadAccountView(AccountOrder::ByName, kToday);
    ASSERT_EQ(list.entries.size(), 1);
    EXPECT_TRUE(list.entries.at(0).item.contains(QStringLiteral("&lt;b&gt;Konto &amp; co&lt;/b&gt;")));
    EXPECT_EQ(list.entries.at(0).key, QStringLiteral("A<b>Konto & co</b>"));
}

TEST_F(AccountView, AFailedQueryIsReportedAndStopsTheList)
{
    rows::account(QStringLiteral("Konto"));
    exec(QStringLiteral("ALTER TABLE Paycards RENAME TO PaycardsGone"));
    const AccountViewList list = LoadAccountView(AccountOrder::ByName, kToday);
    EXPECT_FALSE(list.ok);
    EXPECT_EQ(keys(list), QStringList({QStringLiteral("AKonto")}));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Otworzenie tabeli kart bankowych jest niemożliwe. Upewnij się że "
                                                "baza danych nie została zablokowana."));
}

TEST_F(AccountView, KeysAndLinks)
{
    EXPECT_EQ(KeyKind(QStringLiteral("AKonto")), HolderKind::Account);
    EXPECT_EQ(KeyKind(QStringLiteral("aKonto")), HolderKind::Account);
    EXPECT_EQ(KeyKind(QStringLiteral("PVisa")), HolderKind::Paycard);
    EXPECT_EQ(KeyKind(QStringLiteral("EMakler")), HolderKind::Exchange);
    EXPECT_EQ(KeyKind(QStringLiteral("-1")), HolderKind::None);
    EXPECT_EQ(KeyKind(QString()), HolderKind::None);
    EXPECT_EQ(KeyName(QStringLiteral("PPKO")), QStringLiteral("PKO"));
    QString kind;
    int id = 0;
    EXPECT_TRUE(ParseHolderLink(QStringLiteral("paycard=12"), kind, id));
    EXPECT_EQ(kind, QStringLiteral("paycard"));
    EXPECT_EQ(id, 12);
    EXPECT_FALSE(ParseHolderLink(QStringLiteral("account-balance"), kind, id));
    EXPECT_FALSE(ParseHolderLink(QStringLiteral("account=x"), kind, id));
    EXPECT_FALSE(ParseHolderLink(QStringLiteral("other=3"), kind, id));
}
