/*
 * Exercises the attachment side of a wired server, from stored bytes to what clients and the disk
 * see. The constructor seeds two users who share a room, and a text message with attachment 7 on
 * it, and the tests then drive the file storage or the engine directly. One path goes from a
 * stored chunk to a progress event on a room member's connection, the other from a deletion,
 * through its commit, to the file's removal.
 */
#include "WiredServerFixture.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "TextMessageEngine.h"
#include "attachments/Attachment.h"
#include "core/NetworkMessageType.h"
#include "messages/attachment_progress/AttachmentUploadProgressEvent.h"
#include "server/TorvexServer.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class TorvexServerAttachmentsTest : public WiredServerFixture
{
protected:
    TorvexServerAttachmentsTest()
    {
        addUser(1, QStringLiteral("ann"));
        addUser(2, QStringLiteral("bob"));
        addRoom(10, {1, 2});
        const qint64 textMessageId = engine().textMessageEngine()->createNewTextMessage(
            1, 10, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QStringLiteral("the file"),
            TextMessageProperties());
        // The upload is left in progress with a size of 4 bytes, so the two-byte chunk of the
        // first test is half of it.
        engine().attachmentEngine()->createAttachment(
            Attachment(7, textMessageId, 10, AttachmentState::UploadFromClientToServerInProgress,
                       QStringLiteral("notes.txt"), 4, QByteArray(), AttachmentProperties(), 1, 2));
    }

    AttachmentFileStorage *store() { return AttachmentFileStorage::instance(&server()); }
};

TEST_F(TorvexServerAttachmentsTest, AnUploadsProgressReachesTheRoomMembers)
{
    std::unique_ptr<TlsFrameClient> bob = connect(login(2));
    ASSERT_TRUE(bob);

    // Half the file, so that no checksum calculation follows.
    ASSERT_EQ(store()->appendChunk(7, 0, "ab", 4), AppendAttachmentChunkError::Ok);

    const auto progress = nextMessage<client_server_protocol::AttachmentUploadProgressEvent>(
        *bob, client_server_protocol::NetworkMessageType::AttachmentUploadProgressEvent);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->attachmentId(), 7);
    // The event counts bytes, not percent: a chunk of two bytes at offset 0 gives 2.
    EXPECT_EQ(progress->numberOfBytesDone(), 2);
}

TEST_F(TorvexServerAttachmentsTest, TheFileGoesWithItsAttachment)
{
    ASSERT_TRUE(store()->writeFile(7, "abcd"));
    const QString path = store()->filePathName(7);
    ASSERT_TRUE(path.startsWith(m_fixture.storageDir() + QStringLiteral("/attachments/")));
    ASSERT_TRUE(QFileInfo::exists(path));

    engine().attachmentEngine()->deleteAttachment(7);
    // Only once the deletion is stored: a kill before the COMMIT keeps the row with its file.
    EXPECT_TRUE(QFileInfo::exists(path));
    // Ending the turn commits the deletion. The file may go only after that, so the same check has
    // opposite outcomes on either side of this call.
    TemporaryEngine::finishTurn();

    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
