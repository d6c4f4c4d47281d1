#pragma once

#include "serialization/ItemCodec.h"

#include <QByteArray>
#include <QList>

namespace client_server_protocol {

// An id list in the compact form it takes inside one ByteArray item: 8 bytes per id, little-endian, back to back,
// with no count; cheaper than a vector item for the long lists of the bulk reads.
class RawEntityIds : public QList<qint64>
{
public:
    using QList<qint64>::QList;
    RawEntityIds(const QList<qint64> &entityIds)
        : QList<qint64>(entityIds)
    {
    }

    QByteArray toByteArray() const;
    // As many whole ids as the bytes hold; a trailing part of an id is ignored.
    static RawEntityIds fromByteArray(const QByteArray &bytes);
};

} // namespace client_server_protocol

template <>
struct ItemCodec<client_server_protocol::RawEntityIds> : ByteFormItemCodec<client_server_protocol::RawEntityIds>
{
};
