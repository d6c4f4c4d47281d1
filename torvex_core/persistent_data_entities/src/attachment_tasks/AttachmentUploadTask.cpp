/*
 * Builds a filled upload task and renders it as text, passing its own class and method name to the
 * shared helper.
 */
#include "attachment_tasks/AttachmentUploadTask.h"

#include "impl/AttachmentTaskText.h"

// Any task built here counts as non-null, since the arguments are stored without being checked.
AttachmentUploadTask::AttachmentUploadTask(qint64 attachmentId, const QString &filePathName,
                                           AttachmentUploadTaskState state)
    : m_isNull(false)
    , m_attachmentId(attachmentId)
    , m_filePathName(filePathName)
    , m_state(state)
{
}

QString AttachmentUploadTask::toString() const
{
    return persistent_data_entities_impl::attachmentTaskText(QStringLiteral("AttachmentUploadTask::toString"), m_isNull,
                                                             m_attachmentId, m_filePathName, m_state.name());
}
