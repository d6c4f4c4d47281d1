#pragma once

#include <QByteArray>
#include <QList>

namespace client_server_protocol {

// The compact form of an id list inside one ByteArray item: 8 bytes per id, little-endian, back to back, with no
// count; cheaper than a vector item for the long lists of the bulk reads.
class RawEntityIds
{
public:
    static QByteArray toByteArray(const QList<qint64> &entityIds);
    // As many whole ids as the bytes hold; a trailing part of an id is ignored.
    static QList<qint64> fromByteArray(const QByteArray &bytes);
};

} // namespace client_server_protocol
