#pragma once

#include "attachment_tasks/AttachmentUploadTask.h"

#include <QList>
#include <QtGlobal>

// The ATTACHMENT_UPLOAD_TASK table: at most one task per attachment.
class AttachmentUploadTaskDao
{
public:
    virtual ~AttachmentUploadTaskDao() {}

    virtual void insertAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    // Rewrites the file path and the state.
    virtual void updateAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    virtual void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
    // The null task when absent.
    virtual AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() = 0;
};
