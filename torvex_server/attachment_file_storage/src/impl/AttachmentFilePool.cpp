/*
 * Keeps one file object per attachment, so that the chunks of an upload share a handle. A file is
 * made on first request and leaves when its signal asks for it or when release() is called; both
 * ways end in the same slot, which drops it from the table and defers its deletion.
 */
#include "impl/AttachmentFilePool.h"

#include "impl/AttachmentFile.h"

#include <QDebug>

namespace attachment_file_storage_impl {

AttachmentFilePool::AttachmentFilePool(QObject *owner, QObject *parent)
    : QObject(parent)
    , m_owner(owner)
{
}

AttachmentFilePool::~AttachmentFilePool()
{
    qDeleteAll(m_attachmentFiles);
}

AttachmentFile *AttachmentFilePool::attachmentFile(qint64 attachmentId)
{
    if (AttachmentFile *file = m_attachmentFiles.value(attachmentId))
        return file;
    // Made without a parent, so the pool's destructor deletes what is still in the table.
    auto *file = new AttachmentFile(attachmentId, m_owner);
    m_attachmentFiles.insert(attachmentId, file);
    connect(file, &AttachmentFile::deleteFromAttachmentFilePoolRequested, this,
            &AttachmentFilePool::onDeleteFromAttachmentFilePoolRequested);
    return file;
}

void AttachmentFilePool::release(qint64 attachmentId)
{
    if (AttachmentFile *file = m_attachmentFiles.value(attachmentId)) {
        file->close();
        onDeleteFromAttachmentFilePoolRequested(file);
    }
}

void AttachmentFilePool::onDeleteFromAttachmentFilePoolRequested(AttachmentFile *sender)
{
    if (!sender)
        return;
    for (auto it = m_attachmentFiles.begin(); it != m_attachmentFiles.end();) {
        if (it.value() == sender)
            it = m_attachmentFiles.erase(it);
        else
            ++it;
    }
    // Its signals would otherwise reach the pool again before it goes.
    disconnect(sender, nullptr, this, nullptr);
    // Deferred, as the signal can come from inside the file's own appendChunk(), which still has
    // to return.
    sender->deleteLater();
    qDebug() << "AttachmentFile-s count:" << m_attachmentFiles.size();
}

} // namespace attachment_file_storage_impl
