/*
 * Gives receivers what they can no longer look up once the room is gone: the attachments deleted
 * with it and the users to tell.
 */
#pragma once

#include "events/TypedEngineEvent.h"
#include "sets/FlatSet.h"

#include <QList>
#include <QtGlobal>

// A room is gone, with its messages and their attachments.
class RoomDeletedEngineEvent : public TypedEngineEvent<EngineEventType::RoomDeletedEngineEvent>
{
public:
    RoomDeletedEngineEvent(qint64 roomId, const FlatSet<qint64> &deletedAttachmentIds,
                           const QList<qint64> &usersToNotify);

    qint64 roomId() const { return m_roomId; }
    const FlatSet<qint64> &deletedAttachmentIds() const { return m_deletedAttachmentIds; }
    const QList<qint64> &usersToNotify() const { return m_usersToNotify; }

    QString toString() const override;

private:
    qint64 m_roomId;
    FlatSet<qint64> m_deletedAttachmentIds;
    // Handed in ready-made by the emitter; the event neither computes nor checks the list.
    QList<qint64> m_usersToNotify;
};
