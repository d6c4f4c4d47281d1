#include "StoreFixture.h"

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
    EXPECT_TRUE(store().deleteFile(1)) << row.name;
    EXPECT_FALSE(QFileInfo::exists(store().filePathName(1))) << row.name;
    EXPECT_FALSE(QFileInfo::exists(thumbnailPath(1))) << row.name;
    // Both digit levels and the attachments directory itself are gone.
    EXPECT_FALSE(QFileInfo::exists(root())) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Contents, DeleteTableTest,
                         testing::Values(DeleteRow{"file", true, false}, DeleteRow{"thumbnail alone", false, true},
                                         DeleteRow{"both", true, true}, DeleteRow{"neither", false, false}),
                         [](const testing::TestParamInfo<DeleteRow> &info) { return std::to_string(info.index); });

TEST_F(DeleteTest, PruningStopsAtTheFirstDirectoryThatStillHoldsEntries)
{
    ASSERT_TRUE(store().writeFile(1, QByteArrayLiteral("one")));
    ASSERT_TRUE(store().writeFile(42, QByteArrayLiteral("forty-two")));
    ASSERT_TRUE(store().deleteFile(1));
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
    EXPECT_FALSE(store().deleteFile(1));
    EXPECT_TRUE(QFileInfo::exists(store().filePathName(1)));
    EXPECT_FALSE(QFileInfo::exists(thumbnailPath(1)));
}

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
    ASSERT_TRUE(store().readThumbnail(5, &read));
    EXPECT_TRUE(read.isEmpty());
    // A directory in the thumbnail's place is not a thumbnail.
    ASSERT_TRUE(QDir().mkpath(thumbnailPath(6)));
    EXPECT_FALSE(store().readThumbnail(6, &read));
}

// The outcome of a copy, which comes on a later turn of the event loop.
bool copied(AttachmentFileStorage &store, qint64 attachmentId, const QSharedPointer<QFile> &source)
{
    std::optional<bool> outcome;
    QObject receiver;
    store.copyFile(attachmentId, source, &receiver, [&outcome](bool isCopied) { outcome = isCopied; });
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 60000));
    return outcome.value_or(false);
}

TEST_F(DeleteTest, CopyFileRefusesEmptyNullAndExistingDestination)
{
    EXPECT_FALSE(copied(store(), 5, QSharedPointer<QFile>()));
    QTemporaryFile empty;
    ASSERT_TRUE(empty.open());
    EXPECT_FALSE(copied(store(), 5, QSharedPointer<QFile>::create(empty.fileName())));

    QTemporaryFile source;
    ASSERT_TRUE(source.open());
    source.write("uploaded");
    source.flush();
    const auto sourceFile = QSharedPointer<QFile>::create(source.fileName());
    ASSERT_TRUE(copied(store(), 5, sourceFile));
    QByteArray read;
    ASSERT_TRUE(store().readChunk(5, 0, 100, &read));
    EXPECT_EQ(read, QByteArrayLiteral("uploaded"));
    EXPECT_FALSE(copied(store(), 5, sourceFile));
}

TEST_F(DeleteTest, CopyOutcomeIsDroppedOnceItsReceiverHasGone)
{
    QTemporaryFile source;
    ASSERT_TRUE(source.open());
    source.write("uploaded");
    source.flush();
    bool isReported = false;
    auto receiver = std::make_unique<QObject>();
    store().copyFile(6, QSharedPointer<QFile>::create(source.fileName()), receiver.get(),
                     [&isReported](bool) { isReported = true; });
    receiver.reset();
    // The copy itself still lands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(store().filePathName(6)).size() == 8; }, 60000));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(isReported);
}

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
    const QString savedCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    const QString root = QString::fromLatin1(GetParam().root);
    // What a path under that root would be, relative to the working directory, with a file in it.
    const QString relativePath =
        attachment_file_storage_impl::AttachmentFileStorageImpl::filePathNameUnder(QStringLiteral("bad"), 7);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(relativePath).path()));
    QFile existing(relativePath);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    FakeOwner owner(root, &engine());
    AttachmentFileStorage *badStore = AttachmentFileStorage::instance(&owner);
    ASSERT_NE(badStore, nullptr);
    addAttachment(7, 10, QByteArray());
    EXPECT_TRUE(badStore->filePathName(7).isEmpty());
    EXPECT_EQ(badStore->appendChunk(7, 0, QByteArrayLiteral("ab"), 10), AppendAttachmentChunkError::FileWriteError);
    EXPECT_FALSE(badStore->writeFile(7, QByteArrayLiteral("ab")));
    EXPECT_FALSE(badStore->writeThumbnail(7, QByteArrayLiteral("ab")));
    QByteArray read;
    EXPECT_FALSE(badStore->readChunk(7, 0, 2, &read));
    EXPECT_FALSE(badStore->readThumbnail(7, &read));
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
