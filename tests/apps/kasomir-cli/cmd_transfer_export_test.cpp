// kasomir-cli doc export-transfer: a stored transfer appended to the bank interchange file.
#include "support/cli_runner.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

CliRun cli(const QString &home, const QStringList &args)
{
    return RunCliOnHome(home, QStringLiteral("Dom"), args);
}

// Fills in what no command sets yet: the payee's address and account number.
void setPayee(const QString &home)
{
    {
        HomeDatabase database(home);
        ASSERT_TRUE(database.isOpen()) << database.error().toStdString();
        QSqlQuery q(database.db());
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Contacts SET CAS = 'Polna 1', CCN = 'Łódź', "
                                          "CBA = '98114020040000555566667777' WHERE CSN = 'Gazownia'")));
        ASSERT_EQ(q.numRowsAffected(), 1);
    }
}

} // namespace

TEST(CliTransferExport, AppendsTheStoredTransfer)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(cli(home, {QStringLiteral("init")}).code, 0);
    ASSERT_EQ(cli(home, {QStringLiteral("profile"), QStringLiteral("set"), QStringLiteral("--first"),
                         QStringLiteral("Jan"), QStringLiteral("--last"), QStringLiteral("Kowalski"),
                         QStringLiteral("--city"), QStringLiteral("Kraków"), QStringLiteral("--address"),
                         QStringLiteral("Długa 5"), QStringLiteral("--postal"), QStringLiteral("30-001")})
                  .code,
              0);
    ASSERT_EQ(cli(home, {QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("bank"),
                         QStringLiteral("--name"), QStringLiteral("Konto"), QStringLiteral("--bank"),
                         QStringLiteral("PKO"), QStringLiteral("--number"),
                         QStringLiteral("12102055581111222233334444")})
                  .code,
              0);
    CliRun r = cli(home, {QStringLiteral("doc"), QStringLiteral("add"), QStringLiteral("--account"),
                          QStringLiteral("Konto"), QStringLiteral("--category"), QStringLiteral("Żywność"),
                          QStringLiteral("--contact"), QStringLiteral("Gazownia"), QStringLiteral("--date"),
                          QStringLiteral("2026-03-05"), QStringLiteral("--value"), QStringLiteral("-123.45"),
                          QStringLiteral("--name"), QStringLiteral("Gaz luty"), QStringLiteral("--method"),
                          QStringLiteral("Płatność przelewem")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString id = r.out.split(u'\t').value(0).trimmed();
    const QString file = dir.filePath(QStringLiteral("przelewy.txt"));

    // The payee has no account number yet: the dialog's check, nothing written.
    r = cli(home, {QStringLiteral("doc"), QStringLiteral("export-transfer"), id, file});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Nieprawidłowe informacje: Wprowadź konto odbiorcy.")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file));

    setPayee(home);
    for (int i = 0; i < 2; ++i) {
        r = cli(home, {QStringLiteral("doc"), QStringLiteral("export-transfer"), id, file});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    EXPECT_EQ(
        r.out.trimmed(),
        QStringLiteral(
            "110,20260305,12345,10205558,0,\"12102055581111222233334444\",\"98114020040000555566667777\","
            "\"Jan Kowalski||Długa 5|Kraków\",\"Gazownia||Polna 1|Łódź\",0,11402004,\"Gaz luty\","
            "\"\",\"\",\"51\""));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_TRUE(bytes.contains("|Krak\xa2w\""));

    EXPECT_EQ(
        cli(home, {QStringLiteral("doc"), QStringLiteral("export-transfer"), QStringLiteral("999"), file})
            .code,
        1);
    EXPECT_EQ(
        cli(home, {QStringLiteral("doc"), QStringLiteral("export-transfer"), QStringLiteral("x"), file}).code,
        2);
}
