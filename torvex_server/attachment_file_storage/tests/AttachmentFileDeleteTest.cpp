/*
 * Covers removal of files and thumbnails, whole-file writes, staging of uploaded copies, and the
 * rule of one store per owner. Deleting an attachment also prunes the directories that it leaves
 * empty, up to and including the root. Staging goes in two steps: stageFiles copies the sources
 * and reports the paths on a later turn of the event loop, then each path is either placed as an
 * attachment's file or discarded. The staging tests count the files left in the staging folder,
 * because each way out, failure and a vanished receiver included, must leave none. The last tests
 * give the store a root that is not absolute and check that it touches nothing.
 */
#include "StoreFixture.h"
#include "WaitUntil.h"

#include "impl/AttachmentFileStorageImpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSharedPointer>
#include <QTemporaryFile>
#include <QTest>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace {

class DeleteTest : public StoreFixture
{
protected:
    // The suffix is spelled out here and not taken from the storage, so a change to the name on
    // disk makes these tests fail.
    QString thumbnailPath(qint64 attachmentId) { return store().filePathName(attachmentId) + "_thumb.png"; }
};

// What is on disk before deleteFile: the file, the thumbnail, both, or neither.
struct DeleteRow
{
    const char *name;
    bool withFile;
    bool withThumbnail;
};

class DeleteTableTest : public DeleteTest, public testing::WithParamInterface<DeleteRow>
{
};

TEST_P(DeleteTableTest, RemovesFileAndThumbnailAndPrunesUpToTheRoot)
{
    const DeleteRow &row = GetParam();
    if (row.withFile) {
        ASSERT_TRUE(store().writeFile(1, QByteArrayLiteral("content")));
    }
    if (row.withThumbnail) {
        ASSERT_TRUE(store().writeThumbnail(1, QByteArrayLiteral("png")));
    }
    // Having nothing to remove is a success too, as the "neither" row shows: true means that no
    // file is left, not that one was removed.
    EXPECT_TRUE(store().deleteFile(1)) << row.name;
    EXPECT_FALSE(QFileInfo::exists(store().filePathName(1))) << row.name;
    EXPECT_FALSE(QFileInfo::exists(thumbnailPath(1))) << row.name;
    // Both digit levels and the attachments directory itself are gone.
    EXPECT_FALSE(QFileInfo::exists(root())) << row.name;
}

// Named by index because a row name contains a space.
INSTANTIATE_TEST_SUITE_P(Contents, DeleteTableTest,
                         testing::Values(DeleteRow{"file", true, false}, DeleteRow{"thumbnail alone", false, true},
                                         DeleteRow{"both", true, true}, DeleteRow{"neither", false, false}),
                         [](const testing::TestParamInfo<DeleteRow> &info) { return std::to_string(info.index); });

TEST_F(DeleteTest, PruningStopsAtTheFirstDirectoryThatStillHoldsEntries)
{
    ASSERT_TRUE(store().writeFile(1, QByteArrayLiteral("one")));
    ASSERT_TRUE(store().writeFile(42, QByteArrayLiteral("forty-two")));
    ASSERT_TRUE(store().deleteFile(1));
    // What remains is the file of attachment 42: the first two digits of its hash, the next two,
    // then the other 36. Written out in full, it also pins the layout, since a store with another
    // layout would not find the files it already has.
    EXPECT_EQ(entriesUnderRoot(),
              (QStringList{QStringLiteral("d2"), QStringLiteral("d2/c5"),
                           QStringLiteral("d2/c5/0949a6763cb13f4fab896fe678654807067d")}));
    // The next write makes the directories again.
    ASSERT_TRUE(store().writeFile(1, QByteArrayLiteral("again")));
    EXPECT_TRUE(QFileInfo::exists(store().filePathName(1)));
}

