/*
 * Holds the ids of the user and the room plus its own copy of the list of users to notify, all
 * fixed at construction and read through const accessors.
 */
#pragma once

#include "events/TypedEngineEvent.h"

#include <QList>
#include <QtGlobal>

// A user left a room.
class UserToRoomRelationDeletedEngineEvent
    : public TypedEngineEvent<EngineEventType::UserToRoomRelationDeletedEngineEvent>
{
public:
    UserToRoomRelationDeletedEngineEvent(qint64 userId, qint64 roomId, const QList<qint64> &usersToNotify);

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    const QList<qint64> &usersToNotify() const { return m_usersToNotify; }

    QString toString() const override;

private:
    qint64 m_userId;
    qint64 m_roomId;
    QList<qint64> m_usersToNotify;
};
