#include "StoreFixture.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "LogCapture.h"
#include "events/ChatHistoryClearedEngineEvent.h"
#include "events/RoomCreatedEngineEvent.h"
#include "events/RoomDeletedEngineEvent.h"
#include "events/UserDeletedEngineEvent.h"

#include <QFileInfo>

namespace {

class CleanupTest : public StoreFixture
{
protected:
    // Files of the ids, and thumbnails of the second list.
    void writeFiles(const QList<qint64> &attachmentIds, const QList<qint64> &thumbnailIds = {})
    {
        for (qint64 attachmentId : attachmentIds)
            ASSERT_TRUE(store().writeFile(attachmentId, QByteArrayLiteral("content")));
        for (qint64 attachmentId : thumbnailIds)
            ASSERT_TRUE(store().writeThumbnail(attachmentId, QByteArrayLiteral("png")));
    }
    bool hasFile(qint64 attachmentId) { return QFileInfo::exists(store().filePathName(attachmentId)); }
};

TEST_F(CleanupTest, DeletedUserLeavesNothingUnderTheRoot)
{
    writeFiles({3, 5, 9}, {3, 9});
    LogCapture log;
    emit engine().engineEvent(UserDeletedEngineEvent(1, FlatSet<qint64>({3, 5, 9}), {}));
    EXPECT_EQ(log.texts(QtDebugMsg), (QStringList{QStringLiteral("Attachment file deleted for attachmentId: 3"),
                                                  QStringLiteral("Attachment file deleted for attachmentId: 5"),
                                                  QStringLiteral("Attachment file deleted for attachmentId: 9")}));
    EXPECT_FALSE(QFileInfo::exists(root()));
}

TEST_F(CleanupTest, DeletedUserLogsAlsoForAFileThatWasNeverThere)
{
    LogCapture log;
    emit engine().engineEvent(UserDeletedEngineEvent(1, FlatSet<qint64>({4}), {}));
    EXPECT_EQ(log.texts(QtDebugMsg), QStringList{QStringLiteral("Attachment file deleted for attachmentId: 4")});
}

// An event that names attachments 3 and 5; attachment 7's file must stay.
struct RoomEventRow
{
    const char *name;
    bool clearHistory;
};

class RoomEventTest : public CleanupTest, public testing::WithParamInterface<RoomEventRow>
{
};

TEST_P(RoomEventTest, RemovesTheNamedFilesWithoutLogLines)
{
    writeFiles({3, 5, 7}, {5});
    LogCapture log;
    const FlatSet<qint64> deleted({3, 5});
    if (GetParam().clearHistory)
        emit engine().engineEvent(ChatHistoryClearedEngineEvent(10, deleted, {}));
    else
        emit engine().engineEvent(RoomDeletedEngineEvent(10, deleted, {}));
    EXPECT_EQ(log.count(), 0) << GetParam().name;
    EXPECT_FALSE(hasFile(3));
    EXPECT_FALSE(hasFile(5));
    EXPECT_FALSE(QFileInfo::exists(store().filePathName(5) + "_thumb.png"));
    EXPECT_TRUE(hasFile(7));
}

INSTANTIATE_TEST_SUITE_P(Events, RoomEventTest,
                         testing::Values(RoomEventRow{"room deleted", false}, RoomEventRow{"history cleared", true}),
                         [](const testing::TestParamInfo<RoomEventRow> &info) { return std::to_string(info.index); });

TEST_F(CleanupTest, DeletedAttachmentTakesFileAndThumbnail)
{
    addAttachment(3, 7, QByteArray());
    addAttachment(4, 7, QByteArray());
    writeFiles({3, 4}, {3});
    engine().attachmentEngine()->deleteAttachment(3);
    EXPECT_FALSE(hasFile(3));
    EXPECT_FALSE(QFileInfo::exists(store().filePathName(3) + "_thumb.png"));
    EXPECT_TRUE(hasFile(4));
}

TEST_F(CleanupTest, OtherEventsLeaveTheDiskAsItWas)
{
    addAttachment(3, 7, QByteArray());
    writeFiles({3}, {3});
    const QStringList before = entriesUnderRoot();
    Attachment changed = attachment(3);
    changed.setLastModifiedUtcMillis(99);
    engine().attachmentEngine()->updateAttachment(changed);
    engine().attachmentEngine()->setAttachmentState(3, AttachmentState::ReadyForDownloadFromServerToClient);
    engine().attachmentEngine()->moveAttachmentToAnotherTextMessage(3, 200);
    emit engine().engineEvent(RoomCreatedEngineEvent(3));
    EXPECT_EQ(attachment(3).textMessageId(), 200);
    EXPECT_EQ(entriesUnderRoot(), before);
}

} // namespace
