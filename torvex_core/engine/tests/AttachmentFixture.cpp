/*
 * Stores the rows that attachment and task tests start from and builds further ones, writing
 * through DAOs and not through the engines. SetUp commits its rows, while the add helpers leave
 * theirs in the open turn until finishTurn or storedRows commits them.
 */
#include "AttachmentFixture.h"

#include "SqliteCli.h"
#include "dao/AttachmentDao.h"
#include "dao/AttachmentDownloadTaskDao.h"
#include "dao/AttachmentUploadTaskDao.h"
#include "dao/TextMessageDao.h"
#include "text_messages/TextMessage.h"

void AttachmentFixture::SetUp()
{
    addUsers({1});
    addRooms({10, 20});
    // Pairs of message id and room id; the rooms have to be among those added above.
    const qint64 messages[][2] = {{100, 10}, {101, 10}, {200, 20}};
    for (const auto &message : messages) {
        writer().textMessageDao()->insertTextMessage(
            TextMessage(message[0], 1, message[1], 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                        QStringLiteral("text"), TextMessageProperties(), 1, 2));
    }
    finishTurn();
}

Attachment AttachmentFixture::attachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId, qint64 fileSize)
{
    // Everything derives from the arguments, so a test can call this again with the same ids and
    // compare: id 3 gives file3.txt and the last two values 1003 and 2003.
    return Attachment(attachmentId, textMessageId, roomId, AttachmentState::ReadyForDownloadFromServerToClient,
                      QStringLiteral("file%1.txt").arg(attachmentId), fileSize, QByteArrayLiteral("\x01\x02"),
                      AttachmentProperties(), 1000 + attachmentId, 2000 + attachmentId);
}

void AttachmentFixture::addAttachment(const Attachment &attachment)
{
    writer().attachmentDao()->insertAttachment(attachment);
}

void AttachmentFixture::addUploadTask(qint64 attachmentId)
{
    writer().attachmentUploadTaskDao()->insertAttachmentUploadTask(AttachmentUploadTask(
        attachmentId, QStringLiteral("/upload/%1").arg(attachmentId), AttachmentUploadTaskState::Active));
}

void AttachmentFixture::addDownloadTask(qint64 attachmentId, const QString &filePathName,
                                        AttachmentDownloadTaskState state)
{
    writer().attachmentDownloadTaskDao()->insertAttachmentDownloadTask(
        AttachmentDownloadTask(attachmentId, filePathName, state));
}

QString AttachmentFixture::storedRows(const QString &select)
{
    // The sqlite3 program reads the database file on a connection of its own and would not see
    // uncommitted rows.
    finishTurn();
    return SqliteCli(databasePath()).run(select);
}
