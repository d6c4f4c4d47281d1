#pragma once

#include "attachment_tasks/AttachmentUploadTask.h"

#include <QList>
#include <QObject>
#include <QtGlobal>

// The upload task of each attachment, at most one.
class AttachmentUploadTaskEngine : public QObject
{
    Q_OBJECT

public:
    explicit AttachmentUploadTaskEngine(QObject *parent);

    virtual void createAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    virtual void updateAttachmentUploadTask(const AttachmentUploadTask &task) = 0;
    virtual void deleteAttachmentUploadTask(qint64 attachmentId) = 0;
    // Ids without a task are ignored; repeats are allowed.
    virtual void deleteAttachmentUploadTasksByAttachmentIds(const QList<qint64> &attachmentIds) = 0;
    virtual AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() = 0;
};
