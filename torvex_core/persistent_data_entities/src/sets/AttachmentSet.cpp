/*
 * Wraps a sorted entity list for attachments, keyed by attachment id.
 */
#include "sets/AttachmentSet.h"

// Declared ahead of the include below so that the list templates can use it.
static qint64 entityKey(const Attachment &attachment)
{
    return attachment.attachmentId();
}

#include "impl/SortedEntityListImpl.h"

template class persistent_data_entities_impl::SortedEntityList<Attachment, qint64>;

AttachmentSet::AttachmentSet(const QList<Attachment> &attachments)
    : m_attachments(attachments)
{
}

void AttachmentSet::insert(const Attachment &attachment)
{
    m_attachments.insert(attachment);
}

FlatSet<qint64> AttachmentSet::attachmentIds() const
{
    FlatSet<qint64> ids;
    for (const Attachment &attachment : m_attachments) {
        // Ids come in ascending order, so each insert appends without a search.
        ids.insert(attachment.attachmentId());
    }
    return ids;
}
