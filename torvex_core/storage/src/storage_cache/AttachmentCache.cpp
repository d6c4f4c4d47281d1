/*
 * Single-attachment writes go to the database object first and then to three in-memory structures:
 * the attachment store, the per-room map of last-modified times and the per-room checksums.
 * Lookups by attachment or message id go through the store, sync requests through the maps and
 * checksums. Bulk deletions name no single attachment, so they empty the three structures and let
 * later reads refill them.
 */
#include "storage_cache/AttachmentCache.h"

#include "prime/DebugStringBuilder.h"

#include <QDebug>

namespace storage_cache_impl {

// The checksum cache gets this object instead of the database object, so room maps it requests
// through AttachmentSyncTraits come from the held last-modified map where the room is already
// loaded.
AttachmentCache::AttachmentCache(AttachmentDao *dao)
    : m_dao(dao)
    , m_attachmentHash(dao)
    , m_attachmentIdToLastModifiedCache(dao)
    , m_attachmentSummaryChecksumCache(this)
{
}

qint64 AttachmentCache::nextAttachmentId()
{
    return m_dao->nextAttachmentId();
}

void AttachmentCache::insertAttachment(const Attachment &attachment)
{
    m_dao->insertAttachment(attachment);
    // This insert stores nothing: it drops the message's remembered id set, which would otherwise
    // lack the new attachment at the next select by message.
    m_attachmentHash.insert(attachment);
    m_attachmentIdToLastModifiedCache.insert(attachment);
    m_attachmentSummaryChecksumCache.insert(attachment);
}

void AttachmentCache::updateAttachment(const Attachment &attachment)
{
    // Read before the write, since afterwards the previous room and message are gone. Moving an
    // attachment from room 3 to room 8 has to take its id out of room 3's map, and only the old
    // row names room 3.
    const Attachment old = m_dao->findAttachmentByAttachmentId(attachment.attachmentId());
    if (old.isNull()) {
        qCritical() << "Attachment not found by attachmentId" << attachment.attachmentId();
        return;
    }
    m_dao->updateAttachment(attachment);
    m_attachmentHash.update(attachment, old);
    m_attachmentIdToLastModifiedCache.update(attachment, old);
    m_attachmentSummaryChecksumCache.update(attachment, old);
}

void AttachmentCache::deleteAttachmentByAttachmentId(qint64 attachmentId)
{
    // The caches find their entries by the attachment's room and message, which the bare id does
    // not give. An unknown id ends here without a database call.
    const Attachment old = findAttachmentByAttachmentId(attachmentId);
    if (old.isNull())
        return;
    m_dao->deleteAttachmentByAttachmentId(attachmentId);
    m_attachmentHash.remove(old);
    m_attachmentIdToLastModifiedCache.remove(old);
    // The checksum cache's insert drops the room's checksums, which is what a deletion needs.
    m_attachmentSummaryChecksumCache.insert(old);
}

void AttachmentCache::deleteAttachmentsByRoomId(qint64 roomId)
{
    // The attachment store has no index by room, so other rooms' entries go too and are loaded
    // again when next read.
    clear();
    m_dao->deleteAttachmentsByRoomId(roomId);
}

Attachment AttachmentCache::findAttachmentByAttachmentId(qint64 attachmentId)
{
    return m_attachmentHash.findAttachmentByAttachmentId(attachmentId);
}

AttachmentSet AttachmentCache::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    return m_attachmentHash.selectAttachmentsByTextMessageId(textMessageId);
}

AttachmentSet AttachmentCache::selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds)
{
    return m_attachmentHash.selectAttachmentsByAttachmentIds(attachmentIds);
}

EntityIdToLastModifiedMap AttachmentCache::attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    // The first request for a room loads its whole map, however narrow the range; later ranges of
    // that room are cut from the held map.
    return m_attachmentIdToLastModifiedCache.idToLastModifiedMapInRange(roomId, range);
}

EntityIdToLastModifiedMap AttachmentCache::attachmentIdToLastModifiedMap(qint64 roomId)
{
    return m_attachmentIdToLastModifiedCache.idToLastModifiedMap(roomId);
}

FlatSet<qint64> AttachmentCache::attachmentIdsByUserId(qint64 userId)
{
    // Held data has no index by user, so this is a database query on each call, as are the lookup
    // by state and the count.
    return m_dao->attachmentIdsByUserId(userId);
}

FlatSet<qint64> AttachmentCache::attachmentIdsByState(const AttachmentState &attachmentState)
{
    return m_dao->attachmentIdsByState(attachmentState);
}

void AttachmentCache::deleteAttachmentsByTextMessageId(qint64 textMessageId)
{
    clear();
    m_dao->deleteAttachmentsByTextMessageId(textMessageId);
}

void AttachmentCache::deleteAttachmentsByUserId(qint64 userId)
{
    clear();
    m_dao->deleteAttachmentsByUserId(userId);
}

QByteArray AttachmentCache::attachmentPageListHash(qint64 roomId, int attachmentsPerPage)
{
    return m_attachmentSummaryChecksumCache.summaryChecksum(roomId, attachmentsPerPage);
}

qint64 AttachmentCache::attachmentCount()
{
    return m_dao->attachmentCount();
}

void AttachmentCache::clear()
{
    m_attachmentHash.clear();
    m_attachmentIdToLastModifiedCache.clear();
    m_attachmentSummaryChecksumCache.clear();
}

QString AttachmentCache::toString() const
{
    DebugStringBuilder builder(QStringLiteral("AttachmentCache"));
    builder.add(QStringLiteral("m_attachmentHash"), m_attachmentHash.toString());
    builder.addInt64(QStringLiteral("m_attachmentIdToLastModifiedCache.size()"), m_attachmentIdToLastModifiedCache.size());
    builder.addInt64(QStringLiteral("m_attachmentSummaryChecksumCache.size()"), m_attachmentSummaryChecksumCache.size());
    return builder.toString();
}

} // namespace storage_cache_impl
