// Transfers between own holders: the lists by form, currencies and the suggested rate, the amounts
// with fees, commission and rate, the confirmation checks and the pair of documents.
#include "account_rows.h"
#include "core/accounts/account_routines.h"
#include "core/accounts/transfer_routines.h"
#include "core/documents/document_routines.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include "datastore/database_routines.h"

#include <gtest/gtest.h>

using namespace TransferRoutines;
using rows::M;

namespace {

class Transfers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.ok()) << home.error().toStdString(); }

    static void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(App().db());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    TransferForm chosen(const QString &form, const QString &source, const QString &destination, const char *amount)
    {
        TransferForm f;
        f.form = form;
        f.source = source;
        f.destination = destination;
        f.date = QStringLiteral("2008-03-10");
        EXPECT_TRUE(ChooseSource(f));
        EXPECT_TRUE(ChooseDestination(f));
        ApplySuggestedRate(f);
        f.amount = M(amount);
        ComputeValues(f);
        return f;
    }

    TempHome home;
    ScriptedPrompt prompt;
};

struct Half {
    int account = 0, card = -1, category = 0, contact = 0;
    QString method, name, number, date;
    Money value, paid;
    double factor = -1;
};

QList<Half> halves()
{
    QList<Half> list;
    QSqlQuery q(App().db());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT DAI, DPI, DCT, DCN, DPT, DNM, DNB, DDT, DVL, DPD, DCF, DWN FROM Documents "
                                      "ORDER BY ID")));
    while (q.next()) {
        Half h;
        h.account = q.value(0).toInt();
        h.card = q.value(1).isNull() ? -1 : q.value(1).toInt();
        h.category = q.value(2).toInt();
        h.contact = q.value(3).toInt();
        h.method = q.value(4).toString();
        h.name = q.value(5).toString();
        h.number = q.value(6).toString();
        h.date = q.value(7).toString();
        h.value = Money::fromRaw(q.value(8).toLongLong());
        h.paid = Money::fromRaw(q.value(9).toLongLong());
        h.factor = q.value(10).isNull() ? -1 : q.value(10).toDouble();
        EXPECT_EQ(q.value(11).toString(), App().profile);
        list << h;
    }
    return list;
}

TEST_F(Transfers, ListsByForm)
{
    rows::account(QStringLiteral("Konto B"), 1);
    rows::account(QStringLiteral("Konto A"), 1);
    rows::account(QStringLiteral("Portfel"), 6);
    rows::account(QStringLiteral("Obce"), 1, QString(), false, QStringLiteral("Inny"));
    const int konto = rows::account(QStringLiteral("Konto C"), 1);
    rows::card(QStringLiteral("Visa"), konto);
    rows::card(QStringLiteral("Amex"), konto);

    EXPECT_EQ(TransferForms(), QStringList({QStringLiteral("Płatność gotówką"), QStringLiteral("Płatność kartą"),
                                            QStringLiteral("Płatność przelewem")}));
    HolderLists l = TransferLists(kCashForm);
    EXPECT_EQ(l.sources, QStringList({QStringLiteral("Konto A"), QStringLiteral("Konto B"), QStringLiteral("Konto C"),
                                      QStringLiteral("Portfel")}));
    EXPECT_EQ(l.destinations, l.sources);
    l = TransferLists(kCardForm);
    EXPECT_EQ(l.sources, QStringList({QStringLiteral("Amex"), QStringLiteral("Visa")}));
    EXPECT_EQ(l.destinations, QStringList({QStringLiteral("Portfel")}));
    l = TransferLists(kTransferForm);
    EXPECT_EQ(l.sources, QStringList({QStringLiteral("Konto A"), QStringLiteral("Konto B"), QStringLiteral("Konto C")}));
    EXPECT_TRUE(TransferLists(QStringLiteral("Przelew")).sources.isEmpty());
}

