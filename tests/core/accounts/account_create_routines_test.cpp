// Creation and change of the money holders: the opening document and its factor, the default mark,
// the name checks, the confirmation checks of the four dialogs and what a change keeps.
#include "account_rows.h"
#include "common/credit_card_routines.h"
#include "core/accounts/account_create_routines.h"
#include "core/accounts/account_routines.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>

using namespace AccountCreateRoutines;
using rows::M;

namespace {

class AccountCreate : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()) << home.error().toStdString(); }

    CashAccountForm wallet(const QString &name, const char *balance = "0", const QString &currency = "PLN")
    {
        CashAccountForm f;
        f.name = name;
        f.currency = currency;
        f.balance = M(balance);
        f.date = QStringLiteral("2008-03-01");
        return f;
    }
    BankAccountForm bank(const QString &name)
    {
        BankAccountForm f;
        f.name = name;
        f.bank = QStringLiteral("PKO");
        f.date = QStringLiteral("2008-03-01");
        return f;
    }

    TempHome home;
    ScriptedPrompt prompt;
};

struct OpeningDocument {
    int count = 0;
    int dpi = -99, dct = 0, dcn = 0;
    QString name, number, date, method, comment;
    Money value, paid;
    double factor = -1;
};

OpeningDocument openingDocument(int accountId)
{
    OpeningDocument d;
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT DPI, DCT, DCN, DNM, DNB, DDT, DVL, DPD, DCF, DPT, DCM, DWN FROM Documents "
                             "WHERE DAI = ?"));
    q.addBindValue(accountId);
    EXPECT_TRUE(q.exec());
    while (q.next()) {
        ++d.count;
        d.dpi = q.value(0).isNull() ? -99 : q.value(0).toInt();
        d.dct = q.value(1).toInt();
        d.dcn = q.value(2).toInt();
        d.name = q.value(3).toString();
        d.number = q.value(4).toString();
        d.date = q.value(5).toString();
        d.value = Money::fromRaw(q.value(6).toLongLong());
        d.paid = Money::fromRaw(q.value(7).toLongLong());
        d.factor = q.value(8).toDouble();
        d.method = q.value(9).toString();
        d.comment = q.value(10).toString();
        EXPECT_EQ(q.value(11).toString(), App().profile);
    }
    return d;
}

TEST_F(AccountCreate, OpeningDocumentAndItsFactor)
{
    rows::rate(QStringLiteral("EUR"), M("4.10"), M("4.20"));
    struct Case {
        const char *name;
        const char *balance;
        const char *currency;
        double factor;
    };
    const Case cases[] = {
        {"Minus", "-200.00", "EUR", 4.10},
        {"Plus", "200.00", "EUR", 4.20},
        {"Zero", "0.00", "EUR", 0.0},       // the document is written for a zero balance too
        {"Bez kursu", "200.00", "USD", 1.0}, // no rate row
        {"Złotówki", "-15.5", "PLN", 1.0},
        {"Grosze", "12.345", "eur", 4.20},   // two decimals written, the rate row found in any case
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SaveOutcome out = SaveNewCashAccount(wallet(QString::fromUtf8(c.name), c.balance,
                                                          QString::fromLatin1(c.currency)));
        ASSERT_EQ(out.result, SaveResult::Saved);
        EXPECT_TRUE(out.markable);
        const OpeningDocument d = openingDocument(out.id);
        ASSERT_EQ(d.count, 1);
        EXPECT_EQ(d.name, QStringLiteral("Zasilenie konta"));
        EXPECT_EQ(d.value, M(c.balance).roundedToCents());
        EXPECT_EQ(d.paid, d.value);
        EXPECT_DOUBLE_EQ(d.factor, c.factor);
        EXPECT_EQ(d.dpi, 0); // written, not left to a default
        EXPECT_EQ(d.dct, -1);
        EXPECT_EQ(d.dcn, -1);
        EXPECT_EQ(d.number, QString());
        EXPECT_EQ(d.date, QStringLiteral("2008-03-01"));
        EXPECT_EQ(d.method, QString());
        EXPECT_EQ(d.comment, QString());
    }
    EXPECT_TRUE(prompt.empty());
}

