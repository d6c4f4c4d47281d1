/*
 * Offers a set of attachments as a thin wrapper that leaves order and uniqueness to
 * SortedEntityList.
 */
#pragma once

#include "attachments/Attachment.h"
#include "impl/SortedEntityList.h"
#include "sets/FlatSet.h"

#include <QList>

// Attachments ordered by id, one per id.
class AttachmentSet
{
public:
    using const_iterator = QList<Attachment>::const_iterator;

    AttachmentSet() = default;
    // Explicit, so a plain list does not turn into a set unnoticed.
    explicit AttachmentSet(const QList<Attachment> &attachments);

    // Replaces the attachment with the same id.
    void insert(const Attachment &attachment);
    FlatSet<qint64> attachmentIds() const;

    qsizetype size() const { return m_attachments.size(); }
    bool isEmpty() const { return m_attachments.isEmpty(); }
    const Attachment &at(qsizetype index) const { return m_attachments.at(index); }
    // Iteration is read-only: changing an id in place would break the order by id. An insert may
    // invalidate iterators already taken.
    const_iterator begin() const { return m_attachments.begin(); }
    const_iterator end() const { return m_attachments.end(); }

    bool operator==(const AttachmentSet &other) const = default;

private:
    persistent_data_entities_impl::SortedEntityList<Attachment, qint64> m_attachments;
};
