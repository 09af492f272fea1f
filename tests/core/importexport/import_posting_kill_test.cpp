// An import killed in the middle of its posting leaves the database as it was: kasomir-cli posts a
// large statement in a child process that is killed with SIGKILL once it reports posted rows.
#include "import_test_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <sys/types.h>

namespace {

QByteArray qifStatement(int rows, int firstDay = 0)
{
    QByteArray out = "!Type:Oth L\r\n";
    out.reserve(rows * 48);
    const QDate start(2008, 1, 1);
    for (int i = 0; i < rows; ++i) {
        const QDate d = start.addDays((firstDay + i) % 700);
        out += "D" + d.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + "\r\nT-" + QByteArray::number(1 + i % 900)
               + "," + QByteArray::number(10 + i % 90) + "\r\nPPłatność " + QByteArray::number(i) + " kontrahent "
               + QByteArray::number(i % 37) + "\r\n^\r\n";
    }
    return out;
}

class KilledImportTest : public ImportTest {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = home.path() + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QStringList importArguments(const QString &file)
    {
        return {QStringLiteral("--profile"), QStringLiteral("Test"), QStringLiteral("import"),
                QStringLiteral("--account"), QStringLiteral("Konto"), QStringLiteral("--format"), QStringLiteral("qif"),
                file, QStringLiteral("--progress")};
    }
    struct Counts {
        int documents, contacts, categories;
        bool operator==(const Counts &) const = default;
    };
    Counts counts() { return {count(QStringLiteral("Documents")), count(QStringLiteral("Contacts")),
                              count(QStringLiteral("Categories"))}; }
};

TEST_F(KilledImportTest, NothingOfTheKilledPostingRemains)
{
    const QString cli = QStringLiteral(KASOMIR_BINARY_DIR "/bin/kasomir-cli");
    ASSERT_TRUE(QFile::exists(cli));
    // A first import that completes.
    QProcess small;
    small.start(cli, importArguments(write(QStringLiteral("small.qif"), qifStatement(50))));
    ASSERT_TRUE(small.waitForFinished(60000));
    ASSERT_EQ(small.exitCode(), 0) << small.readAllStandardError().toStdString();
    const Counts before = counts();
    ASSERT_EQ(before.documents, 50);

    // A large one with new counterparties, killed while it posts.
    const QString big = write(QStringLiteral("big.qif"), qifStatement(150000, 3));
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(cli, importArguments(big));
    ASSERT_TRUE(child.waitForStarted());
    QByteArray err;
    QElapsedTimer timer;
    timer.start();
    bool posting = false;
    while (!posting && timer.elapsed() < 60000 && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        err += child.readAllStandardError();
        posting = err.contains("posted 3000/");
    }
    ASSERT_TRUE(posting) << err.toStdString();
    ASSERT_FALSE(err.contains("posted 150000/")) << "the posting ended before it could be killed";
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(counts(), before);
    // The database stays usable: the same import run to the end posts every row.
    QProcess again;
    again.start(cli, importArguments(big));
    ASSERT_TRUE(again.waitForFinished(120000));
    EXPECT_EQ(again.exitCode(), 0) << again.readAllStandardError().toStdString();
    EXPECT_EQ(count(QStringLiteral("Documents")), before.documents + 150000);
}

} // namespace