TEST_F(DeleteTest, EntryThatCannotBeRemovedGivesFalseAndTheOtherStillGoes)
{
    // A non-empty directory where the file should be: no user, root included, removes it as a file.
    ASSERT_TRUE(QDir().mkpath(store().filePathName(1) + "/inside"));
    ASSERT_TRUE(store().writeThumbnail(1, QByteArrayLiteral("png")));
    // The result reports the entry that stayed, but the failure must not keep the thumbnail from
    // being removed.
    EXPECT_FALSE(store().deleteFile(1));
    EXPECT_TRUE(QFileInfo::exists(store().filePathName(1)));
    EXPECT_FALSE(QFileInfo::exists(thumbnailPath(1)));
}

// The file is open in the pool when it is deleted, and on Unix an open file still takes writes
// after its name is gone. The deletion therefore has to drop the pooled file as well, or later
// chunks would go into a file that nobody can find.
TEST_F(DeleteTest, DeletingAFileBeingUploadedStopsWritesToIt)
{
    addAttachment(7, 10, QByteArray());
    ASSERT_EQ(store().appendChunk(7, 0, QByteArrayLiteral("abcd"), 10), AppendAttachmentChunkError::Ok);
    ASSERT_TRUE(store().deleteFile(7));
    // A new upload starts from an empty file at the same path, not from the removed one.
    EXPECT_EQ(store().appendChunk(7, 4, QByteArrayLiteral("efgh"), 10),
              AppendAttachmentChunkError::WrongChunkOffsetError);
    EXPECT_EQ(store().appendChunk(7, 0, QByteArrayLiteral("wxyz"), 10), AppendAttachmentChunkError::Ok);
    EXPECT_EQ(QFileInfo(store().filePathName(7)).size(), 4);
}

TEST_F(DeleteTest, WriteFileReplacesAndReadsBack)
{
    ASSERT_TRUE(store().writeFile(5, QByteArrayLiteral("first")));
    // Shorter than the first content on purpose: a write that did not truncate would read back as
    // "2ndst".
    ASSERT_TRUE(store().writeFile(5, QByteArrayLiteral("2nd")));
    QByteArray read;
    ASSERT_TRUE(store().readChunk(5, 0, 100, &read));
    EXPECT_EQ(read, QByteArrayLiteral("2nd"));
}

TEST_F(DeleteTest, ThumbnailsWriteReadAndEmpty)
{
    QByteArray read;
    EXPECT_FALSE(store().readThumbnail(5, &read));
    ASSERT_TRUE(store().writeThumbnail(5, QByteArrayLiteral("png bytes")));
    ASSERT_TRUE(store().readThumbnail(5, &read));
    EXPECT_EQ(read, QByteArrayLiteral("png bytes"));
    // Empty bytes leave an empty thumbnail file.
    ASSERT_TRUE(store().writeThumbnail(5, QByteArray()));
    EXPECT_TRUE(QFileInfo(thumbnailPath(5)).isFile());
    EXPECT_EQ(QFileInfo(thumbnailPath(5)).size(), 0);
    // An empty thumbnail is still a thumbnail: the read succeeds and replaces the bytes left in
    // the buffer by the read before.
    ASSERT_TRUE(store().readThumbnail(5, &read));
    EXPECT_TRUE(read.isEmpty());
    // A directory in the thumbnail's place is not a thumbnail.
    ASSERT_TRUE(QDir().mkpath(thumbnailPath(6)));
    EXPECT_FALSE(store().readThumbnail(6, &read));
}

// The QTemporaryFile keeps ownership of the file on disk, so it must outlive the staging. The
// returned QFile is a second, unopened handle by name; without the flush it could miss bytes still
// in the first one's buffer.
QSharedPointer<QFile> sourceWith(QTemporaryFile &file, const QByteArray &bytes)
{
    EXPECT_TRUE(file.open());
    file.write(bytes);
    file.flush();
    return QSharedPointer<QFile>::create(file.fileName());
}

// The staged paths, which come on a later turn of the event loop.
QStringList staged(AttachmentFileStorage &store, const QList<QSharedPointer<QFile>> &sources)
{
    // Empty until the callback runs, which keeps "not reported yet" apart from a reported empty
    // list, the sign of failure.
    std::optional<QStringList> outcome;
    QObject receiver;
    store.stageFiles(sources, &receiver, [&outcome](const QStringList &paths) { outcome = paths; });
    // The callback must not run inside stageFiles, even for sources that can be refused at once,
    // so callers can rely on one order of events.
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }, 60000));
    return outcome.value_or(QStringList());
}

