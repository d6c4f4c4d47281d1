#pragma once

#include "EngineFixture.h"
#include "attachment_tasks/AttachmentDownloadTask.h"
#include "attachment_tasks/AttachmentUploadTask.h"
#include "attachments/Attachment.h"

// User 1; rooms 10 and 20; text messages 100 and 101 in room 10 and 200 in room 20; rows written straight
// through the storage and committed.
class AttachmentFixture : public EngineFixture
{
protected:
    void SetUp() override;

    static Attachment attachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId, qint64 fileSize = 3);
    // Stored through the storage, in this turn.
    void addAttachment(const Attachment &attachment);
    void addUploadTask(qint64 attachmentId);
    void addDownloadTask(qint64 attachmentId, const QString &filePathName,
                         AttachmentDownloadTaskState state = AttachmentDownloadTaskState::Active);
    // Commits the turn and asks the sqlite3 program.
    QString storedRows(const QString &select);
};
