#pragma once

#include "serialization/ArgList.h"
#include "serialization/ItemCodec.h"
#include "sync/EntityIdToLastModifiedMap.h"

#include <QByteArray>

namespace client_server_protocol {

// An id-to-last-modified map in the raw 16-byte records of the protocol's id-to-id map form.
class IdToLastModifiedBytes
{
public:
    static QByteArray toByteArray(const EntityIdToLastModifiedMap &map);
    // False, after the form's own log line, when the bytes are no whole records; the target is then untouched.
    static bool fromByteArray(const QByteArray &bytes, EntityIdToLastModifiedMap *target);
};

} // namespace client_server_protocol

// The map as a message field; bytes that are no whole records do not read.
template <>
struct ItemCodec<EntityIdToLastModifiedMap>
{
    static void add(ArgList &args, const EntityIdToLastModifiedMap &map)
    {
        args.addByteArray(client_server_protocol::IdToLastModifiedBytes::toByteArray(map));
    }
    static bool get(const ArgList &args, qint64 index, EntityIdToLastModifiedMap *out)
    {
        QByteArray bytes;
        return args.getByteArray(index, &bytes)
               && client_server_protocol::IdToLastModifiedBytes::fromByteArray(bytes, out);
    }
};
