#pragma once

#include "serialization/ArgList.h"
#include "serialization/ItemCodec.h"
#include "sync/EntityIdRange.h"

// An id range as a message field of its two ids alone: a null range goes out as 0 and 0, and every range read is
// not null, whatever its ids.
template <>
struct ItemCodec<EntityIdRange>
{
    static constexpr qint64 itemCount = 2;

    static void add(ArgList &args, const EntityIdRange &range)
    {
        args.addInt64(range.firstEntityId());
        args.addInt64(range.lastEntityId());
    }
    static bool get(const ArgList &args, qint64 firstIndex, EntityIdRange *out)
    {
        qint64 firstId = 0;
        qint64 lastId = 0;
        if (!(args.getInt64(firstIndex, &firstId) && args.getInt64(firstIndex + 1, &lastId)))
            return false;
        *out = EntityIdRange(firstId, lastId);
        return true;
    }
};
