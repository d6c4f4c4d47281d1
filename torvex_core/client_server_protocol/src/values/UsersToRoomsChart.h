#pragma once

#include "rooms/UserToRoomRelation.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

// The users and rooms one user (the target) can see, with their last-modified times, and the memberships
// between them. A client sends the checksum of the chart it holds and gets the full chart only when it differs.
class UsersToRoomsChart
{
public:
    UsersToRoomsChart() = default;
    UsersToRoomsChart(qint64 targetUserId, const QMap<qint64, qint64> &userIdToLastModifiedPairs,
                      const QMap<qint64, qint64> &roomIdToLastModifiedPairs,
                      const QList<UserToRoomRelation> &userToRoomRelations);

    bool isNull() const { return m_isNull; }
    qint64 targetUserId() const { return m_targetUserId; }
    const QMap<qint64, qint64> &userIdToLastModifiedPairs() const { return m_userIdToLastModifiedPairs; }
    const QMap<qint64, qint64> &roomIdToLastModifiedPairs() const { return m_roomIdToLastModifiedPairs; }
    const QList<UserToRoomRelation> &userToRoomRelations() const { return m_userToRoomRelations; }

    // SHA-1, 20 bytes, over the null flag, the target, both maps and the relations in list order.
    QByteArray calcChecksum() const;

    bool operator==(const UsersToRoomsChart &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_targetUserId = 0;
    QMap<qint64, qint64> m_userIdToLastModifiedPairs;
    QMap<qint64, qint64> m_roomIdToLastModifiedPairs;
    QList<UserToRoomRelation> m_userToRoomRelations;
};