TEST_F(Transfers, CurrenciesAndSuggestedRate)
{
    rows::account(QStringLiteral("Złotówki"), 1, QStringLiteral("PLN"));
    rows::account(QStringLiteral("Puste"), 1, QString()); // a blank currency is PLN
    rows::account(QStringLiteral("Euro"), 1, QStringLiteral("EUR"));
    rows::account(QStringLiteral("Dolary"), 1, QStringLiteral("usd"));
    rows::account(QStringLiteral("Franki"), 1, QStringLiteral("CHF"));
    rows::rate(QStringLiteral("EUR"), M("4.0"), M("3.9"));
    rows::rate(QStringLiteral("USD"), M("3.0"), M("2.95"));

    // From PLN: 1 / the destination's buy factor; 100.00 credits 25.00 before fees.
    TransferForm f = chosen(kTransferForm, QStringLiteral("Złotówki"), QStringLiteral("Euro"), "100");
    EXPECT_TRUE(CurrenciesDiffer(f));
    EXPECT_EQ(f.sourceCurrency, QStringLiteral("PLN"));
    EXPECT_EQ(f.destinationCurrency, QStringLiteral("EUR"));
    EXPECT_EQ(f.rate, M("0.25"));
    EXPECT_EQ(f.destinationValue, M("25"));
    f = chosen(kTransferForm, QStringLiteral("Puste"), QStringLiteral("Dolary"), "100");
    EXPECT_EQ(f.rate, M("0.3333"));
    EXPECT_EQ(f.destinationValue, M("33.33"));
    // Into PLN: the source's sell factor.
    f = chosen(kTransferForm, QStringLiteral("Euro"), QStringLiteral("Złotówki"), "10");
    EXPECT_EQ(f.rate, M("3.9"));
    EXPECT_EQ(f.destinationValue, M("39"));
    // Between two other currencies the rate is to be typed.
    f = chosen(kTransferForm, QStringLiteral("Euro"), QStringLiteral("Dolary"), "10");
    EXPECT_EQ(f.rate, Money());
    EXPECT_EQ(TransferMarks(f, TransferLists(kTransferForm)), QStringList({QStringLiteral("ExchangeRate")}));
    // A currency without a rate: no division by zero, the rate is to be typed.
    f = chosen(kTransferForm, QStringLiteral("Złotówki"), QStringLiteral("Franki"), "10");
    EXPECT_EQ(f.rate, Money());
    EXPECT_FALSE(ConfirmTransfer(f, TransferLists(kTransferForm)));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    // Equal currencies: no exchange.
    f = chosen(kTransferForm, QStringLiteral("Złotówki"), QStringLiteral("Puste"), "10");
    EXPECT_FALSE(CurrenciesDiffer(f));
    EXPECT_EQ(f.rate, M("1"));
}

TEST_F(Transfers, UnknownHolderIsReported)
{
    TransferForm f;
    f.source = QStringLiteral("Nieznane");
    EXPECT_FALSE(ChooseSource(f));
    EXPECT_EQ(f.sourceAccount, 0);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Wystąpił problem dostępu do bazy danych"));
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Wprowadzone oznaczenie konta jest nieprawidłowe.")));
    f.form = kCardForm;
    EXPECT_FALSE(ChooseSource(f));
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral("Wprowadzone oznaczenie karty jest nieprawidłowe.")));
    f.source.clear();
    prompt.clear();
    EXPECT_TRUE(ChooseSource(f)); // blank: no source, no message
    EXPECT_TRUE(prompt.empty());
}

