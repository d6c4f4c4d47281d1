#pragma once

#include "ArgumentPermissionWatcher.h"

#include <QList>

// Whether the requester may download each of a list of attachments: the members of their rooms may; the first
// attachment refused decides.
class DownloadAttachmentPermissionWatcher
    : public ArgumentPermissionWatcher<DownloadAttachmentPermissionWatcher, QList<qint64>>
{
public:
    DownloadAttachmentPermissionWatcher(qint64 attachmentId, qint64 userId, Engine *engine, QObject *parent);
    DownloadAttachmentPermissionWatcher(const QList<qint64> &attachmentIds, qint64 userId, Engine *engine,
                                        QObject *parent);

    Permission determinePermission() const override;

    const QList<qint64> &attachmentIds() const { return argument<0>(); }
};
