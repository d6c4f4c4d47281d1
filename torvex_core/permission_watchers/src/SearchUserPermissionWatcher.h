#pragma once

#include "PermissionWatcher.h"

// Whether the requester may search the users: administrators, and everyone while the server lets users create
// rooms at all (whom to invite is what the search is for). Only the server-wide set counts, not the user's own.
class SearchUserPermissionWatcher : public PermissionWatcher
{
public:
    SearchUserPermissionWatcher(qint64 userId, Engine *engine, QObject *parent);

    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
};
