#pragma once

#include "AttachmentEngine.h"
#include "events/EngineEvent.h"

class Engine;
class StorageCache;
class TextMessage;

namespace engine_impl {

// Calls no other entity engine: the transfer tasks of a deleted attachment go through their data-access
// objects, without events. The file store follows the events, so an update never deletes the record.
class AttachmentEngineImpl : public AttachmentEngine
{
    Q_OBJECT

public:
    AttachmentEngineImpl(StorageCache *storageCache, Engine *engine);

    void createAttachment(const Attachment &attachment) override;
    Attachment createAttachmentForTextMessage(qint64 textMessageId, const QString &fileName, qint64 fileSize) override;
    void updateAttachment(const Attachment &attachment) override;
    void setAttachmentState(qint64 attachmentId, const AttachmentState &attachmentState) override;
    void createOrUpdateAttachments(const QList<Attachment> &attachments) override;
    void deleteAttachment(qint64 attachmentId) override;
    void deleteAttachmentsByRoomIdAndIdRange(qint64 roomId, const EntityIdRange &range) override;
    void moveAttachmentToAnotherTextMessage(qint64 attachmentId, qint64 textMessageId) override;
    Attachment findAttachmentByAttachmentId(qint64 attachmentId) override;
    AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) override;
    AttachmentSet selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds) override;
    EntityPageList attachmentPages(qint64 roomId, int attachmentsPerPage) override;
    QByteArray attachmentPageListHash(qint64 roomId, int attachmentsPerPage) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) override;
    qint64 attachmentCount() override;
    FlatSet<qint64> attachmentIdsByState(const AttachmentState &attachmentState) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    // The message the attachment is to belong to, in the attachment's room; logs and answers false otherwise.
    bool hasMessageInItsRoom(const Attachment &attachment);
    // The steps of one deletion, inside the caller's savepoint.
    void deleteStoredAttachment(qint64 attachmentId);

    StorageCache *m_storageCache;
    Engine *m_engine;
};

} // namespace engine_impl
