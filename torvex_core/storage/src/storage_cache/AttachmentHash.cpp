/*
 * Answers attachment reads from a bounded store and goes to the database for what is absent. A
 * select by message remembers the ids it found, and a later one resolves those ids through the
 * store, so the two structures work as index and content. Changes drop the attachment together
 * with its message's id set.
 */
#include "storage_cache/AttachmentHash.h"

#include "dao/AttachmentDao.h"
#include "prime/DebugStringBuilder.h"

namespace storage_cache_impl {

AttachmentHash::AttachmentHash(AttachmentDao *dao)
    : m_dao(dao)
    , m_hash(kMaxSize)
{
}

Attachment AttachmentHash::findAttachmentByAttachmentId(qint64 attachmentId)
{
    if (const Attachment *held = m_hash.object(attachmentId))
        return *held;
    // A missing attachment is not remembered: it may be inserted any moment.
    const Attachment found = m_dao->findAttachmentByAttachmentId(attachmentId);
    if (!found.isNull())
        m_hash.insert(attachmentId, found);
    return found;
}

AttachmentSet AttachmentHash::selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds)
{
    QList<Attachment> found;
    // Ids are resolved one at a time, with a database read for each one not held. Unknown ids are
    // left out: asking for 4, 5 and 6 when 5 does not exist gives 4 and 6.
    for (const qint64 attachmentId : attachmentIds) {
        const Attachment attachment = findAttachmentByAttachmentId(attachmentId);
        if (!attachment.isNull())
            found.append(attachment);
    }
    return AttachmentSet(found);
}

AttachmentSet AttachmentHash::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    // Ids may outlive their attachments in the store, because eviction there leaves this map
    // alone. Evicted ones are then read again by id.
    if (m_textMessageIdToAttachmentIdsMap) {
        const auto it = m_textMessageIdToAttachmentIdsMap->constFind(textMessageId);
        if (it != m_textMessageIdToAttachmentIdsMap->cend())
            return selectAttachmentsByAttachmentIds(*it);
    }
    const AttachmentSet attachments = m_dao->selectAttachmentsByTextMessageId(textMessageId);
    // Created on demand, as it is absent at first and again after clear().
    if (!m_textMessageIdToAttachmentIdsMap)
        m_textMessageIdToAttachmentIdsMap = std::make_unique<QHash<qint64, FlatSet<qint64>>>();
    // An empty set is remembered too: most messages have no attachments.
    m_textMessageIdToAttachmentIdsMap->insert(textMessageId, attachments.attachmentIds());
    for (const Attachment &attachment : attachments)
        m_hash.insert(attachment.attachmentId(), attachment);
    return attachments;
}

void AttachmentHash::update(const Attachment &attachment, const Attachment &old)
{
    // Both messages' id sets go: the attachment may have moved from one to the other.
    remove(old);
    remove(attachment);
}

void AttachmentHash::remove(const Attachment &attachment)
{
    // Both go together. An insertion also arrives here: the store has no entry for the new id, but
    // the message's remembered set, say {10, 11}, has to go so that a new attachment 12 is found.
    m_hash.remove(attachment.attachmentId());
    if (m_textMessageIdToAttachmentIdsMap)
        m_textMessageIdToAttachmentIdsMap->remove(attachment.textMessageId());
}

void AttachmentHash::clear()
{
    m_hash.clear();
    m_textMessageIdToAttachmentIdsMap.reset();
}

QString AttachmentHash::toString() const
{
    DebugStringBuilder builder(QStringLiteral("AttachmentHash"));
    builder.addInt64(QStringLiteral("m_hash.size()"), m_hash.size());
    builder.addInt64(QStringLiteral("m_textMessageIdToAttachmentIdsMap.size()"),
                     m_textMessageIdToAttachmentIdsMap ? m_textMessageIdToAttachmentIdsMap->size() : 0);
    return builder.toString();
}

} // namespace storage_cache_impl