int stagedFileCount(const QString &root)
{
    // Hidden files count as well, so a copy under a dotted name would not slip through. A folder
    // that does not exist gives 0.
    return int(QDir(root + "/staging").entryList(QDir::Files | QDir::Hidden).size());
}

// One bad source fails the whole list. In the last two rows the good source comes first, so a copy
// of it may already exist when the bad one is met, and it has to be removed again.
TEST_F(DeleteTest, StagingFailsWholeOnANullOrEmptySourceAndLeavesNothing)
{
    QTemporaryFile good;
    QTemporaryFile empty;
    const QSharedPointer<QFile> goodSource = sourceWith(good, "uploaded");
    const QSharedPointer<QFile> emptySource = sourceWith(empty, QByteArray());
    const struct
    {
        const char *name;
        QList<QSharedPointer<QFile>> sources;
    } rows[] = {{"null", {QSharedPointer<QFile>()}},
                {"empty", {emptySource}},
                {"good_then_null", {goodSource, QSharedPointer<QFile>()}},
                {"good_then_empty", {goodSource, emptySource}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(staged(store(), row.sources).isEmpty());
        EXPECT_EQ(stagedFileCount(root()), 0);
    }
}

TEST_F(DeleteTest, StagedCopiesMoveIntoTheirPlaceOnceAndNothingElseMoves)
{
    QTemporaryFile first;
    QTemporaryFile second;
    // The paths come in the order of the sources: the first one is read back below as "first
    // file".
    const QStringList paths =
            staged(store(), {sourceWith(first, "first file"), sourceWith(second, "second file")});
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(stagedFileCount(root()), 2);
    // Not yet an attachment's file.
    EXPECT_FALSE(QFileInfo::exists(store().filePathName(5)));

    ASSERT_TRUE(store().placeStagedFile(5, paths.at(0)));
    QByteArray read;
    ASSERT_TRUE(store().readChunk(5, 0, 100, &read));
    EXPECT_EQ(read, QByteArrayLiteral("first file"));
    // A place taken, a path moved already, or a file outside the staging folder: nothing moves.
    EXPECT_FALSE(store().placeStagedFile(5, paths.at(1)));
    EXPECT_FALSE(store().placeStagedFile(6, paths.at(0)));
    EXPECT_FALSE(store().placeStagedFile(6, first.fileName()));
    EXPECT_TRUE(QFileInfo::exists(first.fileName()));
    EXPECT_FALSE(QFileInfo::exists(store().filePathName(6)));

    // Discarding obeys the same limit as placing: a path outside the staging folder is left alone.
    store().discardStagedFile(first.fileName());
    EXPECT_TRUE(QFileInfo::exists(first.fileName()));
    store().discardStagedFile(paths.at(1));
    EXPECT_EQ(stagedFileCount(root()), 0);
    ASSERT_TRUE(store().readChunk(5, 0, 100, &read));
    EXPECT_EQ(read, QByteArrayLiteral("first file"));
}

// With its receiver gone, nobody will learn the paths, so nobody could place or discard the
// copies; the storage has to remove them itself.
TEST_F(DeleteTest, StagedCopiesOfAReceiverThatHasGoneAreRemoved)
{
    QTemporaryFile source;
    bool isReported = false;
    auto receiver = std::make_unique<QObject>();
    store().stageFiles({sourceWith(source, "uploaded")}, receiver.get(), [&isReported](const QStringList &) {
        isReported = true;
    });
    // Destroyed before the event loop runs again, so the callback cannot have been called yet.
    // Waiting for the pool ends the copying, and processEvents then delivers what it queued.
    receiver.reset();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(isReported);
    EXPECT_EQ(stagedFileCount(root()), 0);
}

// Creating the store is enough to clear the folder; no other call is made. The file is put there
// before the owner exists, as one left by an earlier process would be.
TEST_F(DeleteTest, AStoreRemovesTheStagedCopiesAnEarlierProcessLeftBehind)
{
    const QString otherRoot = root() + "2";
    ASSERT_TRUE(QDir().mkpath(otherRoot + "/staging"));
    QFile leftOver(otherRoot + "/staging/left-over");
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly) && leftOver.write("bytes") == 5);
    leftOver.close();
    FakeOwner other(otherRoot, &engine());
    ASSERT_NE(AttachmentFileStorage::instance(&other), nullptr);
    EXPECT_EQ(stagedFileCount(otherRoot), 0);
}