TEST_F(AccountCreate, OpeningFactorRule)
{
    rows::rate(QStringLiteral("EUR"), M("4.1234"), M("4.2"));
    bool ok = false;
    EXPECT_EQ(OpeningFactor(QStringLiteral("EUR"), M("-1"), &ok), M("4.1234"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(OpeningFactor(QStringLiteral("EUR"), M("1"), &ok), M("4.2"));
    EXPECT_EQ(OpeningFactor(QStringLiteral("EUR"), M("0"), &ok), Money());
    EXPECT_EQ(OpeningFactor(QStringLiteral("CHF"), M("0"), &ok), M("1"));
    // Another profile's rates do not count.
    rows::rate(QStringLiteral("USD"), M("3"), M("3"), QStringLiteral("Inny"));
    EXPECT_EQ(OpeningFactor(QStringLiteral("USD"), M("5"), &ok), M("1"));
    // The document keeps two decimals of the factor.
    const SaveOutcome out = SaveNewCashAccount(wallet(QStringLiteral("E"), "-1", QStringLiteral("EUR")));
    ASSERT_EQ(out.result, SaveResult::Saved);
    EXPECT_DOUBLE_EQ(openingDocument(out.id).factor, 4.12);
}

TEST_F(AccountCreate, AccountAndOpeningDocumentAreOneTransaction)
{
    ASSERT_TRUE(TestSql::createRefusal(App().db(), QStringLiteral("noDocuments"),
                                       QStringLiteral("BEFORE INSERT"), QStringLiteral("Documents"), {},
                                       QStringLiteral("zablokowane")));
    const SaveOutcome out = SaveNewBankAccount(bank(QStringLiteral("Konto")));
    EXPECT_EQ(out.result, SaveResult::Failed);
    EXPECT_FALSE(out.markable);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Accounts")), 0); // no account without its balance
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza "
                                                "danych nie została zablokowana."));
}

TEST_F(AccountCreate, NamesAreUniquePerTableAndProfile)
{
    ASSERT_EQ(SaveNewCashAccount(wallet(QStringLiteral("Portfel"))).result, SaveResult::Saved);
    // A bank account with the name of an existing cash wallet.
    EXPECT_EQ(SaveNewBankAccount(bank(QStringLiteral("Portfel"))).result, SaveResult::NameUsed);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe oznaczenie"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Konto o podanej nazwie już istnieje."));
    EXPECT_EQ(SaveNewCashAccount(wallet(QStringLiteral("Portfel"))).result, SaveResult::NameUsed);
    // The apostrophe is dropped in the store and in the check.
    EXPECT_EQ(SaveNewCashAccount(wallet(QStringLiteral("Port'fel"))).result, SaveResult::NameUsed);
    // Another profile may use the name.
    App().profile = QStringLiteral("Inny");
    EXPECT_EQ(SaveNewCashAccount(wallet(QStringLiteral("Portfel"))).result, SaveResult::Saved);
    App().profile = QStringLiteral("Test");

    const int account = rows::account(QStringLiteral("Konto"));
    PaycardForm card;
    card.name = QStringLiteral("Visa");
    card.accountId = account;
    card.date = QStringLiteral("2008-01-31");
    card.type = 0;
    card.interval = 30;
    ASSERT_EQ(SaveNewPaycard(card).result, SaveResult::Saved);
    prompt.clear();
    EXPECT_EQ(SaveNewPaycard(card).result, SaveResult::NameUsed);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Konto o podanej nazwie już istnieje."));
    // A card may have an account's name: the tables are checked each against itself.
    card.name = QStringLiteral("Konto");
    EXPECT_EQ(SaveNewPaycard(card).result, SaveResult::Saved);

    ExchangeForm exchange;
    exchange.name = QStringLiteral("Makler");
    exchange.accountId = account;
    ASSERT_EQ(SaveNewExchange(exchange).result, SaveResult::Saved);
    EXPECT_EQ(SaveNewExchange(exchange).result, SaveResult::NameUsed);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Paycards")), 2);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Exchanges")), 1);
}

