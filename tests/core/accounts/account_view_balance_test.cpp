// The balance history of an account and the correction of its balance.
#include "account_view_fixture.h"

#include "core/accounts/account_routines.h"

using namespace AccountViewRoutines;
using rows::M;

TEST_F(AccountView, BalanceHistoryListsOpeningsAndTransfersWithTheBalance)
{
    const int a = rows::account(QStringLiteral("Konto"));
    const int opening = rows::document(a, QDate(2026, 3, 1), M("1000"), M("1000"));
    exec(QStringLiteral("UPDATE Documents SET DCT = -1, DCN = -1, DNM = 'Zasilenie konta' WHERE ID = %1").arg(opening));
    const int payment = rows::document(a, QDate(2026, 3, 2), M("-100"), M("-100"));
    exec(QStringLiteral("UPDATE Documents SET DCT = 5, DCN = 7 WHERE ID = %1").arg(payment));
    const int transfer = rows::document(a, QDate(2026, 3, 3), M("-200"), M("-200"));
    exec(QStringLiteral("UPDATE Documents SET DCT = -1, DCN = -1 WHERE ID = %1").arg(transfer));
    const int later = rows::document(a, QDate(2026, 4, 3), M("-5"), M("-5"));
    exec(QStringLiteral("UPDATE Documents SET DCT = -1, DCN = -1 WHERE ID = %1").arg(later));

    bool ok = false;
    const QList<BalanceRow> rowsOut = LoadAccountBalances(a, QDate(2026, 3, 1), QDate(2026, 3, 31), &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(rowsOut.size(), 2);
    EXPECT_EQ(rowsOut.at(0).BalanceID, opening);
    EXPECT_EQ(rowsOut.at(0).BalanceName, QStringLiteral("Zasilenie konta"));
    EXPECT_EQ(rowsOut.at(0).BalanceAmount, M("1000"));
    EXPECT_EQ(rowsOut.at(0).BalanceValue, M("1000"));
    EXPECT_EQ(rowsOut.at(1).BalanceID, transfer);
    EXPECT_EQ(rowsOut.at(1).BalanceDate, QDate(2026, 3, 3));
    EXPECT_EQ(rowsOut.at(1).BalanceValue, M("700"));
}

TEST_F(AccountView, CorrectionBooksTheDifference)
{
    const int a = rows::account(QStringLiteral("Konto"));
    rows::document(a, QDate(2026, 3, 1), M("1000"), M("1000"));
    rows::document(a, QDate(2026, 3, 20), M("-100"), M("-100"));

    CorrectionResult r = CorrectAccountBalance(a, QDate(2026, 3, 10), M("1234.5678"));
    ASSERT_TRUE(r.ok);
    EXPECT_GT(r.documentId, 0);
    EXPECT_EQ(r.before, M("1000"));
    EXPECT_EQ(r.difference, M("234.5678"));
    EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(a, QDate(2026, 3, 10)), M("1234.5678"));
    // Later documents keep their effect on top of the corrected balance.
    EXPECT_EQ(AccountRoutines::GetAccountBalanceByID(a, QDate(2026, 3, 31)), M("1134.5678"));
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DNM, DCT, DCN, DDT, DVL, DPD, DPI FROM Documents WHERE ID = %1")
                           .arg(r.documentId)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Korekta salda"));
    EXPECT_EQ(q.value(1).toInt(), -1);
    EXPECT_EQ(q.value(2).toInt(), -1);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("2026-03-10"));
    EXPECT_EQ(q.value(4).toLongLong(), M("234.5678").raw());
    EXPECT_EQ(q.value(5).toLongLong(), M("234.5678").raw());
    EXPECT_EQ(q.value(6).toInt(), 0);
    // It is listed in the history (the test's plain documents have no category and contact either).
    const QList<BalanceRow> history = LoadAccountBalances(a, QDate(2026, 3, 10), QDate(2026, 3, 10));
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.at(0).BalanceID, r.documentId);
    EXPECT_EQ(history.at(0).BalanceValue, M("1234.5678"));

    // The same balance again books nothing; a lower one a negative correction.
    r = CorrectAccountBalance(a, QDate(2026, 3, 10), M("1234.5678"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.documentId, 0);
    r = CorrectAccountBalance(a, QDate(2026, 3, 31), M("-50"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.difference, M("-1184.5678"));
    EXPECT_EQ(AccountRoutines::GetAccountBalance(QStringLiteral("Konto"), QDate(2026, 3, 31)), M("-50"));
}

TEST_F(AccountView, CorrectionRefusals)
{
    const int a = rows::account(QStringLiteral("Konto"));
    const int foreign = rows::account(QStringLiteral("Cudze"), 1, QString(), false, QStringLiteral("Inny"));
    EXPECT_FALSE(CorrectAccountBalance(a, QDate(), M("1")).ok);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Korekta salda"));
    EXPECT_FALSE(CorrectAccountBalance(foreign, QDate(2026, 1, 1), M("1")).ok);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe konto"));
    EXPECT_FALSE(CorrectAccountBalance(0, QDate(2026, 1, 1), M("1")).ok);
    TestSql::createRefusal(App().db(), QStringLiteral("blocked"), QStringLiteral("BEFORE INSERT"),
                           QStringLiteral("Documents"), {}, QStringLiteral("zablokowana"));
    EXPECT_FALSE(CorrectAccountBalance(a, QDate(2026, 1, 1), M("1")).ok);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem zapisywania"));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);
}

TEST_F(AccountView, BalanceCommandNeedsAnAccountEntry)
{
    const int a = rows::account(QStringLiteral("Visa"));
    rows::card(QStringLiteral("Visa"), a);
    EXPECT_EQ(BalanceAccountID(QStringLiteral("AVisa")), a);
    EXPECT_TRUE(prompt.empty());
    for (const QString &key : {QStringLiteral("PVisa"), QStringLiteral("ABrak"), QString()}) {
        prompt.clear();
        EXPECT_EQ(BalanceAccountID(key), 0);
        EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono żadnego konta do skorygowania salda."));
    }
}

TEST_F(AccountView, BrowserOfAnAccountAndOfACard)
{
    const int a = rows::account(QStringLiteral("Konto"), 1, QStringLiteral("EUR"));
    const int card = rows::card(QStringLiteral("Visa"), a);
    exec(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES ('Test', 'Sklep')"));
    const int contact = rows::count(QStringLiteral("SELECT MAX(ID) FROM Contacts"));
    const int p1 = rows::document(a, QDate(2026, 3, 5), M("-20"), M("-20"));
    const int p2 = rows::document(a, QDate(2026, 3, 2), M("100"), M("100"));
    const int unpaid = rows::document(a, QDate(2026, 3, 3), M("-7"), M("0"));
    const int onCard = rows::document(a, QDate(2026, 3, 4), M("-15"), M("-15"));
    const int cardTransfer = rows::document(a, QDate(2026, 3, 6), M("-3"), M("-3"));
    const int opening = rows::document(a, QDate(2026, 3, 1), M("500"), M("500"));
    exec(QStringLiteral("UPDATE Documents SET DCN = %1, DCT = 0 WHERE ID IN (%2, %3, %4, %5)")
             .arg(contact)
             .arg(p1)
             .arg(p2)
             .arg(unpaid)
             .arg(onCard));
    exec(QStringLiteral("UPDATE Documents SET DPI = %1 WHERE ID IN (%2, %3)").arg(card).arg(onCard).arg(cardTransfer));
    exec(QStringLiteral("UPDATE Documents SET DCN = -1 WHERE ID IN (%1, %2)").arg(cardTransfer).arg(opening));

    BrowseOptions o;
    o.holderKind = QStringLiteral("account");
    o.holderId = a;
    o.first = QDate(2026, 3, 1);
    o.last = QDate(2026, 3, 31);
    BrowseResult r = BrowseHolderPayments(o);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.holderName, QStringLiteral("Konto"));
    QList<int> ids;
    for (const BrowseRow &row : r.rows)
        ids << row.ID;
    // Payments by date (the unpaid one is left out), then the transfers and the opening balance.
    ASSERT_EQ(ids.size(), 5);
    EXPECT_EQ(ids.mid(0, 3), QList<int>({p2, onCard, p1}));
    EXPECT_TRUE(ids.contains(cardTransfer) && ids.contains(opening));
    EXPECT_EQ(r.paymentCount, 3);
    EXPECT_EQ(r.total, M("562"));
    EXPECT_EQ(r.rows.at(0).Company, QStringLiteral("Sklep"));
    EXPECT_EQ(r.rows.at(0).Value, QStringLiteral("100,00 EUR"));
    EXPECT_EQ(r.header, QStringLiteral("Konto - płatności sortowane według daty "));
    EXPECT_EQ(r.summary, QStringLiteral("Liczba płatności: 3. Saldo płatności: 562,00 EUR"));

    o.mode = BrowseMode::Expenses;
    o.order = BrowseOrder::ByValue;
    r = BrowseHolderPayments(o);
    EXPECT_EQ(r.header, QStringLiteral("Konto - wydatki sortowane według kwoty "));
    ASSERT_GE(r.rows.size(), 2);
    EXPECT_EQ(r.rows.at(0).ID, p1);

    // A card: its payment, then its transfer (DPI of the card, no contact).
    BrowseOptions c = o;
    c.holderKind = QStringLiteral("paycard");
    c.holderId = card;
    c.mode = BrowseMode::All;
    r = BrowseHolderPayments(c);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows.at(0).ID, onCard);
    EXPECT_EQ(r.rows.at(1).ID, cardTransfer);
    EXPECT_EQ(r.rows.at(1).Company, QString());
    EXPECT_EQ(r.currency, QStringLiteral("EUR"));

    // An unknown holder is reported.
    c.holderId = 999;
    prompt.clear();
    EXPECT_FALSE(BrowseHolderPayments(c).ok);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Odnalezienie badanego konta jest niemożliwe."));
}
