/*
 * Builds a filled download task and renders it as text through the helper it shares with the
 * upload task.
 */
#include "attachment_tasks/AttachmentDownloadTask.h"

#include "impl/AttachmentTaskText.h"

// Clears the null flag whatever the arguments are, so even id 0 with an empty path gives a
// non-null task.
AttachmentDownloadTask::AttachmentDownloadTask(qint64 attachmentId, const QString &filePathName,
                                           AttachmentDownloadTaskState state)
    : m_isNull(false)
    , m_attachmentId(attachmentId)
    , m_filePathName(filePathName)
    , m_state(state)
{
}

QString AttachmentDownloadTask::toString() const
{
    return persistent_data_entities_impl::attachmentTaskText(QStringLiteral("AttachmentDownloadTask::toString"), m_isNull,
                                                             m_attachmentId, m_filePathName, m_state.name());
}
