#pragma once

#include "impl/SortedEntityList.h"
#include "rooms/UserToRoomRelation.h"
#include "sets/FlatSet.h"

#include <QList>
#include <QMap>
#include <QString>

#include <utility>

// Memberships ordered by user id, then room id; one per pair.
class UserToRoomRelationSet
{
public:
    using const_iterator = QList<UserToRoomRelation>::const_iterator;
    using Key = std::pair<qint64, qint64>;

    UserToRoomRelationSet() = default;
    explicit UserToRoomRelationSet(const QList<UserToRoomRelation> &relations);

    // Replaces the relation of the same user and room.
    void insert(const UserToRoomRelation &relation);
    // A null relation when there is none.
    UserToRoomRelation findUserToRoomRelation(qint64 userId, qint64 roomId) const;
    FlatSet<qint64> userIds() const;
    FlatSet<qint64> roomIds() const;
    // Each room to its related users, ascending; only rooms that some relation names.
    QMap<qint64, QList<qint64>> roomIdToUserIds() const;

    qsizetype size() const { return m_relations.size(); }
    bool isEmpty() const { return m_relations.isEmpty(); }
    const UserToRoomRelation &at(qsizetype index) const { return m_relations.at(index); }
    const_iterator begin() const { return m_relations.begin(); }
    const_iterator end() const { return m_relations.end(); }

    bool operator==(const UserToRoomRelationSet &other) const = default;
    QString toString() const;

private:
    persistent_data_entities_impl::SortedEntityList<UserToRoomRelation, Key> m_relations;
};
