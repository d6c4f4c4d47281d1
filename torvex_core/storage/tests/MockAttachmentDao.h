/*
 * Replaces the attachment DAO in tests, with gmock methods for its operations on single
 * attachments, sets, last-modified maps and counts. A test sets expectations and return values on
 * it and passes it where the real DAO is wanted.
 */
#pragma once

#include "dao/AttachmentDao.h"

#include <gmock/gmock.h>

class MockAttachmentDao : public AttachmentDao
{
public:
    /* Without an action gmock returns 0 here, so a test that needs a particular id has to set it. */
    MOCK_METHOD(qint64, nextAttachmentId, (), (override));
    MOCK_METHOD(void, insertAttachment, (const Attachment &attachment), (override));
    MOCK_METHOD(void, updateAttachment, (const Attachment &attachment), (override));
    MOCK_METHOD(void, deleteAttachmentByAttachmentId, (qint64 attachmentId), (override));
    MOCK_METHOD(void, deleteAttachmentsByRoomId, (qint64 roomId), (override));
    MOCK_METHOD(Attachment, findAttachmentByAttachmentId, (qint64 attachmentId), (override));
    MOCK_METHOD(AttachmentSet, selectAttachmentsByTextMessageId, (qint64 textMessageId), (override));
    MOCK_METHOD(AttachmentSet, selectAttachmentsByAttachmentIds, (const FlatSet<qint64> &attachmentIds), (override));
    /* Shares its name with the overload below, which takes the room alone. An expectation picks
       between them by its number of arguments. */
    MOCK_METHOD(EntityIdToLastModifiedMap, attachmentIdToLastModifiedMap, (qint64 roomId, const EntityIdRange &range),
                (override));
    MOCK_METHOD(EntityIdToLastModifiedMap, attachmentIdToLastModifiedMap, (qint64 roomId), (override));
    MOCK_METHOD(FlatSet<qint64>, attachmentIdsByUserId, (qint64 userId), (override));
    MOCK_METHOD(FlatSet<qint64>, attachmentIdsByState, (const AttachmentState &attachmentState), (override));
    MOCK_METHOD(void, deleteAttachmentsByTextMessageId, (qint64 textMessageId), (override));
    MOCK_METHOD(void, deleteAttachmentsByUserId, (qint64 userId), (override));
    MOCK_METHOD(QByteArray, attachmentPageListHash, (qint64 roomId, int attachmentsPerPage), (override));
    MOCK_METHOD(qint64, attachmentCount, (), (override));
};
