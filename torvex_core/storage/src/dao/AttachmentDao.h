#pragma once

#include "attachments/Attachment.h"
#include "sets/AttachmentSet.h"
#include "sets/FlatSet.h"
#include "sync/EntityIdRange.h"
#include "sync/EntityIdToLastModifiedMap.h"

#include <QByteArray>
#include <QtGlobal>

// The ATTACHMENT table.
class AttachmentDao
{
public:
    virtual ~AttachmentDao() {}

    virtual qint64 nextAttachmentId() = 0;
    virtual void insertAttachment(const Attachment &attachment) = 0;
    virtual void updateAttachment(const Attachment &attachment) = 0;
    virtual void deleteAttachmentByAttachmentId(qint64 attachmentId) = 0;
    virtual void deleteAttachmentsByRoomId(qint64 roomId) = 0;
    // The null Attachment when absent.
    virtual Attachment findAttachmentByAttachmentId(qint64 attachmentId) = 0;
    virtual AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) = 0;
    virtual AttachmentSet selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds) = 0;
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) = 0;
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) = 0;
    // The attachments of the user's text messages.
    virtual FlatSet<qint64> attachmentIdsByUserId(qint64 userId) = 0;
    // The attachments in that state, for the work a stopped process left unfinished.
    virtual FlatSet<qint64> attachmentIdsByState(const AttachmentState &attachmentState) = 0;
    virtual void deleteAttachmentsByTextMessageId(qint64 textMessageId) = 0;
    virtual void deleteAttachmentsByUserId(qint64 userId) = 0;
    // The hash of the room's page list, pages of the given number of attachments.
    virtual QByteArray attachmentPageListHash(qint64 roomId, int attachmentsPerPage) = 0;
    virtual qint64 attachmentCount() = 0;
};
