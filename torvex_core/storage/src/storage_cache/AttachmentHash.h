#pragma once

#include "attachments/Attachment.h"
#include "sets/AttachmentSet.h"
#include "sets/FlatSet.h"
#include "storage_cache/LruCache.h"

#include <QHash>
#include <QString>

#include <memory>

class AttachmentDao;

namespace storage_cache_impl {

// Recently read attachments by id, and per text message the ids of its attachments as last read. Writes never
// put an attachment in; they only drop what they touch, and the next read asks the database.
class AttachmentHash
{
public:
    static constexpr qint64 kMaxSize = 1024;

    explicit AttachmentHash(AttachmentDao *dao);

    Attachment findAttachmentByAttachmentId(qint64 attachmentId);
    AttachmentSet selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds);
    AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId);

    void insert(const Attachment &attachment) { remove(attachment); }
    void update(const Attachment &attachment, const Attachment &old);
    void remove(const Attachment &attachment);
    void clear();

    QString toString() const;

private:
    AttachmentDao *m_dao;
    LruCache<qint64, Attachment> m_hash;
    std::unique_ptr<QHash<qint64, FlatSet<qint64>>> m_textMessageIdToAttachmentIdsMap;
};

} // namespace storage_cache_impl
