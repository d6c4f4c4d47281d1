/*
 * Checks how StandardDirs picks the resources folder, copies a folder tree and finds a source
 * checkout. The resources cases work on literal paths, while the copy and search tests build real
 * trees under a temporary directory. Copy results go through treeOf(), which flattens a tree into
 * sorted text lines, so that one comparison covers names, contents and folders.
 */
#include "platform/StandardDirs.h"

#include "QtPrinters.h"
#include "RowName.h"
#include "TestFiles.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ResourcesDirCase
{
    const char *name;
    const char *applicationDirPath;
    const char *resourcesDir;
};

class StandardDirsResourcesDirTest : public testing::TestWithParam<ResourcesDirCase>
{
};

// The table has three outcomes: the part before GeneratedFiles, the shared folder for /usr/bin, or
// a dot folder in the home directory given as the last argument.
TEST_P(StandardDirsResourcesDirTest, FollowsTheApplicationDir)
{
    const ResourcesDirCase &row = GetParam();
    EXPECT_EQ(StandardDirs::resourcesDirFor(row.applicationDirPath, "Torvex Server GUI", "/home/user").path(),
              row.resourcesDir);
}

// /usr/bin/GeneratedFiles/Release gives /usr/bin, so the build tree rule wins over the installed
// one. With two GeneratedFiles parts the cut is at the first: /a/GeneratedFiles/b/GeneratedFiles/c
// gives /a. The name must match in case and have a further part behind it, and /usr/bin must be
// the whole path; otherwise the home folder is used.
INSTANTIATE_TEST_SUITE_P(
    Dirs, StandardDirsResourcesDirTest,
    testing::Values(
        ResourcesDirCase{"BuildTree", "/home/user/src/torvex/GeneratedFiles/Debug", "/home/user/src/torvex"},
        ResourcesDirCase{"BuildTreeWinsOverUsrBin", "/usr/bin/GeneratedFiles/Release", "/usr/bin"},
        ResourcesDirCase{"FirstGeneratedFilesPart", "/a/GeneratedFiles/b/GeneratedFiles/c", "/a"},
        ResourcesDirCase{"GeneratedFilesIsCaseSensitive", "/a/generatedfiles/Debug", "/home/user/.Torvex Server GUI"},
        ResourcesDirCase{"GeneratedFilesAtTheEndIsNoBuildTree", "/a/GeneratedFiles", "/home/user/.Torvex Server GUI"},
        ResourcesDirCase{"Installed", "/usr/bin", "/usr/share/Torvex Server GUI"},
        ResourcesDirCase{"BelowUsrBinIsNotInstalled", "/usr/bin/torvex", "/home/user/.Torvex Server GUI"},
        ResourcesDirCase{"Elsewhere", "/opt/torvex/bin", "/home/user/.Torvex Server GUI"}),
    rowName<ResourcesDirCase>);

class StandardDirsTreeTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    void makeFile(const QString &relative, const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        ASSERT_TRUE(writeFile(path(relative), bytes));
    }

    // Every file below the root as "relative path=contents", and every folder as "relative path/".
    QStringList treeOf(const QString &relative) const
    {
        QStringList entries;
        const QDir root(path(relative));
        // Hidden has to be asked for, or .hidden would be missing from the list.
        QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            const QString name = root.relativeFilePath(entry);
            entries.append(QFileInfo(entry).isDir() ? name + '/' : name + '=' + QString::fromUtf8(readFile(entry)));
        }
        // QDirIterator promises no order, so the list is sorted to be comparable.
        entries.sort();
        return entries;
    }

    QTemporaryDir m_dir;
};

TEST_F(StandardDirsTreeTest, CopiesWhatTheTargetLacksAndKeepsItsFiles)
{
    makeFile("source/top.txt", "top");
    makeFile("source/.hidden", "hidden");
    makeFile("source/fonts/a.ttf", "font a");
    makeFile("source/fonts/deeper/b.ttf", "font b");
    ASSERT_TRUE(QDir().mkpath(path("source/empty")));
    makeFile("target/top.txt", "kept");
    makeFile("target/own.txt", "own");

    StandardDirs::copyDirectoryRecursively(path("source"), path("target"));

    // top.txt exists on both sides and keeps the target's text, own.txt exists only in the target
    // and stays, and even the empty source folder is created.
    EXPECT_EQ(treeOf("target"), (QStringList{".hidden=hidden", "empty/", "fonts/", "fonts/a.ttf=font a",
                                             "fonts/deeper/", "fonts/deeper/b.ttf=font b", "own.txt=own",
                                             "top.txt=kept"}));
    EXPECT_EQ(readFile(path("source/top.txt")), "top");
}

TEST_F(StandardDirsTreeTest, EmptySourceGivesEmptyTarget)
{
    ASSERT_TRUE(QDir().mkpath(path("source")));
    StandardDirs::copyDirectoryRecursively(path("source"), path("target"));
    EXPECT_TRUE(QDir(path("target")).exists());
    EXPECT_EQ(treeOf("target"), QStringList());
}

TEST_F(StandardDirsTreeTest, MissingSourceCreatesNothing)
{
    StandardDirs::copyDirectoryRecursively(path("missing"), path("target"));
    EXPECT_FALSE(QDir(path("target")).exists());
}

TEST_F(StandardDirsTreeTest, TargetWithoutParentIsNotCreated)
{
    makeFile("source/a.txt", "a");
    StandardDirs::copyDirectoryRecursively(path("source"), path("no/parent"));
    // Looks at the parent folder, which a copy that created the whole path would have left behind.
    EXPECT_FALSE(QDir(path("no")).exists());
}

TEST_F(StandardDirsTreeTest, FindsTheNearestQtauxSourceDir)
{
    ASSERT_TRUE(QDir().mkpath(path("checkout/devkit/cpp/qtaux")));
    ASSERT_TRUE(QDir().mkpath(path("checkout/build/test/bin")));
    ASSERT_TRUE(QDir().mkpath(path("checkout/build/test/devkit/cpp/qtaux")));
    ASSERT_TRUE(QDir().mkpath(path("elsewhere/devkit/cpp")));
    makeFile("file/devkit/cpp/qtaux", "a file, not a folder");

    // The result is the folder that holds devkit/cpp/qtaux, not qtaux itself. The search begins
    // with the given folder and climbs: from build/test/bin it stops at build/test, although
    // checkout further up matches too.
    EXPECT_EQ(StandardDirs::findQtauxSourceDirFrom(path("checkout/build/test/bin")), path("checkout/build/test"));
    EXPECT_EQ(StandardDirs::findQtauxSourceDirFrom(path("checkout/build")), path("checkout"));
    EXPECT_EQ(StandardDirs::findQtauxSourceDirFrom(path("checkout")), path("checkout"));
    // devkit/cpp alone is no match, and neither is a plain file called qtaux; both give an empty
    // string.
    EXPECT_EQ(StandardDirs::findQtauxSourceDirFrom(path("elsewhere")), QString());
    EXPECT_EQ(StandardDirs::findQtauxSourceDirFrom(path("file")), QString());
}

} // namespace
