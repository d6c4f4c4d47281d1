/*
 * Packs ids into consecutive 8-byte little-endian groups and unpacks them again, independent of
 * the host's byte order.
 */
#include "messages/sync/RawEntityIds.h"

#include <QtEndian>

namespace client_server_protocol {

namespace {

constexpr qsizetype idSize = qsizetype(sizeof(qint64));

} // namespace

QByteArray RawEntityIds::toByteArray() const
{
    // The bytes can start uninitialized because the loop fills them all: 3 ids make 24 bytes and 3
    // writes of 8.
    QByteArray bytes(size() * idSize, Qt::Uninitialized);
    char *out = bytes.data();
    for (const qint64 entityId : *this) {
        qToLittleEndian(entityId, out);
        out += idSize;
    }
    return bytes;
}

RawEntityIds RawEntityIds::fromByteArray(const QByteArray &bytes)
{
    // Integer division: 20 bytes give 2 ids.
    const qsizetype count = bytes.size() / idSize;
    RawEntityIds entityIds;
    entityIds.reserve(count);
    const char *in = bytes.constData();
    for (qsizetype i = 0; i < count; ++i, in += idSize)
        entityIds.append(qFromLittleEndian<qint64>(in));
    return entityIds;
}

} // namespace client_server_protocol
