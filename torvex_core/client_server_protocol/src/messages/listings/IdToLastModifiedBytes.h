#pragma once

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