TEST_F(Transfers, ValuesWithFeesCommissionAndRate)
{
    const int bank = rows::account(QStringLiteral("Konto"), 1, QStringLiteral("PLN"), false, App().profile,
                                   QStringLiteral("PKO/Centrum"));
    exec(QStringLiteral("UPDATE Accounts SET ASNOC = 1, ASNOH = ?, ATNOC = 0.5, ATNOH = ?, ATFOC = 1, ATFOH = ? "
                        "WHERE ID = ?"),
         {M("2").raw(), M("2").raw(), M("5").raw(), bank});
    const int euro = rows::account(QStringLiteral("Euro"), 6, QStringLiteral("EUR"));
    exec(QStringLiteral("UPDATE Accounts SET ASNIC = 0.5, ASNIH = ? WHERE ID = ?"), {M("1").raw(), euro});
    const int same = rows::account(QStringLiteral("Drugie"), 1, QStringLiteral("PLN"), false, App().profile,
                                   QStringLiteral("pko"));
    rows::account(QStringLiteral("Obce"), 1, QStringLiteral("PLN"), false, App().profile, QStringLiteral("mBank"));
    const int wallet = rows::account(QStringLiteral("Portfel"), 6, QStringLiteral("PLN"));
    exec(QStringLiteral("UPDATE Accounts SET ASNIC = 0, ASNIH = ? WHERE ID = ?"), {M("0.5").raw(), wallet});
    const int card = rows::card(QStringLiteral("Visa"), bank);
    exec(QStringLiteral("UPDATE Paycards SET CNOC = 2, CNOH = ? WHERE ID = ?"), {M("5").raw(), card});
    rows::rate(QStringLiteral("EUR"), M("4.0"), M("3.9"));
    (void)same;

    struct Case {
        const char *title;
        QString form, source, destination;
        const char *amount;
        double commission;
        const char *commissionMinimum;
        const char *taken;
        const char *credited;
    };
    const Case cases[] = {
        // cash out 1 % (at least 2) = 2; commission 2 % of 102 = 2.04, at least 3; 100 x 0.25 less the
        // deposit fee 0.5 % of 25 (at least 1).
        {"cash with exchange", kCashForm, "Konto", "Euro", "100", 2, "3", "105", "24"},
        {"cash with commission", kCashForm, "Konto", "Euro", "1000", 2, "3", "1030.2", "248.75"},
        {"cash, same currency", kCashForm, "Konto", "Portfel", "100", 2, "3", "102", "99.5"},
        {"transfer, same bank", kTransferForm, "Konto", "Drugie", "1000", 0, "0", "1005", "1000"},
        {"transfer, same bank, minimum", kTransferForm, "Konto", "Drugie", "100", 0, "0", "102", "100"},
        {"transfer, other bank", kTransferForm, "Konto", "Obce", "100", 0, "0", "105", "100"},
        {"card", kCardForm, "Visa", "Portfel", "100", 0, "0", "105", "99.5"},
        {"card, larger", kCardForm, "Visa", "Portfel", "1000", 0, "0", "1020", "999.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        TransferForm f;
        f.form = c.form;
        f.source = c.source;
        f.destination = c.destination;
        ASSERT_TRUE(ChooseSource(f));
        ASSERT_TRUE(ChooseDestination(f));
        ApplySuggestedRate(f);
        f.amount = M(c.amount);
        f.commissionPercent = c.commission;
        f.commissionMinimum = M(c.commissionMinimum);
        ComputeValues(f);
        EXPECT_EQ(f.sourceValue, M(c.taken));
        EXPECT_EQ(f.destinationValue, M(c.credited));
    }
    // A typed rate counts as typed.
    TransferForm f = chosen(kCashForm, QStringLiteral("Konto"), QStringLiteral("Euro"), "100");
    f.rate = M("0.2");
    ComputeValues(f);
    EXPECT_EQ(f.destinationValue, M("19"));
    EXPECT_EQ(f.cardId, 0);
    f = chosen(kCardForm, QStringLiteral("Visa"), QStringLiteral("Portfel"), "10");
    EXPECT_EQ(f.cardId, card);
    EXPECT_EQ(f.sourceAccount, bank);
    EXPECT_TRUE(prompt.empty());
}

TEST_F(Transfers, ConfirmationChecks)
{
    rows::account(QStringLiteral("Konto"), 1);
    rows::account(QStringLiteral("Portfel"), 6);
    const HolderLists lists = TransferLists(kCashForm);

    TransferForm f;
    f.date = QStringLiteral("2008-02-30");
    EXPECT_EQ(TransferMarks(f, lists), QStringList({QStringLiteral("TSA"), QStringLiteral("TDA"), QStringLiteral("TDT"),
                                                    QStringLiteral("TVL")}));
    EXPECT_FALSE(ConfirmTransfer(f, lists));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Niektóre pola oznaczone symbolem gwiazdki nie zostały poprawnie "
                                                "wypełnione. Wprowadź prawidłowe dane oraz wybierz odpowiednie "
                                                "elementy z list."));
    f.form = QStringLiteral("Przelew");
    EXPECT_TRUE(TransferMarks(f, lists).contains(QStringLiteral("TPT")));

    // The same holder on both sides.
    f = chosen(kCashForm, QStringLiteral(" Konto "), QStringLiteral("Konto"), "10");
    EXPECT_FALSE(ConfirmTransfer(f, lists));
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Tworzenie transferu jest niemożliwe jeżeli wybrano to samo konto źródłowe i docelowe."));

    // Equal currencies ignore any commission typed earlier.
    f = chosen(kCashForm, QStringLiteral("Konto"), QStringLiteral("Portfel"), "10");
    f.commissionPercent = 50;
    f.commissionMinimum = M("7");
    f.rate = M("3");
    f.sourceValue = M("999"); // edited by hand, recomputed
    ASSERT_TRUE(ConfirmTransfer(f, lists));
    EXPECT_EQ(f.rate, M("1"));
    EXPECT_EQ(f.commissionPercent, 0);
    EXPECT_EQ(f.sourceValue, M("10"));
    EXPECT_EQ(f.destinationValue, M("10"));
}

