#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may change an issue's properties: whoever may change the message, its author and its
// assignees, and the members the room lets change unrelated issues.
class SetIssuePropertyPermissionWatcher : public ArgumentPermissionWatcher<SetIssuePropertyPermissionWatcher, qint64>
{
public:
    SetIssuePropertyPermissionWatcher(qint64 textMessageId, qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 textMessageId() const { return argument<0>(); }
};
