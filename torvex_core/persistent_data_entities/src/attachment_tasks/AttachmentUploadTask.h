/*
 * Holds an upload task as a plain value that changes only by assignment of a whole task, never
 * field by field.
 */
#pragma once

#include "enums/AttachmentUploadTaskState.h"

#include <QString>
#include <QtGlobal>

// The upload state of one attachment's file: one row of the attachment upload task table.
class AttachmentUploadTask
{
public:
    // The null task has id 0, an empty path and state Active, so the state alone does not prove a
    // task exists.
    AttachmentUploadTask() = default;
    AttachmentUploadTask(qint64 attachmentId, const QString &filePathName, AttachmentUploadTaskState state);

    bool isNull() const { return m_isNull; }
    qint64 attachmentId() const { return m_attachmentId; }
    const QString &filePathName() const { return m_filePathName; }
    AttachmentUploadTaskState state() const { return m_state; }

    // Two default-built tasks are equal; a default one and a filled one never are, because the
    // null flags differ.
    bool operator==(const AttachmentUploadTask &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_attachmentId = 0;
    QString m_filePathName;
    AttachmentUploadTaskState m_state = AttachmentUploadTaskState::Active;
};