// A name holding a character CleanName removes is cleaned once, on creation, the user is told the
// stored name, and the name as typed then books on it: for a wallet, a bank account and a card.
TEST_F(AccountCreate, NamesWithCleanedCharactersCanBeBookedOn)
{
    const int konto = rows::account(QStringLiteral("Konto główne"));
    const QString removed = QStringLiteral("'`~?/\\!#%&*");
    int n = 0;
    for (const QChar c : removed) {
        SCOPED_TRACE(QString(c).toStdString());
        const QString suffix = QString::number(++n);
        // The cash wallet.
        CashAccountForm w = wallet(QStringLiteral("Skarbonka") + c + suffix);
        prompt.clear();
        ASSERT_TRUE(ConfirmCashAccountForm(w, true));
        EXPECT_EQ(w.name, QStringLiteral("Skarbonka") + suffix);
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nazwa konta"));
        EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("\"Skarbonka%1\"").arg(suffix)));
        const SaveOutcome wallet = SaveNewCashAccount(w);
        ASSERT_EQ(wallet.result, SaveResult::Saved);
        AccountRoutines::AccountRef ref;
        ASSERT_TRUE(AccountRoutines::GetAccount(QStringLiteral("Skarbonka") + c + suffix,
                                                QStringLiteral("Płatność gotówką"), ref));
        EXPECT_EQ(ref.accountId, wallet.id);
        // The bank account.
        BankAccountForm b = bank(QStringLiteral("Konto A") + c + QStringLiteral("B ") + suffix);
        ASSERT_TRUE(ConfirmBankAccountForm(b, true));
        const SaveOutcome account = SaveNewBankAccount(b);
        ASSERT_EQ(account.result, SaveResult::Saved);
        ASSERT_TRUE(AccountRoutines::GetAccount(QStringLiteral("Konto A") + c + QStringLiteral("B ") + suffix,
                                                QStringLiteral("Płatność przelewem"), ref));
        EXPECT_EQ(ref.accountId, account.id);
        EXPECT_EQ(AccountRoutines::GetAccountBankName(QStringLiteral("Konto A") + c + QStringLiteral("B ") +
                                                      suffix),
                  QStringLiteral("PKO"));
        // The card.
        PaycardForm card;
        card.name = QStringLiteral("Visa Gold") + c + suffix;
        card.account = QStringLiteral("Konto główne");
        card.typeText = PaycardTypeText(0);
        card.intervalText = SettlementIntervalText(0);
        card.date = QStringLiteral("2008-01-31");
        prompt.clear();
        ASSERT_TRUE(ConfirmPaycardForm(card, BankAccountNames()));
        EXPECT_EQ(card.name, QStringLiteral("Visa Gold") + suffix);
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nazwa konta"));
        const SaveOutcome saved = SaveNewPaycard(card);
        ASSERT_EQ(saved.result, SaveResult::Saved);
        ASSERT_TRUE(AccountRoutines::GetAccount(QStringLiteral("Visa Gold") + c + suffix,
                                                QStringLiteral("Płatność kartą"), ref));
        EXPECT_EQ(ref.accountId, konto);
        EXPECT_EQ(ref.cardId, saved.id);
    }
    // Stored cleaned, so the typed name and its cleaned form are one name.
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ANS LIKE 'Skarbonka%'")),
              int(removed.size()));
    EXPECT_EQ(SaveNewCashAccount(wallet(QStringLiteral("Skarbonka1"))).result, SaveResult::NameUsed);
    // A name of nothing but such characters is refused like a blank one; a clean name says nothing.
    EXPECT_EQ(CashAccountMarks(wallet(QStringLiteral("!!!")), true), Marks({QStringLiteral("ANS")}));
    ExchangeForm exchange;
    exchange.name = QStringLiteral("#%");
    exchange.account = QStringLiteral("Konto główne");
    EXPECT_EQ(ExchangeMarks(exchange), Marks({QStringLiteral("ENM")}));
    exchange.name = QStringLiteral("Makler 100%");
    prompt.clear();
    ASSERT_TRUE(ConfirmExchangeForm(exchange));
    EXPECT_EQ(exchange.name, QStringLiteral("Makler 100"));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nazwa konta"));
    ASSERT_EQ(SaveNewExchange(exchange).result, SaveResult::Saved);
    EXPECT_EQ(AccountRoutines::GetExchangeValue(QStringLiteral("Makler 100%"), QDate(2008, 3, 1)),
              AccountRoutines::kNoExchangeValue);
    CashAccountForm plain = wallet(QStringLiteral(" Portfel "));
    prompt.clear();
    ASSERT_TRUE(ConfirmCashAccountForm(plain, true));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(AccountCreate, RenamesAreChecked)
{
    const int konto = SaveNewBankAccount(bank(QStringLiteral("Konto"))).id;
    SaveNewCashAccount(wallet(QStringLiteral("Portfel")));
    int id = 0, kind = 0;
    BankAccountForm form;
    ASSERT_TRUE(ReadAccount(QStringLiteral("Konto"), id, kind, form));
    EXPECT_EQ(id, konto);
    form.name = QStringLiteral("Portfel");
    EXPECT_EQ(UpdateAccount(id, kind, form), SaveResult::NameUsed);
    form.name = QStringLiteral("Konto"); // its own name is no conflict
    EXPECT_EQ(UpdateAccount(id, kind, form), SaveResult::Saved);

    const int c1 = rows::card(QStringLiteral("Visa"), konto);
    rows::card(QStringLiteral("Maestro"), konto);
    PaycardForm card;
    ASSERT_TRUE(ReadPaycard(QStringLiteral("Visa"), id, card));
    EXPECT_EQ(id, c1);
    card.name = QStringLiteral("Maestro");
    EXPECT_EQ(UpdatePaycard(id, card), SaveResult::NameUsed);

    rows::exchange(QStringLiteral("A"), konto);
    const int e2 = rows::exchange(QStringLiteral("B"), konto);
    ExchangeForm exchange;
    ASSERT_TRUE(ReadExchange(QStringLiteral("B"), id, exchange));
    EXPECT_EQ(id, e2);
    exchange.name = QStringLiteral("A");
    EXPECT_EQ(UpdateExchange(id, exchange), SaveResult::NameUsed);
    exchange.name = QStringLiteral("C");
    EXPECT_EQ(UpdateExchange(id, exchange), SaveResult::Saved);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Exchanges WHERE ENM = 'C'")), 1);
}

