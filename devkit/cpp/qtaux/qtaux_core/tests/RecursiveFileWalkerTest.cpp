/*
 * Builds small trees in a fresh temporary directory and checks which entries RecursiveFileWalker
 * hands out for them, and in what order. Each test first lays out its files, folders and links,
 * then calls walk(), which drains a new walker and returns relative paths to compare. An entry
 * with an empty path marks the end of a walk.
 */
#include "misc/RecursiveFileWalker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RecursiveFileWalkerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // ASSERT_TRUE needs a function returning void. A failure in such a helper ends the helper
    // only, and the calling test goes on.
    void makeDir(const QString &relative) { ASSERT_TRUE(QDir(m_dir.path()).mkpath(relative)); }

    void makeFile(const QString &relative)
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    void makeLink(const QString &target, const QString &relative) { ASSERT_TRUE(QFile::link(target, path(relative))); }

    // Every entry handed out, as paths relative to the temporary directory, until the empty entry.
    QStringList walk(const QStringList &roots, int limit = 1000)
    {
        RecursiveFileWalker walker(roots);
        QStringList seen;
        // The limit turns an endless walk, such as a followed link cycle, into a failure instead
        // of a hang.
        for (int i = 0; i < limit; ++i) {
            const QFileInfo entry = walker.nextFile();
            if (entry.filePath().isEmpty()) {
                EXPECT_TRUE(walker.nextFile().filePath().isEmpty()) << "the walk must stay over";
                return seen;
            }
            seen.append(QDir(m_dir.path()).relativeFilePath(entry.filePath()));
        }
        ADD_FAILURE() << "the walk did not end";
        return seen;
    }

    QTemporaryDir m_dir;
};

TEST_F(RecursiveFileWalkerTest, MissingRootIsSkippedAndFileRootIsHandedOutOnce)
{
    makeFile("plain");
    EXPECT_EQ(walk({path("missing"), path("plain")}), QStringList{"plain"});
}

TEST_F(RecursiveFileWalkerTest, NoRootsGiveNothing)
{
    EXPECT_EQ(walk({}), QStringList{});
}

TEST_F(RecursiveFileWalkerTest, DirectoryComesBeforeItsContentsAndTheNextSibling)
{
    makeDir("D/E");
    makeFile("D/f");
    makeFile("D/E/g");
    makeFile("after");
    const QStringList seen = walk({path("D"), path("after")});
    // D/f may stand before or after D/E. Only three things are fixed: D first, after last, and
    // D/E/g right behind D/E.
    ASSERT_EQ(seen.size(), 5) << seen.join(' ').toStdString();
    EXPECT_EQ(seen.first(), "D");
    EXPECT_EQ(seen.last(), "after");
    const qsizetype e = seen.indexOf("D/E");
    // Index 0 belongs to D, so D/E is found at 1 or later; a missing one gives -1 and stops the
    // test here.
    ASSERT_GE(e, 1);
    EXPECT_EQ(seen.value(e + 1), "D/E/g");
    EXPECT_TRUE(seen.contains("D/f"));
}

TEST_F(RecursiveFileWalkerTest, HiddenAndBrokenEntriesAreLeftOut)
{
    makeDir("D");
    makeFile("D/.hidden");
    makeFile("D/visible");
    makeLink(path("nowhere"), "D/broken");
    EXPECT_EQ(walk({path("D")}), (QStringList{"D", "D/visible"}));
}

// D/E/up points back at D, D/E/side at E itself: following either would never end.
TEST_F(RecursiveFileWalkerTest, LinkCyclesEndAndEveryFileComesOnce)
{
    makeDir("D/E");
    makeFile("D/f");
    makeFile("D/E/g");
    makeLink(path("D"), "D/E/up");
    makeLink(path("D/E"), "D/E/side");
    const QStringList seen = walk({path("D")});
    EXPECT_EQ(seen.count("D/f"), 1) << seen.join(' ').toStdString();
    EXPECT_EQ(seen.count("D/E/g"), 1) << seen.join(' ').toStdString();
    EXPECT_TRUE(seen.contains("D/E/up"));
    EXPECT_TRUE(seen.contains("D/E/side"));
    // D, D/f, D/E, D/E/g and the two links make six: a link back into the walk is handed out
    // itself but not entered.
    EXPECT_EQ(seen.size(), 6) << seen.join(' ').toStdString();
}

// A link to a directory outside the walked tree is followed like a directory.
TEST_F(RecursiveFileWalkerTest, LinkToAnotherTreeIsFollowed)
{
    makeDir("D");
    makeDir("other");
    makeFile("other/x");
    makeLink(path("other"), "D/link");
    EXPECT_EQ(walk({path("D")}), (QStringList{"D", "D/link", "D/link/x"}));
}

TEST_F(RecursiveFileWalkerTest, SameRootTwiceIsWalkedOnce)
{
    makeDir("D");
    makeFile("D/f");
    // The second D is handed out again as an entry, but its contents are not repeated.
    EXPECT_EQ(walk({path("D"), path("D")}), (QStringList{"D", "D/f", "D"}));
}

} // namespace
