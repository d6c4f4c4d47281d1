/*
 * Holds a download task as a plain value without setters, so a change of state means building a
 * new task and assigning it.
 */
#pragma once

#include "enums/AttachmentDownloadTaskState.h"

#include <QString>
#include <QtGlobal>

// The download state of one attachment's file: one row of the attachment download task table.
class AttachmentDownloadTask
{
public:
    // Gives the null task, whose state still reads Active; check isNull before relying on the
    // state.
    AttachmentDownloadTask() = default;
    AttachmentDownloadTask(qint64 attachmentId, const QString &filePathName, AttachmentDownloadTaskState state);

    bool isNull() const { return m_isNull; }
    qint64 attachmentId() const { return m_attachmentId; }
    const QString &filePathName() const { return m_filePathName; }
    AttachmentDownloadTaskState state() const { return m_state; }

    // Compares the null flag too, so a null task differs from a built one with equal fields.
    bool operator==(const AttachmentDownloadTask &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_attachmentId = 0;
    QString m_filePathName;
    AttachmentDownloadTaskState m_state = AttachmentDownloadTaskState::Active;
};