TEST_F(Transfers, PairOfDocuments)
{
    const int bank = rows::account(QStringLiteral("Konto"), 1);
    const int wallet = rows::account(QStringLiteral("Portfel"), 6);
    const int card = rows::card(QStringLiteral("Visa"), bank);
    exec(QStringLiteral("UPDATE Paycards SET CNOH = ? WHERE ID = ?"), {M("3").raw(), card});

    TransferForm f = chosen(kCardForm, QStringLiteral("Visa"), QStringLiteral("Portfel"), "100.1234");
    ASSERT_TRUE(ConfirmTransfer(f, TransferLists(kCardForm)));
    const BookedTransfer booked = BookTransfer(f, QDateTime(QDate(2008, 3, 11), QTime(14, 5, 9)));
    ASSERT_TRUE(booked.ok);
    EXPECT_EQ(booked.stamp, QStringLiteral("20080311140509"));
    const QList<Half> h = halves();
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].account, bank); // the card's account
    EXPECT_EQ(h[0].card, card);    // only the source carries the card
    EXPECT_EQ(h[0].name, QStringLiteral("Transfer na konto Portfel"));
    EXPECT_EQ(h[0].value, M("-103.1234")); // four decimals kept
    EXPECT_EQ(h[1].account, wallet);
    EXPECT_EQ(h[1].card, 0);
    EXPECT_EQ(h[1].name, QStringLiteral("Transfer z konta Visa"));
    EXPECT_EQ(h[1].value, M("100.1234"));
    for (const Half &x : h) {
        EXPECT_EQ(x.paid, x.value);
        EXPECT_EQ(x.number, QStringLiteral("20080311140509"));
        EXPECT_EQ(x.date, QStringLiteral("2008-03-10")); // the transfer date, not the stamp's
        EXPECT_EQ(x.method, QStringLiteral("Płatność kartą"));
        EXPECT_EQ(x.category, -1);
        EXPECT_EQ(x.contact, -1);
        EXPECT_EQ(x.factor, 0.0);
    }
    EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(wallet, QDate(2008, 3, 10)), M("100.1234"));
}

TEST_F(Transfers, StampsStayDistinct)
{
    rows::account(QStringLiteral("Konto"), 1);
    rows::account(QStringLiteral("Portfel"), 6);
    const QDateTime moment(QDate(2008, 3, 11), QTime(14, 5, 59));
    TransferForm f = chosen(kCashForm, QStringLiteral("Konto"), QStringLiteral("Portfel"), "10");
    ASSERT_TRUE(ConfirmTransfer(f, TransferLists(kCashForm)));
    const BookedTransfer first = BookTransfer(f, moment);
    const BookedTransfer second = BookTransfer(f, moment);
    const BookedTransfer third = BookTransfer(f, moment);
    ASSERT_TRUE(first.ok && second.ok && third.ok);
    EXPECT_EQ(first.stamp, QStringLiteral("20080311140559"));
    EXPECT_EQ(second.stamp, QStringLiteral("20080311140600"));
    EXPECT_EQ(third.stamp, QStringLiteral("20080311140601"));
    // On another date the same moment is free.
    f.date = QStringLiteral("2008-03-12");
    EXPECT_EQ(BookTransfer(f, moment).stamp, QStringLiteral("20080311140559"));
    // Deleting one transfer takes its own pair only.
    ASSERT_TRUE(DocumentRoutines::DeleteDocument(second.sourceDocument));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 6);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE DNB = '20080311140600'")), 0);
}

TEST_F(Transfers, PairWrittenOrNotAtAll)
{
    rows::account(QStringLiteral("Konto"), 1);
    rows::account(QStringLiteral("Portfel"), 6);
    TestSql::createRefusal(App().db(), QStringLiteral("noSecondHalf"), QStringLiteral("BEFORE INSERT"),
                           QStringLiteral("Documents"), QStringLiteral("NEW.DNM LIKE 'Transfer z konta%'"),
                           QStringLiteral("zablokowane"));
    TransferForm f = chosen(kCashForm, QStringLiteral("Konto"), QStringLiteral("Portfel"), "10");
    ASSERT_TRUE(ConfirmTransfer(f, TransferLists(kCashForm)));
    const BookedTransfer booked = BookTransfer(f, QDateTime::currentDateTime());
    EXPECT_FALSE(booked.ok);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0); // the first half went back
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza "
                                                "danych nie została zablokowana."));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Zapisanie transferu zostało anulowane."));
}

TEST_F(Transfers, LockHeldByAnotherProgramWritesNothingAndSaysSo)
{
    rows::account(QStringLiteral("Konto"), 1);
    rows::account(QStringLiteral("Portfel"), 6);
    TransferForm f = chosen(kCashForm, QStringLiteral("Konto"), QStringLiteral("Portfel"), "10");
    ASSERT_TRUE(ConfirmTransfer(f, TransferLists(kCashForm)));
    QSqlDatabase other = home.openSecondConnection(QStringLiteral("other"));
    ASSERT_TRUE(BeginWriteTransaction(other));
    ASSERT_TRUE(SetBusyTimeout(App().db(), 200));
    EXPECT_FALSE(BookTransfer(f, QDateTime::currentDateTime()).ok);
    EXPECT_EQ(prompt.lastText(), DatabaseBusyText());
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Zapisanie transferu zostało anulowane."));
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);
}

} // namespace
