// Two machines writing the one server database at the same moment: the same statement imported,
// the same month created, payments of the same name on the same day.
#include "server_fixture.h"

#include "common/codepage.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{

class TwoMachines : public ServerTest
{
protected:
    // A statement of the account in the bank's CSV form: `rows` payments over three months.
    QString statementFile(int rows)
    {
        QString text =
            QStringLiteral("\"Id\",\"Data księgowania\",\"Data zlecona\",\"Typ transakcji\",\"Kwota\","
                           "\"Waluta\",\"Saldo po transakcji\",\"Rachunek nadawcy/odbiorcy\","
                           "\"Nazwa nadawcy/odbiorcy\",\"Tytuł(1)\",\"Tytuł(2)\",\"Tytuł(3)\","
                           "\"Tytuł(4)\"\r\n");
        for (int i = 1; i <= rows; ++i) {
            const QDate day = QDate(2024, 1, 1).addDays(i % 90);
            const QString amount = (i % 7 == 0 ? QString() : QStringLiteral("-")) +
                                   QString::number(i * 3 + 1) + u'.' + QString::number(10 + i % 90);
            text += QStringLiteral("\"%1\",\"%2\",\"%2\",\"Przelew z rachunku\",\"%3\",\"PLN\",\"0.00\",\"\","
                                   "\"Sklep %4\",\"Zakupy %1\",\"\",\"\",\"\"\r\n")
                        .arg(QString::number(i), day.toString(Qt::ISODate), amount, QString::number(i % 13));
        }
        const QString path = home.path() + QStringLiteral("wyciag.csv");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(EncodeText(text, CodePage::Windows1250));
        return path;
    }
    static QJsonObject json(const QString &line)
    {
        return QJsonDocument::fromJson(line.trimmed().toUtf8()).object();
    }
};

TEST_F(TwoMachines, SameStatementPostedAtOnceIsStoredOnce)
{
    const int rows = 240;
    const QString file = statementFile(rows);
    ASSERT_FALSE(file.isEmpty());
    Machine a, b;
    ASSERT_TRUE(
        runTogether({QStringLiteral("import"), QStringLiteral("--account"), QStringLiteral("Konto"),
                     QStringLiteral("--format"), QStringLiteral("inteligo"), file, QStringLiteral("--json")},
                    a, b));
    ASSERT_EQ(a.code(), 0) << a.err().toStdString();
    ASSERT_EQ(b.code(), 0) << b.err().toStdString();
    // One of them posted everything, the other found every row stored.
    const QJsonObject ra = json(a.out()), rb = json(b.out());
    EXPECT_EQ(ra.value(QStringLiteral("posted")).toInt() + rb.value(QStringLiteral("posted")).toInt(), rows);
    EXPECT_EQ(ra.value(QStringLiteral("skipped")).toInt() + rb.value(QStringLiteral("skipped")).toInt(),
              rows);

    EXPECT_EQ(count(QStringLiteral("SELECT ID FROM Documents")), rows);
    EXPECT_EQ(count(QStringLiteral("SELECT DNB, DDT FROM Documents GROUP BY DNB, DDT HAVING COUNT(*) > 1")),
              0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT CSN FROM Contacts WHERE CWN = 'Test' GROUP BY CSN HAVING COUNT(*) > 1")),
        0);
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT CNM FROM Categories WHERE CWN = 'Test' GROUP BY CNM HAVING COUNT(*) > 1")),
              0);
    const QString kept = keptMonths();
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_EQ(kept, recountedMonths());
}

TEST_F(TwoMachines, SameMonthCreatedAtOnceIsOneMonth)
{
    Machine a, b;
    ASSERT_TRUE(runTogether(
        {QStringLiteral("month"), QStringLiteral("add"), QStringLiteral("2025"), QStringLiteral("Marzec")}, a,
        b));
    // The one that came second finds the month there and says so.
    EXPECT_EQ((a.code() == 0) + (b.code() == 0), 1)
        << a.err().toStdString() << " / " << b.err().toStdString();
    const QString refusal = a.code() == 0 ? b.err() : a.err();
    EXPECT_FALSE(refusal.trimmed().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT ID FROM Intervals WHERE IWN = 'Test' AND IDT = '2025-03-01'")), 1);
}

TEST_F(TwoMachines, SameNameOnTheSameDayGetsTheNextNumber)
{
    // The contact exists, so both machines only number the payment.
    ASSERT_TRUE(
        scalar(QStringLiteral("INSERT INTO Contacts (CWN, CSN) VALUES ('Test', 'Piekarnia') RETURNING ID"))
            .isValid());
    Machine a, b;
    ASSERT_TRUE(runTogether({QStringLiteral("doc"), QStringLiteral("add"), QStringLiteral("--account"),
                             QStringLiteral("Konto"), QStringLiteral("--category"), QStringLiteral("Wydatki"),
                             QStringLiteral("--contact"), QStringLiteral("Piekarnia"),
                             QStringLiteral("--date"), QStringLiteral("2025-03-14"),
                             QStringLiteral("--value"), QStringLiteral("-8.50"), QStringLiteral("--paid"),
                             QStringLiteral("-8.50"), QStringLiteral("--name"), QStringLiteral("Chleb")},
                            a, b));
    ASSERT_EQ(a.code(), 0) << a.err().toStdString();
    ASSERT_EQ(b.code(), 0) << b.err().toStdString();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(DNM, '|' ORDER BY DNM) FROM Documents WHERE DWN = 'Test' "
                              "AND DDT = '2025-03-14'"))
            .toString(),
        QStringLiteral("Chleb|Chleb (kolejna)"));
    EXPECT_EQ(count(QStringLiteral("SELECT ID FROM Contacts WHERE CWN = 'Test' AND CSN = 'Piekarnia'")), 1);
    EXPECT_EQ(keptMonths(), recountedMonths());
}

// Both machines find no categories before the lock; the one that copies second finds the tree there.
TEST_F(TwoMachines, FirstStartOfANewProfileOnTwoMachinesCopiesTheCategoriesOnce)
{
    Machine a(QStringLiteral("Nowy")), b(QStringLiteral("Nowy"));
    ASSERT_TRUE(runTogether({QStringLiteral("category"), QStringLiteral("list")}, a, b));
    ASSERT_EQ(a.code(), 0) << a.err().toStdString();
    ASSERT_EQ(b.code(), 0) << b.err().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT ID FROM Categories WHERE CWN = 'Nowy'")),
              count(QStringLiteral("SELECT ID FROM Categories WHERE CWN = 'Demonstracja'")));
}

} // namespace
