#pragma once

#include "attachment_tasks/AttachmentDownloadTask.h"

#include <QList>
#include <QtGlobal>

// The ATTACHMENT_DOWNLOAD_TASK table: at most one task per attachment.
class AttachmentDownloadTaskDao
{
public:
    virtual ~AttachmentDownloadTaskDao() {}

    virtual void insertAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    // Rewrites the file path and the state.
    virtual void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    virtual void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
    // The null task when absent.
    virtual AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() = 0;
};
