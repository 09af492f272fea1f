#include "accounts_generator.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

AccountsProfile GenerateAccountsProfile(const QString &connectionName, const AccountsProfileShape &shape)
{
    AccountsProfile out;
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    QRandomGenerator rng(shape.seed);
    auto fail = [&](const QSqlQuery &q) {
        out.error = q.lastError().text();
        db.rollback();
        return out;
    };
    if (!db.transaction()) {
        out.error = db.lastError().text();
        return out;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Accounts (ATI, AWN, ANS, ACR, ADF) VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < shape.accounts; ++i) {
        q.addBindValue(i % 5 == 0 ? 6 : 1);
        q.addBindValue(shape.profile);
        q.addBindValue(QStringLiteral("Konto %1").arg(i + 1, 3, 10, QLatin1Char('0')));
        q.addBindValue(i % 10 == 0 ? QStringLiteral("EUR") : QStringLiteral("PLN"));
        q.addBindValue(i == 0 ? 1 : 0);
        if (!q.exec())
            return fail(q);
        out.accountIds << q.lastInsertId().toInt();
    }
    QList<int> categories;
    q.prepare(QStringLiteral("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < shape.categories; ++i) {
        q.addBindValue(shape.profile);
        q.addBindValue(QStringLiteral("Kategoria %1").arg(i + 1));
        q.addBindValue(i < 20 ? QString() : QStringLiteral("Kategoria %1").arg(i % 20 + 1));
        q.addBindValue(i < 20 ? 0 : 1);
        if (!q.exec())
            return fail(q);
        categories << q.lastInsertId().toInt();
    }
    const QDate lastDay = shape.first.addYears(shape.years).addDays(-1);
    const int days = int(shape.first.daysTo(lastDay)) + 1;
    q.prepare(QStringLiteral("INSERT INTO Documents (DWN, DAI, DPI, DCT, DNM, DNB, DCN, DDT, DVL, DPD, DCF, DPT, DCM) "
                             "VALUES (?, ?, 0, ?, ?, '', -1, ?, ?, ?, 0, ?, '')"));
    const QString transfer = QStringLiteral("Płatność przelewem");
    const QString cash = QStringLiteral("Płatność gotówką");
    for (int i = 0; i < shape.documents; ++i) {
        const int account = out.accountIds[int(rng.bounded(quint32(out.accountIds.size())))];
        const QDate day = shape.first.addDays(rng.bounded(quint32(days)));
        const bool income = rng.bounded(10u) == 0;
        qint64 value = qint64(rng.bounded(1u, 500000u)) * 100; // up to 5000.00
        if (!income)
            value = -value;
        // Most documents are paid, some planned, some partly paid.
        const quint32 state = rng.bounded(20u);
        const qint64 paid = state == 0 ? 0 : state == 1 ? value / 2 : value;
        q.addBindValue(shape.profile);
        q.addBindValue(account);
        q.addBindValue(categories[int(rng.bounded(quint32(categories.size())))]);
        q.addBindValue(QStringLiteral("Dokument %1").arg(i));
        q.addBindValue(day.toString(Qt::ISODate));
        q.addBindValue(value);
        q.addBindValue(paid);
        q.addBindValue(income ? transfer : cash);
        if (!q.exec())
            return fail(q);
    }
    if (!db.commit()) {
        out.error = db.lastError().text();
        return out;
    }
    out.last = lastDay;
    out.ok = true;
    return out;
}
