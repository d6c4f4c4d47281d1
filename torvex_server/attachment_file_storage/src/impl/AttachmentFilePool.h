#pragma once

#include <QHash>
#include <QObject>
#include <QtGlobal>

namespace attachment_file_storage_impl {

class AttachmentFile;

// The open attachment files by attachment id; owns them.
class AttachmentFilePool : public QObject
{
    Q_OBJECT

public:
    AttachmentFilePool(QObject *owner, QObject *parent);
    ~AttachmentFilePool() override;

    // Never null: the pooled file, or a new one.
    AttachmentFile *attachmentFile(qint64 attachmentId);
    // Closes the pooled file of the id, if any, so that nothing writes to a file that was removed.
    void release(qint64 attachmentId);
    int count() const { return m_attachmentFiles.size(); }

public slots:
    void onDeleteFromAttachmentFilePoolRequested(attachment_file_storage_impl::AttachmentFile *sender);

private:
    QObject *m_owner;
    QHash<qint64, AttachmentFile *> m_attachmentFiles;
};

} // namespace attachment_file_storage_impl
