#pragma once

#include <QtGlobal>

namespace storage_cache_impl {

// Told after every stored membership change, so that summaries built from memberships can follow.
class UserToRoomRelationListener
{
public:
    virtual ~UserToRoomRelationListener() {}

    virtual void userRelationsChanged(qint64 userId) = 0;
    virtual void roomRelationsChanged(qint64 roomId) = 0;
};

} // namespace storage_cache_impl
