#include "common/file_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        put(QStringLiteral("a.txt"), 3);
        put(QStringLiteral("b.dat"), 5);
        put(QStringLiteral("noext"), 7);
        put(QStringLiteral("sub1/c.txt"), 11);
        put(QStringLiteral("sub1/deep/d.txt"), 13);
        put(QStringLiteral("sub2/e.TXT"), 17);
    }
    void put(const QString &rel, int size)
    {
        const QString path = root + u'/' + rel;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    }
    TFileFind find(const QString &mask, bool recurse)
    {
        TFileFind f;
        f.folder = root;
        f.mask = mask;
        f.recurse = recurse;
        f.execute();
        return f;
    }
    QTemporaryDir tmp;
    QString root;
};

} // namespace

TEST_F(FileTree, CountsByMaskAndRecursion)
{
    struct Case {
        const char *mask;
        bool recurse;
        int folders;
        int files;
        qint64 size;
    };
    const Case cases[] = {
        {"*.txt", false, 0, 1, 3},
        {"*.txt", true, 0, 4, 3 + 11 + 13 + 17}, // letter case of the extension does not matter
        {"*.*", false, 2, 3, 3 + 5 + 7},         // "*.*" is every entry, also one without a dot
        {"*.*", true, 3, 6, 3 + 5 + 7 + 11 + 13 + 17},
        {"sub*", false, 2, 0, 0},
        {"*.none", true, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + (c.recurse ? " recursive" : ""));
        const TFileFind f = find(QString::fromLatin1(c.mask), c.recurse);
        EXPECT_EQ(f.folderCount, c.folders);
        EXPECT_EQ(f.fileCount, c.files);
        EXPECT_EQ(f.totalSize, c.size);
        EXPECT_EQ(f.files.size(), c.folders + c.files);
        for (const QString &p : f.files)
            EXPECT_TRUE(QFileInfo(p).isAbsolute()) << qPrintable(p);
    }
}

TEST_F(FileTree, BreadthFirstOrder)
{
    const QStringList found = find(QStringLiteral("*.txt"), true).files;
    ASSERT_EQ(found.size(), 4);
    const auto at = [&](const char *name) {
        for (int i = 0; i < found.size(); ++i)
            if (found[i].endsWith(QString::fromLatin1(name)))
                return i;
        return -1;
    };
    EXPECT_EQ(at("/a.txt"), 0);
    EXPECT_LT(at("/c.txt"), at("/d.txt"));
    EXPECT_LT(at("/e.TXT"), at("/d.txt")) << "a second-level folder comes after every first-level one";
}

TEST_F(FileTree, MissingOrEmptyFolderFindsNothing)
{
    TFileFind f;
    f.folder = root + QStringLiteral("/nowhere");
    f.execute();
    EXPECT_TRUE(f.files.isEmpty());
    f.folder.clear();
    f.execute();
    EXPECT_TRUE(f.files.isEmpty());
}

TEST_F(FileTree, DeleteFilesWithNoMatchIsTrue)
{
    EXPECT_TRUE(DeleteFiles(root, QStringLiteral("*.adi"), true));
    EXPECT_EQ(find(QStringLiteral("*.*"), true).fileCount, 6);
}

TEST_F(FileTree, DeleteFilesRemovesMatchesOnly)
{
    EXPECT_TRUE(DeleteFiles(root, QStringLiteral("*.txt"), true));
    const TFileFind left = find(QStringLiteral("*.*"), true);
    EXPECT_EQ(left.fileCount, 2);   // b.dat, noext
    EXPECT_EQ(left.folderCount, 3); // folders stay
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/b.dat")));
}

TEST_F(FileTree, DeleteFilesEverythingKeepsFolders)
{
    EXPECT_TRUE(DeleteFiles(root, QStringLiteral("*.*"), true));
    const TFileFind left = find(QStringLiteral("*.*"), true);
    EXPECT_EQ(left.fileCount, 0);
    EXPECT_EQ(left.folderCount, 3);
}

TEST_F(FileTree, DeleteFilesRefusesAnEmptyFolder)
{
    EXPECT_FALSE(DeleteFiles(QString(), QStringLiteral("*.*"), false));
}