TEST_F(AccountCreate, DefaultMark)
{
    EXPECT_EQ(ProfileAccountCount(), 0); // the kind choice then ticks the mark
    const int first = SaveNewCashAccount(wallet(QStringLiteral("Portfel"))).id;
    ASSERT_TRUE(ApplyDefaultMark(first));
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), first);
    EXPECT_EQ(ProfileAccountCount(), 1);
    const int other = rows::account(QStringLiteral("Inne"), 1, QString(), true, QStringLiteral("Inny"));
    const int second = SaveNewBankAccount(bank(QStringLiteral("Konto"))).id;
    ASSERT_TRUE(ApplyDefaultMark(second));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AWN = 'Test' AND ADF = 1")), 1);
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), second);
    // Other profiles keep theirs.
    EXPECT_EQ(rows::count(QStringLiteral("SELECT ADF FROM Accounts WHERE ID = %1").arg(other)), 1);

    // A failing second statement leaves the old default: never none, never two.
    ASSERT_TRUE(TestSql::createRefusal(App().db(), QStringLiteral("noDefault"),
                                       QStringLiteral("BEFORE UPDATE OF ADF"), QStringLiteral("Accounts"),
                                       QStringLiteral("NEW.ADF = 1"), QStringLiteral("zablokowane")));
    EXPECT_FALSE(ApplyDefaultMark(first));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem indeksu"));
    EXPECT_EQ(AccountRoutines::GetDefaultAccountID(), second);
}

TEST_F(AccountCreate, DefaultMarkChoice)
{
    EXPECT_TRUE(DefaultMarkChoice(hkCashWallet, true));
    EXPECT_TRUE(DefaultMarkChoice(hkBankAccount, true));
    EXPECT_TRUE(DefaultMarkChoice(hkPaycard, true)); // allowed, but without effect
    EXPECT_TRUE(prompt.empty());
    EXPECT_FALSE(DefaultMarkChoice(hkExchange, true));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa opcja"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Rachunek inwestycyjny nie może być domyślnym rachunkiem."));
    EXPECT_FALSE(DefaultMarkChoice(hkExchange, false));
}

