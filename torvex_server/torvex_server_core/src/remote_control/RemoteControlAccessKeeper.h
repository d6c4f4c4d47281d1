#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>

class TorvexServerServices;

// The grants of one sharing session: per room, the users whom it lets control its shared screen. It tells
// those users when a list changes, withdraws everything when its session ends, and repeats the current
// grants to a granted user's new sessions. Owned and deleted by its session.
class RemoteControlAccessKeeper : public QObject
{
public:
    RemoteControlAccessKeeper(TorvexServerServices *services, const QByteArray &userSessionId);

    // Replaces the grant of one room; an empty list withdraws it. Only a session whose user is related to the
    // room can grant, and only to users related to it.
    void setRemoteControlEnabled(qint64 roomId, QList<qint64> userIds);
    // Withdraws the grant of one room, as when the screen sharing there ends.
    void disableRemoteControl(qint64 roomId);
    // Ask with the user of the session that sent the input, never with the controlling user named in the
    // input event: that field is the sender's to choose.
    bool isRemoteControlEnabled(qint64 userId, qint64 roomId) const;

private:
    // The user of the own session, or -1 when the pool no longer holds it.
    qint64 allowerUserId() const;
    void sendRemoteControlEnabledEvent(qint64 roomId, const QList<qint64> &enabledUserIds,
                                       const QList<qint64> &receiverUserIds) const;
    void onUserSessionCreated(const QByteArray &userSessionId);
    void onUserSessionIsAboutToBeDestroyed(const QByteArray &userSessionId);
    void disableRemoteControlInAllRooms();
    void sendRemoteControlStatesToUserSession(const QByteArray &userSessionId);

    TorvexServerServices *const m_services;
    const QByteArray m_userSessionId;
    // Every list is non-empty, ascending and free of duplicates; a room without grant has no entry.
    QMap<qint64, QList<qint64>> m_enabledUserIdsByRoomId;
};