// The store is a named child of its owner, so a second call finds the first store again, while
// another owner gets its own even with the same engine.
TEST_F(DeleteTest, InstanceIsOnePerOwner)
{
    EXPECT_EQ(AttachmentFileStorage::instance(m_owner), &store());
    EXPECT_EQ(store().objectName(),
              QStringLiteral("attachment_file_storage_impl::AttachmentFileStorageImpl::instance"));
    EXPECT_EQ(store().parent(), m_owner);
    FakeOwner other(root() + "2", &engine());
    AttachmentFileStorage *otherStore = AttachmentFileStorage::instance(&other);
    ASSERT_NE(otherStore, nullptr);
    EXPECT_NE(otherStore, &store());
    // An owner without the seam gets no store.
    QObject plain;
    EXPECT_EQ(AttachmentFileStorage::instance(&plain), nullptr);
}

// A root that is not an absolute path: nothing may be written, read or removed relative to the working directory
// or under "/".
struct BadRootRow
{
    const char *name;
    const char *root;
};

class BadRootTest : public StoreFixture, public testing::WithParamInterface<BadRootRow>
{
};

TEST_P(BadRootTest, StoreTouchesNothing)
{
    // The working directory belongs to the whole process, so it is put back at the end for the
    // tests that follow. Meanwhile it is the temporary folder, where a relative path can do no
    // harm outside the test.
    const QString savedCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    const QString root = QString::fromLatin1(GetParam().root);
    // What a path under that root would be, relative to the working directory, with a file in it.
    const QString relativePath =
        attachment_file_storage_impl::AttachmentFileStorageImpl::filePathNameUnder(QStringLiteral("bad"), 7);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(relativePath).path()));
    // An empty file waits exactly where a store that accepted the relative root would look for
    // attachment 7. A write would change its size from 0, a read would succeed, and a deletion
    // would remove it.
    QFile existing(relativePath);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    FakeOwner owner(root, &engine());
    AttachmentFileStorage *badStore = AttachmentFileStorage::instance(&owner);
    // A bad root does not prevent the store from being made; its calls fail one by one instead.
    ASSERT_NE(badStore, nullptr);
    // The row exists, so the error of the chunk below comes from the root and not from an unknown
    // attachment.
    addAttachment(7, 10, QByteArray());
    EXPECT_TRUE(badStore->filePathName(7).isEmpty());
    EXPECT_EQ(badStore->appendChunk(7, 0, QByteArrayLiteral("ab"), 10), AppendAttachmentChunkError::FileWriteError);
    EXPECT_FALSE(badStore->writeFile(7, QByteArrayLiteral("ab")));
    EXPECT_FALSE(badStore->writeThumbnail(7, QByteArrayLiteral("ab")));
    QByteArray read;
    EXPECT_FALSE(badStore->readChunk(7, 0, 2, &read));
    EXPECT_FALSE(badStore->readThumbnail(7, &read));
    // Without a path there is nothing to remove, which counts as success; the next check shows
    // that the waiting file was not touched.
    EXPECT_TRUE(badStore->deleteFile(7));
    EXPECT_TRUE(QFileInfo::exists(relativePath));
    EXPECT_EQ(QFileInfo(relativePath).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(
        attachment_file_storage_impl::AttachmentFileStorageImpl::filePathNameUnder(QString(), 7)));
    QDir::setCurrent(savedCurrent);
}

INSTANTIATE_TEST_SUITE_P(Roots, BadRootTest,
                         testing::Values(BadRootRow{"relative", "bad"}, BadRootRow{"empty", ""}),
                         [](const testing::TestParamInfo<BadRootRow> &info) { return std::to_string(info.index); });

} // namespace