TEST_F(AccountCreate, CashWalletChecks)
{
    CashAccountForm f = wallet(QStringLiteral("   "));
    EXPECT_EQ(CashAccountMarks(f, true), Marks({QStringLiteral("ANS")}));
    // A blank name is refused with or without the "Wartość" tab.
    EXPECT_FALSE(ConfirmCashAccountForm(f, true));
    EXPECT_FALSE(ConfirmCashAccountForm(f, false));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    EXPECT_EQ(prompt.lastText(), kMarksText);
    f.name = QStringLiteral("  Portfel ");
    f.comment = QStringLiteral(" uwagi ");
    f.currency = QString();
    f.date = QStringLiteral("2008-02-30");
    EXPECT_EQ(CashAccountMarks(f, true), Marks({QStringLiteral("ACR"), QStringLiteral("DDT")}));
    EXPECT_TRUE(CashAccountMarks(f, false).isEmpty()); // the tab's marks go with the tab
    ASSERT_TRUE(ConfirmCashAccountForm(f, false));
    EXPECT_EQ(f.name, QStringLiteral("Portfel"));
    EXPECT_EQ(f.comment, QStringLiteral("uwagi"));
    for (const char *date : {"1899-12-30", "----", "2008-3-1", ""})
        EXPECT_FALSE(IsValidDialogDate(QString::fromLatin1(date))) << date;
    EXPECT_TRUE(IsValidDialogDate(QStringLiteral("1899-12-31")));
}

TEST_F(AccountCreate, BankAccountChecks)
{
    BankAccountForm f = bank(QStringLiteral("/?*"));
    f.bank = QStringLiteral(" ");
    f.debitLimit = M("-1");
    f.creditLimit = M("-1");
    f.sameBankPercent = -0.5;
    f.otherBankMinimum = M("-2");
    f.cashInPercent = -3; // not checked
    f.date = QStringLiteral("20080301");
    EXPECT_EQ(BankAccountMarks(f, true),
              Marks({QStringLiteral("ANS"), QStringLiteral("ABN"), QStringLiteral("ADV"), QStringLiteral("ACV"),
                     QStringLiteral("ATNOC"), QStringLiteral("ATFOH"), QStringLiteral("DDT")}));
    EXPECT_FALSE(ConfirmBankAccountForm(f, true));

    // The limits' marks are shown but do not block.
    f.name = QStringLiteral(" Konto/Bank ");
    f.bank = QStringLiteral("PKO");
    f.branch = QStringLiteral("Centrum");
    f.sameBankPercent = 0.5;
    f.otherBankMinimum = M("2");
    f.date = QStringLiteral("2008-03-01");
    EXPECT_EQ(BankAccountMarks(f, true), Marks({QStringLiteral("ADV"), QStringLiteral("ACV")}));
    ASSERT_TRUE(ConfirmBankAccountForm(f, true));
    EXPECT_EQ(f.name, QStringLiteral("KontoBank"));

    // Without the value tab the date is not looked at.
    f.date = QString();
    EXPECT_TRUE(ConfirmBankAccountForm(f, false));
    f.currency = QString();
    EXPECT_TRUE(ConfirmBankAccountForm(f, false));
    EXPECT_FALSE(ConfirmBankAccountForm(f, true));
}

