#include "account_rows.h"
#include "core/accounts/account_routines.h"
#include "core/accounts/accounts.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "datastore/database_routines.h"

#include <gtest/gtest.h>

using namespace AccountRoutines;
using rows::M;

namespace {

class Accounts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()) << home.error().toStdString(); }
    TempHome home;
    ScriptedPrompt prompt;
};

TEST(PaymentMethod, Texts)
{
    struct Case {
        QString text;
        bool known;
        int code;
    };
    const Case cases[] = {
        {QString(), true, pmCash},
        {QStringLiteral("Płatność gotówką"), true, pmCash},
        {QStringLiteral("PŁATNOŚĆ GOTÓWKĄ"), true, pmCash},
        {QStringLiteral("Płatność przelewem"), true, pmTransfer},
        {QStringLiteral("płatność przelewem"), true, pmTransfer},
        {QStringLiteral("PŁATNOŚĆ KARTĄ"), true, pmCard},
        {QStringLiteral("wypłata z karty"), true, pmCard},
        {QStringLiteral("Przelew"), false, pmNone},
        {QStringLiteral(" Płatność kartą"), false, pmNone},
    };
    for (const Case &c : cases) {
        int code = pmNone;
        EXPECT_EQ(GetPaymentMethod(c.text, code), c.known) << c.text.toStdString();
        if (c.known) {
            EXPECT_EQ(code, c.code) << c.text.toStdString();
        }
    }
}

