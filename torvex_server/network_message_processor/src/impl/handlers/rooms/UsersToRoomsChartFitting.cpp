#include "impl/handlers/rooms/UsersToRoomsChartFitting.h"

#include <QHash>
#include <QSet>

namespace network_message_processor_impl {

namespace {

// The chart's own items around its maps and list: the target, three lengths, headers.
constexpr qint64 kChartHeadBytes = 64;
// A membership's list item beyond its properties: two ids, the properties' length and the item's header.
constexpr qint64 kRelationHeadBytes = 48;

// Memberships mostly share a few properties, most of them the default ones: the last size is kept.
class RelationSizes
{
public:
    qint64 of(const UserToRoomRelation &relation)
    {
        if (m_bytes < 0 || relation.properties() != m_properties) {
            m_properties = relation.properties();
            m_bytes = UsersToRoomsChartFitting::relationBytes(relation);
        }
        return m_bytes;
    }

private:
    UserToRoomRelationProperties m_properties;
    qint64 m_bytes = -1;
};

} // namespace

qint64 UsersToRoomsChartFitting::relationBytes(const UserToRoomRelation &relation)
{
    return kRelationHeadBytes + relation.properties().toByteArray().size();
}

qint64 UsersToRoomsChartFitting::bytesOf(const UsersToRoomsChart &chart)
{
    qint64 bytes = kChartHeadBytes
                   + MapEntryBytes
                         * (chart.userIdToLastModifiedPairs().size() + chart.roomIdToLastModifiedPairs().size());
    RelationSizes sizes;
    for (const UserToRoomRelation &relation : chart.userToRoomRelations())
        bytes += sizes.of(relation);
    return bytes;
}

UsersToRoomsChartFitting::UsersToRoomsChartFitting(const UsersToRoomsChart &chart, qint64 byteBudget)
    : m_chart(chart)
{
    if (chart.isNull() || bytesOf(chart) <= byteBudget)
        return;
    QHash<qint64, qsizetype> memberCountByRoom;
    QHash<qint64, qint64> relationBytesByRoom;
    RelationSizes sizes;
    for (const UserToRoomRelation &relation : chart.userToRoomRelations()) {
        ++memberCountByRoom[relation.roomId()];
        relationBytesByRoom[relation.roomId()] += sizes.of(relation);
    }
    // The target's own entry first.
    qint64 room = byteBudget - kChartHeadBytes - MapEntryBytes;
    QMap<qint64, qint64> rooms;
    QSet<qint64> keptRoomIds;
    for (auto entry = chart.roomIdToLastModifiedPairs().cbegin(); entry != chart.roomIdToLastModifiedPairs().cend();
         ++entry) {
        // Each member of a kept room is named among the users too: its entry is reserved with the room.
        const qint64 bytes = MapEntryBytes + relationBytesByRoom.value(entry.key())
                             + MapEntryBytes * memberCountByRoom.value(entry.key());
        if (bytes > room) {
            ++m_leftOutRooms;
            continue;
        }
        room -= bytes;
        rooms.insert(rooms.cend(), entry.key(), entry.value());
        keptRoomIds.insert(entry.key());
    }
    // The sorted order of the chart's list is kept.
    QList<UserToRoomRelation> relations;
    QSet<qint64> namedUserIds{chart.targetUserId()};
    for (const UserToRoomRelation &relation : chart.userToRoomRelations()) {
        if (keptRoomIds.contains(relation.roomId())) {
            relations.append(relation);
            namedUserIds.insert(relation.userId());
        }
    }
    QMap<qint64, qint64> users;
    const QMap<qint64, qint64> &allUsers = chart.userIdToLastModifiedPairs();
    for (auto entry = allUsers.cbegin(); entry != allUsers.cend(); ++entry) {
        if (namedUserIds.contains(entry.key()))
            users.insert(users.cend(), entry.key(), entry.value());
    }
    for (auto entry = allUsers.cbegin(); entry != allUsers.cend(); ++entry) {
        if (users.contains(entry.key()))
            continue;
        if (room < MapEntryBytes) {
            ++m_leftOutUsers;
            continue;
        }
        room -= MapEntryBytes;
        users.insert(entry.key(), entry.value());
    }
    m_chart = UsersToRoomsChart(chart.targetUserId(), users, rooms, relations);
}

} // namespace network_message_processor_impl
