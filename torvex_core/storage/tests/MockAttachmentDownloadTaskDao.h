#pragma once

#include "dao/AttachmentDownloadTaskDao.h"

#include <gmock/gmock.h>

class MockAttachmentDownloadTaskDao : public AttachmentDownloadTaskDao
{
public:
    using Task = AttachmentDownloadTask;

    MOCK_METHOD(void, insertAttachmentDownloadTask, (const AttachmentDownloadTask &task), (override));
    MOCK_METHOD(void, updateAttachmentDownloadTask, (const AttachmentDownloadTask &task), (override));
    MOCK_METHOD(void, deleteAttachmentDownloadTaskByAttachmentId, (qint64 attachmentId), (override));
    MOCK_METHOD(AttachmentDownloadTask, findAttachmentDownloadTaskByAttachmentId, (qint64 attachmentId),
                (override));
    MOCK_METHOD(QList<AttachmentDownloadTask>, selectAllAttachmentDownloadTasks, (), (override));
};