TEST_F(Accounts, AccountIdByNameAndMethod)
{
    const int bank = rows::account(QStringLiteral("Konto"), akBankAccount);
    const int wallet = rows::account(QStringLiteral("Portfel"), akCashWallet);
    const int card = rows::card(QStringLiteral("Visa"), bank);
    rows::account(QStringLiteral("Konto"), akBankAccount, QString(), false, QStringLiteral("Inny"));

    AccountRef ref;
    // Codes 1 and 2 do not check the kind.
    ASSERT_TRUE(GetAccountID(QStringLiteral("Konto"), pmCash, ref));
    EXPECT_EQ(ref.accountId, bank);
    EXPECT_EQ(ref.cardId, 0);
    ASSERT_TRUE(GetAccountID(QStringLiteral("Portfel"), pmTransfer, ref));
    EXPECT_EQ(ref.accountId, wallet);
    ASSERT_TRUE(GetAccountID(QStringLiteral("Visa"), pmCard, ref));
    EXPECT_EQ(ref.accountId, bank);
    EXPECT_EQ(ref.cardId, card);

    EXPECT_FALSE(GetAccountID(QStringLiteral("Visa"), pmCash, ref));
    EXPECT_FALSE(GetAccountID(QStringLiteral("Konto"), pmCard, ref));
    EXPECT_FALSE(GetAccountID(QStringLiteral("Konto"), 7, ref));
    EXPECT_FALSE(GetAccountID(QStringLiteral("konto"), pmCash, ref)); // names compare exactly

    ASSERT_TRUE(GetAccount(QStringLiteral("Visa"), QStringLiteral("PŁATNOŚĆ KARTĄ"), ref));
    EXPECT_EQ(ref.cardId, card);
    EXPECT_FALSE(GetAccount(QStringLiteral("Konto"), QStringLiteral("Przelew"), ref));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(Accounts, ApostropheIsDroppedInStoreAndLookup)
{
    const int id = rows::account(StoredName(QStringLiteral("Konto O'Briena")));
    AccountRef ref;
    ASSERT_TRUE(GetAccountID(QStringLiteral("Konto O'Briena"), pmTransfer, ref));
    EXPECT_EQ(ref.accountId, id);
    TAccounts accounts(App().db());
    accounts.profile = App().profile;
    EXPECT_EQ(accounts.GetID(QStringLiteral("Konto O'Briena")), id);
}

TEST_F(Accounts, PopulateListDefaultsAndPreselection)
{
    rows::account(QStringLiteral("Zeta"), akCashWallet);
    const int beta = rows::account(QStringLiteral("Beta"), akCashWallet, QString(), true);
    rows::account(QStringLiteral("Alfa"), akCashWallet);
    const int bank = rows::account(QStringLiteral("Bank"), akBankAccount);
    rows::card(QStringLiteral("Visa"), bank);
    rows::card(QStringLiteral("Amex"), bank);
    rows::account(QStringLiteral("Obcy"), akCashWallet, QString(), false, QStringLiteral("Inny"));

    AccountList wallets = PopulateAccountList(pmCash, true, 0);
    EXPECT_EQ(wallets.names(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Zeta")}));
    EXPECT_EQ(wallets.defaultName, QStringLiteral("Beta"));
    EXPECT_EQ(wallets.pick.value_or(QString()), QStringLiteral("Beta"));

    // A text already in the list stays.
    EXPECT_FALSE(PopulateAccountList(pmCash, true, 0, QStringLiteral("Zeta")).pick.has_value());
    // Without the flag nothing is picked.
    EXPECT_FALSE(PopulateAccountList(pmCash, false, 0).pick.has_value());
    // A preselected id wins over the default.
    EXPECT_EQ(PopulateAccountList(pmCash, true, beta + 1).pick.value_or(QString()), QStringLiteral("Alfa"));

    AccountList banks = PopulateAccountList(pmTransfer, true, 0);
    EXPECT_EQ(banks.names(), QStringList{QStringLiteral("Bank")});
    EXPECT_EQ(banks.pick.value_or(QString()), QStringLiteral("Bank")); // no default: the first entry

    AccountList cards = PopulateAccountList(pmCard, true, 0);
    EXPECT_EQ(cards.names(), (QStringList{QStringLiteral("Amex"), QStringLiteral("Visa")}));
    EXPECT_TRUE(cards.defaultName.isEmpty());
    EXPECT_EQ(cards.pick.value_or(QString()), QStringLiteral("Amex"));

    AccountList none = PopulateAccountList(9, true, 0);
    EXPECT_TRUE(none.items.isEmpty());
    EXPECT_FALSE(none.pick.has_value());
}

TEST_F(Accounts, PopulateListLastDefaultWins)
{
    rows::account(QStringLiteral("A"), akCashWallet, QString(), true);
    rows::account(QStringLiteral("B"), akCashWallet, QString(), true);
    EXPECT_EQ(PopulateAccountList(pmCash, true, 0).defaultName, QStringLiteral("B"));
}

TEST(BankNames, SplitJoinCompare)
{
    EXPECT_EQ(SplitBankName(QStringLiteral("PKO BP/Oddział 1/Kraków")).bank, QStringLiteral("PKO BP"));
    EXPECT_EQ(SplitBankName(QStringLiteral("PKO BP/Oddział 1/Kraków")).branch, QStringLiteral("Oddział 1/Kraków"));
    EXPECT_EQ(SplitBankName(QStringLiteral("mBank")).bank, QStringLiteral("mBank"));
    EXPECT_TRUE(SplitBankName(QStringLiteral("mBank")).branch.isEmpty());
    EXPECT_EQ(JoinBankName(QStringLiteral("mBank"), QString()), QStringLiteral("mBank"));
    EXPECT_EQ(JoinBankName(QStringLiteral("mBank"), QStringLiteral("Łódź")), QStringLiteral("mBank/Łódź"));
    EXPECT_TRUE(SameBank(QStringLiteral("MBANK/Łódź"), QStringLiteral("mbank")));
    EXPECT_FALSE(SameBank(QStringLiteral("mBank"), QStringLiteral("Inteligo")));
}

TEST_F(Accounts, BankNameAndNumber)
{
    rows::account(QStringLiteral("Konto"), akBankAccount, QString(), false, App().profile, QStringLiteral("mBank/Łódź"),
                  QStringLiteral("12 3456"));
    EXPECT_EQ(GetAccountBankName(QStringLiteral("Konto")), QStringLiteral("mBank/Łódź"));
    EXPECT_EQ(GetAccountNumber(QStringLiteral("Konto")), QStringLiteral("12 3456"));
    EXPECT_TRUE(GetAccountBankName(QStringLiteral("Brak")).isEmpty());
}

TEST_F(Accounts, ImportOpensTheDialogWithItsPreset)
{
    const int id = rows::account(QStringLiteral("Konto"));
    QList<std::tuple<int, int, QString>> opened;
    SetImportDialogOpener([&](int accountId, int code, const QString &preset) { opened.append({accountId, code, preset}); });
    EXPECT_TRUE(ImportAccountBPH(QStringLiteral("BKonto")));
    EXPECT_TRUE(ImportAccountInteligo(QStringLiteral("BKonto")));
    EXPECT_TRUE(ImportAccountPEKAO(QStringLiteral("BKonto")));
    EXPECT_TRUE(ImportAccountMBank(QStringLiteral("BKonto")));
    EXPECT_TRUE(ImportAccount(QStringLiteral("BBrak"), 7));
    SetImportDialogOpener({});
    ASSERT_EQ(opened.size(), 5);
    EXPECT_EQ(opened[0], std::make_tuple(id, 1, QStringLiteral("BPH1")));
    EXPECT_EQ(opened[1], std::make_tuple(id, 2, QStringLiteral("INTELIGO1")));
    EXPECT_EQ(opened[2], std::make_tuple(id, 3, QStringLiteral("PEKAO1")));
    EXPECT_EQ(opened[3], std::make_tuple(id, 4, QStringLiteral("MBANK2")));
    EXPECT_EQ(opened[4], std::make_tuple(-1, 7, QString()));
}

TEST_F(Accounts, BalanceIsThePaidPartUpToTheDay)
{
    const int id = rows::account(QStringLiteral("Konto"));
    const int other = rows::account(QStringLiteral("Inne"));
    const QDate day(2008, 3, 5);
    rows::document(id, day.addDays(-10), M("1000"), M("1000"));     // paid income
    rows::document(id, day, M("-250.5"), M("-250.5"));              // paid expense, on the day
    rows::document(id, day.addDays(-1), M("-100"), M("-40"));       // partly paid
    rows::document(id, day.addDays(-2), M("-999"), M("0"));         // planned
    rows::document(id, day.addDays(1), M("5000"), M("5000"));       // next day
    rows::document(other, day, M("77"), M("77"));                   // other account
    rows::document(id, day, M("33"), M("33"), QStringLiteral("Inny")); // other profile

    EXPECT_EQ(GetAccountBalanceByID(id, day), M("709.5"));
    EXPECT_EQ(GetAccountBalanceByID(id, day.addDays(-1)), M("960"));
    EXPECT_EQ(GetAccountBalanceByID(id, day.addDays(1)), M("5709.5"));
    EXPECT_EQ(GetAccountBalanceByID(id, day.addDays(-30)), Money());
    EXPECT_EQ(GetAccountBalanceByID(0, day), Money());
    EXPECT_EQ(GetAccountBalanceByID(-3, day), Money());
    EXPECT_EQ(GetAccountBalance(QStringLiteral("Konto"), day), M("709.5"));
    EXPECT_EQ(GetAccountBalance(QStringLiteral("Brak"), day), Money());
    EXPECT_TRUE(prompt.empty());
}

TEST_F(Accounts, BalanceKeepsFourDecimals)
{
    const int id = rows::account(QStringLiteral("Konto"));
    rows::document(id, QDate(2008, 1, 1), M("0.0001"), M("0.0001"));
    rows::document(id, QDate(2008, 1, 1), M("0.0002"), M("0.0002"));
    EXPECT_EQ(GetAccountBalanceByID(id, QDate(2008, 1, 1)), M("0.0003"));
}

TEST_F(Accounts, BalanceFailureIsReported)
{
    const int id = rows::account(QStringLiteral("Konto"));
    QSqlQuery(App().db()).exec(QStringLiteral("DROP TABLE Documents"));
    EXPECT_EQ(GetAccountBalanceByID(id, QDate(2008, 1, 1)), Money());
    ASSERT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Otwarcie kartoteki kont jest niemożliwe. Sprawdź czy baza danych nie została zablokowana."));
}

TEST_F(Accounts, ExchangeValue)
{
    const int bank = rows::account(QStringLiteral("Konto"));
    const int broker = rows::exchange(QStringLiteral("Makler"), bank);
    const int empty = rows::exchange(QStringLiteral("Pusty"), bank);
    const QDate day(2008, 3, 5);
    EXPECT_EQ(GetExchangeValue(QStringLiteral("Brak"), day), Money());
    // No valuation yet: the marker.
    EXPECT_EQ(GetExchangeValue(QStringLiteral("Makler"), day), kNoExchangeValue);
    SetExchangeValuation([&](int id, const QDate &) { return id == broker ? M("1234.5678") : Money(); });
    EXPECT_EQ(GetExchangeValue(QStringLiteral("Makler"), day), M("1234.5678"));
    EXPECT_EQ(GetExchangeValue(QStringLiteral("Pusty"), day), kNoExchangeValue);
    SetExchangeValuation({});
    EXPECT_EQ(kNoExchangeValue, M("-1"));
    (void)empty;
}

TEST_F(Accounts, OneDefaultAccount)
{
    const int a = rows::account(QStringLiteral("A"), akBankAccount, QString(), true);
    const int b = rows::account(QStringLiteral("B"), akCashWallet);
    const int foreign = rows::account(QStringLiteral("C"), akBankAccount, QString(), true, QStringLiteral("Inny"));
    EXPECT_EQ(GetDefaultAccountID(), a);
    ASSERT_TRUE(SetDefaultAccount(b));
    EXPECT_EQ(GetDefaultAccountID(), b);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ADF = 1 AND AWN = 'Test'")), 1);
    // Another profile's flag is not touched, and its account cannot be made ours.
    EXPECT_EQ(rows::count(QStringLiteral("SELECT ADF FROM Accounts WHERE ID = %1").arg(foreign)), 1);
    ASSERT_TRUE(SetDefaultAccount(foreign));
    EXPECT_EQ(GetDefaultAccountID(), 0);
    ASSERT_TRUE(SetDefaultAccount(0));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ADF = 1 AND AWN = 'Test'")), 0);
}

TEST_F(Accounts, NamesInUse)
{
    const int bank = rows::account(QStringLiteral("Konto"));
    const int card = rows::card(QStringLiteral("Visa"), bank);
    const int broker = rows::exchange(QStringLiteral("Makler"), bank);
    rows::account(QStringLiteral("Obce"), akBankAccount, QString(), false, QStringLiteral("Inny"));
    EXPECT_TRUE(AccountNameUsed(QStringLiteral("Konto")));
    EXPECT_TRUE(AccountNameUsed(QStringLiteral("Kon'to")));
    EXPECT_FALSE(AccountNameUsed(QStringLiteral("Konto"), bank)); // renaming to its own name
    EXPECT_FALSE(AccountNameUsed(QStringLiteral("Obce")));
    EXPECT_TRUE(CardNameUsed(QStringLiteral("Visa")));
    EXPECT_FALSE(CardNameUsed(QStringLiteral("Visa"), card));
    EXPECT_TRUE(ExchangeNameUsed(QStringLiteral("Makler")));
    EXPECT_FALSE(ExchangeNameUsed(QStringLiteral("Makler"), broker));
}

TEST_F(Accounts, LookupObject)
{
    const int id = rows::account(QStringLiteral("Konto"));
    rows::account(QStringLiteral("Konto"), akBankAccount, QString(), false, QStringLiteral("Inny"));
    rows::account(QStringLiteral("Portfel"), akCashWallet);
    TAccounts accounts(App().db());
    EXPECT_EQ(accounts.GetID(QStringLiteral("Konto")), 0); // empty profile name until it is set
    accounts.profile = App().profile;
    EXPECT_EQ(accounts.GetID(QStringLiteral("Konto")), id);
    EXPECT_EQ(accounts.GetID(QStringLiteral("Brak")), 0);
    EXPECT_EQ(accounts.GetCountByType(akBankAccount), 2); // all profiles
    EXPECT_EQ(accounts.GetCountByType(akCashWallet), 1);

    QSqlQuery(App().db()).exec(QStringLiteral("DROP TABLE Accounts"));
    EXPECT_EQ(accounts.GetCountByType(akBankAccount), -1);
    EXPECT_TRUE(accounts.lastError.startsWith(QStringLiteral("TAccounts.GetCountByType failed with message: ")));
    EXPECT_THROW(accounts.GetID(QStringLiteral("Konto")), std::runtime_error);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Query failed"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("TAccounts.GetID failed."));
}

TEST_F(Accounts, LookupFailuresGiveNeutralValues)
{
    QSqlQuery(App().db()).exec(QStringLiteral("DROP TABLE Paycards"));
    AccountRef ref;
    EXPECT_FALSE(GetAccountID(QStringLiteral("Visa"), pmCard, ref));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Odnalezienie wybranego rachunku karty płatniczej jest niemożliwe"));
    AccountList cards = PopulateAccountList(pmCard, true, 0);
    EXPECT_FALSE(cards.ok);
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("PopulateAccountList: Exception: ")));
}

} // namespace

namespace {

TEST_F(Accounts, BalanceIsReadFromTheIndexAlone)
{
    SQLITE_ONLY_TEST(); // the plan of the SQLite engine
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT SUM(DPD) FROM Documents WHERE (DWN = 'Test') "
                                      "AND (DAI = 1) AND (DDT <= '2008-03-05')")));
    QString plan;
    while (q.next())
        plan += q.value(3).toString() + u'\n';
    EXPECT_TRUE(plan.contains(QStringLiteral("COVERING INDEX idxDocumentsBalance"))) << plan.toStdString();
}

TEST_F(Accounts, OlderFileGetsTheBalanceIndex)
{
    SQLITE_ONLY_TEST(); // an upgrade of an older SQLite file
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("DROP INDEX idxDocumentsBalance")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE SchemaVersion SET SVN = 1")));
    QSqlDatabase db = App().db();
    ASSERT_TRUE(db.transaction());
    ASSERT_TRUE(UpgradeSchema(db, 1));
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                         "name = 'idxDocumentsBalance'")),
              1);
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
}

} // namespace
