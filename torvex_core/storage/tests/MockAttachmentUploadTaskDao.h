#pragma once

#include "dao/AttachmentUploadTaskDao.h"

#include <gmock/gmock.h>

class MockAttachmentUploadTaskDao : public AttachmentUploadTaskDao
{
public:
    using Task = AttachmentUploadTask;

    MOCK_METHOD(void, insertAttachmentUploadTask, (const AttachmentUploadTask &task), (override));
    MOCK_METHOD(void, updateAttachmentUploadTask, (const AttachmentUploadTask &task), (override));
    MOCK_METHOD(void, deleteAttachmentUploadTaskByAttachmentId, (qint64 attachmentId), (override));
    MOCK_METHOD(AttachmentUploadTask, findAttachmentUploadTaskByAttachmentId, (qint64 attachmentId), (override));
    MOCK_METHOD(QList<AttachmentUploadTask>, selectAllAttachmentUploadTasks, (), (override));
};
