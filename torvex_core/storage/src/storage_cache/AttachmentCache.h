/*
 * Declares a data-access object that wraps another one of the same interface, so callers can use
 * either without knowing which they hold. The parts that hold data are separate members, and each
 * is told of a write after the database has taken it.
 */
#pragma once

#include "dao/AttachmentDao.h"
#include "storage_cache/AttachmentHash.h"
#include "storage_cache/AttachmentSyncTraits.h"
#include "storage_cache/EntityIdToLastModifiedCache.h"
#include "storage_cache/SummaryChecksumCache.h"

#include <QString>

namespace storage_cache_impl {

// Attachments written through to the database and read through a bounded store, with the per-room sync maps
// and checksums. Nothing of it is saved across a restart.
class AttachmentCache : public AttachmentDao
{
public:
    explicit AttachmentCache(AttachmentDao *dao);

    qint64 nextAttachmentId() override;
    void insertAttachment(const Attachment &attachment) override;
    void updateAttachment(const Attachment &attachment) override;
    void deleteAttachmentByAttachmentId(qint64 attachmentId) override;
    void deleteAttachmentsByRoomId(qint64 roomId) override;
    Attachment findAttachmentByAttachmentId(qint64 attachmentId) override;
    AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) override;
    AttachmentSet selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) override;
    FlatSet<qint64> attachmentIdsByUserId(qint64 userId) override;
    FlatSet<qint64> attachmentIdsByState(const AttachmentState &attachmentState) override;
    void deleteAttachmentsByTextMessageId(qint64 textMessageId) override;
    void deleteAttachmentsByUserId(qint64 userId) override;
    QByteArray attachmentPageListHash(qint64 roomId, int attachmentsPerPage) override;
    qint64 attachmentCount() override;

    // Forgets held data and leaves the database untouched, so it costs reloading but loses
    // nothing.
    void clear();
    QString toString() const;

private:
    // Not deleted here, and also handed to the attachment store and the last-modified cache, so it
    // must outlive this object.
    AttachmentDao *m_dao;
    AttachmentHash m_attachmentHash;
    EntityIdToLastModifiedCache<AttachmentSyncTraits> m_attachmentIdToLastModifiedCache;
    // Built over this AttachmentCache and not over m_dao, so it depends on the last-modified cache
    // being updated by the same writes.
    SummaryChecksumCache<AttachmentSyncTraits> m_attachmentSummaryChecksumCache;
};

} // namespace storage_cache_impl