TEST_F(AccountCreate, BankAccountRowAndItsChange)
{
    BankAccountForm f = bank(QStringLiteral("Konto/Bank"));
    f.branch = QStringLiteral("Centrum");
    f.number = QStringLiteral("12 1020 0000");
    f.currency = QStringLiteral("EUR");
    f.debitLimit = M("1000.005");
    f.sameBankPercent = 0.555;
    f.sameBankMinimum = M("2");
    f.cashInPercent = 1.5;
    ASSERT_TRUE(ConfirmBankAccountForm(f, true));
    const SaveOutcome out = SaveNewBankAccount(f);
    ASSERT_EQ(out.result, SaveResult::Saved);
    ASSERT_TRUE(ApplyDefaultMark(out.id));

    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ATI, ANS, ABN, ABC, ACR, ADV, ATNOC, ATNOH, ASNIC FROM Accounts")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("KontoBank"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("PKO/Centrum"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("12 1020 0000"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("EUR"));
    EXPECT_EQ(q.value(5).toLongLong(), M("1000.00").raw()); // two decimals, half to even
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 0.56);
    EXPECT_EQ(q.value(7).toLongLong(), M("2").raw());
    EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 1.5);

    // Opened again: bank and branch split back, the percentages as stored.
    int id = 0, kind = 0;
    BankAccountForm read;
    ASSERT_TRUE(ReadAccount(QStringLiteral("KontoBank"), id, kind, read));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(read.bank, QStringLiteral("PKO"));
    EXPECT_EQ(read.branch, QStringLiteral("Centrum"));
    EXPECT_DOUBLE_EQ(read.cashInPercent, 1.5);
    EXPECT_EQ(read.currency, QStringLiteral("EUR"));

    // The change writes every field of the dialog but keeps the currency, the kind and the mark.
    read.name = QStringLiteral("Konto główne");
    read.branch = QString();
    read.currency = QStringLiteral("USD"); // not shown in the change: never written
    read.otherBankPercent = 0.1234;
    ASSERT_EQ(UpdateAccount(id, kind, read), SaveResult::Saved);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ANS, ABN, ACR, ADF, ATI, ATFOC, ASNIC FROM Accounts")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Konto główne"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("PKO"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("EUR"));
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 0.1234);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 1.5);
    // The opening document stays as it was.
    EXPECT_EQ(openingDocument(id).count, 1);
}

TEST_F(AccountCreate, CashWalletChangeKeepsItsCurrency)
{
    const int id = SaveNewCashAccount(wallet(QStringLiteral("Portfel"), "10", QStringLiteral("EUR"))).id;
    int readId = 0, kind = 0;
    BankAccountForm form;
    ASSERT_TRUE(ReadAccount(QStringLiteral("Portfel"), readId, kind, form));
    EXPECT_EQ(readId, id);
    EXPECT_EQ(kind, 6);
    form.name = QStringLiteral("Skarbonka");
    form.comment = QStringLiteral("na wakacje");
    form.bank = QStringLiteral("nic"); // a wallet has no bank columns to write
    ASSERT_EQ(UpdateAccount(id, kind, form), SaveResult::Saved);
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ANS, ACS, ACR, ABN FROM Accounts")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Skarbonka"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("na wakacje"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("EUR"));
    EXPECT_EQ(q.value(3).toString(), QString());
}

TEST_F(AccountCreate, PaycardChecksCodesAndChange)
{
    const int konto = rows::account(QStringLiteral("Konto"));
    const QStringList accounts = BankAccountNames();
    ASSERT_EQ(accounts, QStringList({QStringLiteral("Konto")}));

    PaycardForm f;
    f.date = QStringLiteral("2008-1-1");
    f.dailyLimit = M("-1");
    EXPECT_EQ(PaycardMarks(f, accounts),
              Marks({QStringLiteral("CNM"), QStringLiteral("CAI"), QStringLiteral("CTP"), QStringLiteral("CRD"),
                     QStringLiteral("CRI"), QStringLiteral("CDL")}));
    EXPECT_FALSE(ConfirmPaycardForm(f, accounts));
    EXPECT_EQ(prompt.lastText(), kMarksText);

    f.name = QStringLiteral(" Visa ");
    f.account = QStringLiteral("Konto");
    f.typeText = QStringLiteral("kredytu konta");
    f.intervalText = QStringLiteral("COMIESIĘCZNA");
    f.date = QStringLiteral("2008-01-31");
    f.dailyLimit = Money();
    f.monthlyLimit = M("1500.1234");
    f.cashlessPercent = 1.5;
    f.cashlessMinimum = M("0.5");
    f.number = QStringLiteral("4111111111111111");
    ASSERT_TRUE(ConfirmPaycardForm(f, accounts));
    EXPECT_EQ(f.name, QStringLiteral("Visa"));
    EXPECT_EQ(f.type, 1);
    EXPECT_EQ(f.interval, 30);
    EXPECT_EQ(f.accountId, konto);
    ASSERT_EQ(SaveNewPaycard(f).result, SaveResult::Saved);

    int id = 0;
    PaycardForm read;
    ASSERT_TRUE(ReadPaycard(QStringLiteral("Visa"), id, read));
    EXPECT_EQ(read.account, QStringLiteral("Konto"));
    EXPECT_EQ(read.typeText, QStringLiteral("kredytu konta"));
    EXPECT_EQ(read.intervalText, QStringLiteral("Comiesięczna"));
    EXPECT_EQ(read.date, QStringLiteral("2008-01-31"));
    EXPECT_EQ(read.monthlyLimit, M("1500.1234")); // an appended row keeps four decimals
    EXPECT_DOUBLE_EQ(read.cashlessPercent, 1.5);
    EXPECT_EQ(read.number, QStringLiteral("4111111111111111"));

    // Saved unchanged: the fee stays 1.5.
    ASSERT_TRUE(ConfirmPaycardForm(read, accounts));
    ASSERT_EQ(UpdatePaycard(id, read), SaveResult::Saved);
    ASSERT_TRUE(ReadPaycard(QStringLiteral("Visa"), id, read));
    EXPECT_DOUBLE_EQ(read.cashlessPercent, 1.5);
    EXPECT_EQ(read.interval, 30);
    EXPECT_EQ(read.type, 1);
    EXPECT_EQ(read.accountId, konto);
}

