#pragma once
// A profile with a default account and a few categories on a fresh database, a handheld folder
// and a local folder; helpers to write payments files and read documents back.

#include "apps/synchro/core/device_folder.h"
#include "apps/synchro/core/synchro_routines.h"

#include "common/codepage.h"
#include "datastore/app_context.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace synchro_test {

inline const QByteArray kHeader = "\"ID\",\"PaymentDate\",\"PaymentTitle\",\"PaymentContact\",\"PaymentCategory\","
                                  "\"PaymentMethod\",\"PaymentValue\"\r\n";

struct Document {
    qint64 id = 0;
    QString name, reference, date, method, contact, category;
    qint64 value = 0, paid = 0, account = 0, card = -1;
    double factor = -1;
};

class SynchroFixture : public ::testing::Test {
protected:
    TempHome home{QStringLiteral("Jan")};
    QTemporaryDir deviceDir;
    ScriptedPrompt prompt{mrOk};
    int account = 0;

    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        account = int(exec("INSERT INTO Accounts (ATI, AWN, ANS, ADF) VALUES (6, 'Jan', 'Portfel', 1)"));
        exec("INSERT INTO Accounts (ATI, AWN, ANS, ADF) VALUES (1, 'Jan', 'Bank', 0)");
        exec("INSERT INTO Accounts (ATI, AWN, ANS, ADF) VALUES (1, 'Ewa', 'Bank Ewy', 1)");
        for (const char *c : {"Dochody", "Wydatki", "Żywność", "Paliwo"})
            category(QString::fromUtf8(c));
    }

    qint64 exec(const char *sql) { return exec(QString::fromUtf8(sql)); }
    qint64 exec(const QString &sql)
    {
        QSqlQuery q(App().db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }
    qint64 category(const QString &name, const QString &profile = QStringLiteral("Jan"))
    {
        QSqlQuery q(App().db());
        q.prepare(QStringLiteral("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, ?, '', 0)"));
        q.addBindValue(profile);
        q.addBindValue(name);
        EXPECT_TRUE(q.exec());
        return q.lastInsertId().toLongLong();
    }
    int count(const QString &sql)
    {
        QSqlQuery q(App().db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    }
    QList<Document> documents(const QString &where = QStringLiteral("1=1"))
    {
        QList<Document> list;
        QSqlQuery q(App().db());
        EXPECT_TRUE(q.exec(QStringLiteral(
            "SELECT d.ID, d.DNM, d.DNB, d.DDT, d.DPT, c.CSN, g.CNM, d.DVL, d.DPD, d.DAI, d.DPI, d.DCF "
            "FROM Documents d LEFT JOIN Contacts c ON c.ID = d.DCN LEFT JOIN Categories g ON g.ID = d.DCT WHERE ")
                           + where + QStringLiteral(" ORDER BY d.ID")))
            << q.lastError().text().toStdString();
        while (q.next()) {
            Document d;
            d.id = q.value(0).toLongLong();
            d.name = q.value(1).toString();
            d.reference = q.value(2).toString();
            d.date = q.value(3).toString();
            d.method = q.value(4).toString();
            d.contact = q.value(5).toString();
            d.category = q.value(6).toString();
            d.value = q.value(7).toLongLong();
            d.paid = q.value(8).toLongLong();
            d.account = q.value(9).toLongLong();
            d.card = q.value(10).toLongLong();
            d.factor = q.value(11).toDouble();
            list << d;
        }
        return list;
    }
    QString writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A payments file as the handheld writes it (Windows-1250) from rows written here in UTF-8.
    QString localFile(const QByteArray &rows, const QString &name = QStringLiteral("chosen.csv"))
    {
        return writeFile(home.path() + name, handheldBytes(rows));
    }
    static QByteArray handheldBytes(const QByteArray &rows)
    {
        return EncodeText(QString::fromUtf8(kHeader + rows), CodePage::Windows1250);
    }
    QString device(const QString &name) const { return deviceDir.path() + u'/' + name; }
};

// A device folder that can refuse copies, fail with an error, and counts the calls.
class TestDevice : public synchro::DeviceFolder {
public:
    using DeviceFolder::DeviceFolder;
    QSet<QString> refuseCopy; // names whose copy reports failure
    bool errorOnCopy = false;
    bool errorOnList = false;
    bool absent = false;
    int calls = 0;

    bool connect(int t) override { ++calls; return !absent && DeviceFolder::connect(t); }
    QStringList listFiles(const QString &f, const QString &w, int t) override
    {
        ++calls;
        if (errorOnList)
            throw synchro::DeviceError(QStringLiteral("urządzenie nie odpowiada"));
        return DeviceFolder::listFiles(f, w, t);
    }
    bool copyToDesktop(const QString &file, const QString &path, int t) override
    {
        ++calls;
        if (errorOnCopy)
            throw synchro::DeviceError(QStringLiteral("przerwane połączenie"));
        const QString name = file.section(u'\\', -1);
        return refuseCopy.contains(name) ? false : DeviceFolder::copyToDesktop(file, path, t);
    }
    bool deleteFile(const QString &file) override { ++calls; return DeviceFolder::deleteFile(file); }
};

} // namespace synchro_test
