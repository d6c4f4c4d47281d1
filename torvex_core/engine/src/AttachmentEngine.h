/*
 * Sets out the operations on attachment records as an abstract QObject, so callers depend on this
 * interface while a derived class does the work. Records are created, changed, moved and deleted
 * one by one or in groups, and looked up by id, text message or state. Other queries take a room
 * together with a page size or a range of ids.
 */
#pragma once

#include "attachments/Attachment.h"
#include "enums/AttachmentState.h"
#include "sets/AttachmentSet.h"
#include "sets/FlatSet.h"
#include "sync/EntityIdRange.h"
#include "sync/EntityIdToLastModifiedMap.h"
#include "sync/EntityPageList.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

// The records of attached files. Refusals are one Critical line, without a change or an event.
class AttachmentEngine : public QObject
{
    Q_OBJECT

public:
    // With a parent, the engine is deleted along with it; with a null one, its creator has to
    // delete it.
    explicit AttachmentEngine(QObject *parent);

    // Returns nothing, so a refusal shows only in the log, unlike in
    // createAttachmentForTextMessage, whose result reveals it.
    virtual void createAttachment(const Attachment &attachment) = 0;
    // The null attachment when refused.
    virtual Attachment createAttachmentForTextMessage(qint64 textMessageId, const QString &fileName,
                                                      qint64 fileSize) = 0;
    virtual void updateAttachment(const Attachment &attachment) = 0;
    virtual void setAttachmentState(qint64 attachmentId, const AttachmentState &attachmentState) = 0;
    virtual void createOrUpdateAttachments(const QList<Attachment> &attachments) = 0;
    virtual void deleteAttachment(qint64 attachmentId) = 0;
    virtual void deleteAttachmentsByRoomIdAndIdRange(qint64 roomId, const EntityIdRange &range) = 0;
    virtual void moveAttachmentToAnotherTextMessage(qint64 attachmentId, qint64 textMessageId) = 0;
    virtual Attachment findAttachmentByAttachmentId(qint64 attachmentId) = 0;
    virtual AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) = 0;
    virtual AttachmentSet selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds) = 0;
    virtual EntityPageList attachmentPages(qint64 roomId, int attachmentsPerPage) = 0;
    virtual QByteArray attachmentPageListHash(qint64 roomId, int attachmentsPerPage) = 0;
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) = 0;
    // The form without a range. Neither overload has a default body, so an implementing class must
    // override both.
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) = 0;
    virtual qint64 attachmentCount() = 0;
    virtual FlatSet<qint64> attachmentIdsByState(const AttachmentState &attachmentState) = 0;
};
