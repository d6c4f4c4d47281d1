/*
 * Keeps the links between users and rooms in one list sorted by the pair of both ids. Lookups need
 * the whole pair; the per-user and per-room views are built anew by a walk over the list on each
 * call.
 */
#include "sets/UserToRoomRelationSet.h"

#include "prime/StringUtil.h"

// std::pair compares its first part before its second, so the user id leads the order. Swapping
// the two would break the pair built in findUserToRoomRelation and the ascending user lists of
// roomIdToUserIds.
static UserToRoomRelationSet::Key entityKey(const UserToRoomRelation &relation)
{
    return {relation.userId(), relation.roomId()};
}

#include "impl/SortedEntityListImpl.h"

template class persistent_data_entities_impl::SortedEntityList<UserToRoomRelation, UserToRoomRelationSet::Key>;

UserToRoomRelationSet::UserToRoomRelationSet(const QList<UserToRoomRelation> &relations)
    : m_relations(relations)
{
}

void UserToRoomRelationSet::insert(const UserToRoomRelation &relation)
{
    m_relations.insert(relation);
}

UserToRoomRelation UserToRoomRelationSet::findUserToRoomRelation(qint64 userId, qint64 roomId) const
{
    const UserToRoomRelation *relation = m_relations.find({userId, roomId});
    return relation ? *relation : UserToRoomRelation();
}

FlatSet<qint64> UserToRoomRelationSet::userIds() const
{
    FlatSet<qint64> ids;
    for (const UserToRoomRelation &relation : m_relations) {
        ids.insert(relation.userId());
    }
    return ids;
}

// Room ids come out unsorted and repeated, as the list is ordered by user first: pairs (1,9),
// (2,4), (2,9) collect 9, 4, 9, and the FlatSet constructor turns that into {4, 9}.
FlatSet<qint64> UserToRoomRelationSet::roomIds() const
{
    QList<qint64> ids;
    ids.reserve(m_relations.size());
    for (const UserToRoomRelation &relation : m_relations) {
        ids.append(relation.roomId());
    }
    return FlatSet<qint64>(ids);
}

// Appending is enough to keep each user list ascending, since the walk goes by user id: (1,9),
// (2,4), (2,9) give 4 to [2] and 9 to [1, 2].
QMap<qint64, QList<qint64>> UserToRoomRelationSet::roomIdToUserIds() const
{
    QMap<qint64, QList<qint64>> result;
    for (const UserToRoomRelation &relation : m_relations) {
        result[relation.roomId()].append(relation.userId());
    }
    return result;
}

QString UserToRoomRelationSet::toString() const
{
    QStringList items;
    for (const UserToRoomRelation &relation : m_relations) {
        items.append(QString::number(relation.userId()) + QLatin1Char(':') + QString::number(relation.roomId())
                     + QLatin1Char(':') + relation.properties().toString());
    }
    return StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserToRoomRelationSet::toString"))
        + QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
