#pragma once

#include "attachment_tasks/AttachmentDownloadTask.h"

#include <QList>
#include <QObject>
#include <QtGlobal>

// The download task of each attachment, at most one, and the hourly removal of stale ones.
class AttachmentDownloadTaskEngine : public QObject
{
    Q_OBJECT

public:
    explicit AttachmentDownloadTaskEngine(QObject *parent);

    virtual void createAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    virtual void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) = 0;
    virtual void deleteAttachmentDownloadTask(qint64 attachmentId) = 0;
    // Ids without a task are ignored; repeats are allowed.
    virtual void deleteAttachmentDownloadTasksByAttachmentIds(const QList<qint64> &attachmentIds) = 0;
    virtual AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) = 0;
    virtual QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() = 0;
    // Deletes the completed tasks whose file no longer matches its attachment.
    virtual void deleteStaleAttachmentDownloadTasks() = 0;
};