TEST_F(AccountCreate, ListsAndCardTexts)
{
    EXPECT_EQ(SettlementIntervalCode(QStringLiteral("bieżąca")), 0);
    EXPECT_EQ(SettlementIntervalCode(QStringLiteral("Cotygodniowa")), 7);
    EXPECT_EQ(SettlementIntervalCode(QStringLiteral("Codzienna")), -1);
    EXPECT_EQ(PaycardTypeCode(QStringLiteral("debetu konta")), 0);
    EXPECT_EQ(PaycardTypeCode(QStringLiteral("Debetu konta")), -1); // the type is a list position
    EXPECT_EQ(SettlementIntervalText(7), QStringLiteral("Cotygodniowa"));
    EXPECT_EQ(SettlementIntervalText(14), QString());

    EXPECT_EQ(CardNumberVerdict(QString()), QStringLiteral("Nie musisz wypełniać"));
    EXPECT_EQ(CardNumberVerdict(QStringLiteral("  ")), QStringLiteral("Nie musisz wypełniać"));
    QString verdict;
    CheckCardNumber(QStringLiteral("4111111111111112"), verdict);
    EXPECT_EQ(CardNumberVerdict(QStringLiteral("4111111111111112")), verdict);
    EXPECT_FALSE(verdict.isEmpty());

    const QStringList currencies = CurrencySymbols();
    EXPECT_TRUE(currencies.contains(QStringLiteral("PLN")));
    EXPECT_TRUE(std::is_sorted(currencies.begin(), currencies.end()));
    const QStringList banks = BankNames();
    EXPECT_TRUE(banks.contains(QStringLiteral("PKO Bank Polski")));
    EXPECT_TRUE(std::is_sorted(banks.begin(), banks.end()));

    rows::account(QStringLiteral("B"), 1);
    rows::account(QStringLiteral("A"), 1);
    rows::account(QStringLiteral("Portfel"), 6);
    rows::account(QStringLiteral("C"), 1, QString(), false, QStringLiteral("Inny"));
    EXPECT_EQ(BankAccountNames(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(AccountCreate, ExchangeAccountChecks)
{
    const int konto = rows::account(QStringLiteral("Konto"));
    ExchangeForm f;
    EXPECT_EQ(ExchangeMarks(f), Marks({QStringLiteral("ENM"), QStringLiteral("EAI")}));
    EXPECT_FALSE(ConfirmExchangeForm(f));
    f.name = QStringLiteral(" Makler ");
    f.account = QStringLiteral("Nieznane");
    ASSERT_TRUE(ConfirmExchangeForm(f));
    EXPECT_EQ(f.accountId, -1); // typed and matching no account
    ASSERT_EQ(SaveNewExchange(f).result, SaveResult::Saved);
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT EAI FROM Exchanges WHERE ENM = 'Makler'")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), -1);
    f.account = QStringLiteral("Konto");
    ASSERT_TRUE(ConfirmExchangeForm(f));
    EXPECT_EQ(f.accountId, konto);
}

} // namespace
