#pragma once

#include "values/IdValueList.h"
#include "values/PresenceStatus.h"
#include "values/PresenceStatusRecords.h"
#include "values/UsersToRoomsChart.h"

#include "rooms/UserToRoomRelation.h"
#include "serialization/ArgList.h"
#include "serialization/ItemCodec.h"
#include "sync/EntityPage.h"
#include "sync/EntityPageList.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QtGlobal>

namespace client_server_protocol_impl {

// The byte forms of the maps, pages, relations and charts that synchronisation messages carry. Writers never
// fail; a reader returns false, after a Critical log line, and leaves its target untouched when the bytes do not
// fit. The presence map and the id-to-id map are raw little-endian records, the others ArgList bytes.
class NetworkMessageUtil
{
public:
    // Id-to-bytes map: Int64 key and ByteArray value per entry, keys ascending; a repeated key's last value wins.
    static ArgList toArgs(const IdValueList<QByteArray> &map);
    static bool fromArgs(const ArgList &args, QMap<qint64, QByteArray> *target);
    static QByteArray toByteArray(const IdValueList<QByteArray> &map);
    static bool fromByteArray(const QByteArray &bytes, QMap<qint64, QByteArray> *target);

    // Presence map: 9-byte records of user id and status. The reader never fails: a trailing partial record is
    // dropped, and a repeated user's last status wins.
    static QByteArray toByteArray(const QMap<qint64, PresenceStatus> &map);
    static bool fromByteArray(const QByteArray &bytes, QMap<qint64, PresenceStatus> *target);

    // Id-to-id map: 16-byte records of key and value. The reader takes the records from the end of the bytes
    // towards the start, so a repeated key's first value wins.
    static QByteArray toByteArray(const QMap<qint64, qint64> &map);
    static bool fromByteArray(const QByteArray &bytes, QMap<qint64, qint64> *target);

    // A relation's null flag does not travel: every relation read is not null.
    static QByteArray toByteArray(const UserToRoomRelation &relation);
    static bool fromByteArray(const QByteArray &bytes, UserToRoomRelation *target);
    static QByteArray toByteArray(const QList<UserToRoomRelation> &relations);
    // The longest leading run of relations whose list form fits byteBudget, for the lists that clients size;
    // *writtenCount, when given, receives how many were written.
    static QByteArray toByteArray(const QList<UserToRoomRelation> &relations, int byteBudget, int *writtenCount);
    static bool fromByteArray(const QByteArray &bytes, QList<UserToRoomRelation> *target);

    static QByteArray toByteArray(const EntityPage &page);
    static bool fromByteArray(const QByteArray &bytes, EntityPage *target);
    static QByteArray toByteArray(const EntityPageList &pages);
    static bool fromByteArray(const QByteArray &bytes, EntityPageList *target);

    // The chart's null flag does not travel; relations read are ordered by user and room, one per pair.
    static QByteArray toByteArray(const UsersToRoomsChart &chart);
    static bool fromByteArray(const QByteArray &bytes, UsersToRoomsChart *target);
};

} // namespace client_server_protocol_impl

// A page list as a ByteArray item of its byte form; bytes that do not fit fail the read.
template <>
struct ItemCodec<EntityPageList> : SerializedItemCodec<EntityPageList, client_server_protocol_impl::NetworkMessageUtil>
{
};

// A chart as a ByteArray item of its byte form, the null chart as no bytes; other bytes that do not fit fail the
// read.
template <>
struct ItemCodec<UsersToRoomsChart>
{
    static void add(ArgList &args, const UsersToRoomsChart &chart)
    {
        using client_server_protocol_impl::NetworkMessageUtil;
        args.addByteArray(chart.isNull() ? QByteArray() : NetworkMessageUtil::toByteArray(chart));
    }
    static bool get(const ArgList &args, qint64 index, UsersToRoomsChart *out)
    {
        QByteArray bytes;
        return args.getByteArray(index, &bytes)
               && (bytes.isEmpty() || client_server_protocol_impl::NetworkMessageUtil::fromByteArray(bytes, out));
    }
};

// A presence map as a ByteArray item of its raw records; its reader never fails.
template <>
struct ItemCodec<QMap<qint64, PresenceStatus>>
    : SerializedItemCodec<QMap<qint64, PresenceStatus>, client_server_protocol_impl::NetworkMessageUtil>
{
};

// The records as a ByteArray item of their bytes; read bytes are put in order as a map would hold them.
template <>
struct ItemCodec<PresenceStatusRecords>
{
    static void add(ArgList &args, const PresenceStatusRecords &records) { args.addByteArray(records.bytes()); }
    static bool get(const ArgList &args, qint64 index, PresenceStatusRecords *out)
    {
        QByteArray bytes;
        if (!args.getByteArray(index, &bytes))
            return false;
        *out = PresenceStatusRecords::mapOf(bytes);
        return true;
    }
};
