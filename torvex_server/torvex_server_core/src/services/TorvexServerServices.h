#pragma once

#include "rooms/UserToRoomRelation.h"
#include "services/UserSessionView.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class Call;
class MessageSink;

// What calls, remote-control grants and video adaptation need of the server around them: the session pool,
// the connections bound to sessions, the push sender and the membership of rooms. Everything runs on the
// main thread.
class TorvexServerServices : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~TorvexServerServices() override;

    // The user's sessions in the pool's order; empty when the user has none.
    virtual QList<UserSessionView> userSessionsByUserId(qint64 userId) const = 0;
    // The null view when no session with that id is in the pool.
    virtual UserSessionView userSessionById(const QByteArray &userSessionId) const = 0;
    // The connection most recently bound to the session, or null when it has none.
    virtual MessageSink *latestConnectionByUserSessionId(const QByteArray &userSessionId) const = 0;
    // The latest connection of every session of these users, each connection once.
    virtual QList<MessageSink *> connectionsByUserIds(const QList<qint64> &userIds) const = 0;

    // Builds the incoming-call push for the callee session's device and hands it to the push sender, which
    // alone decides whether pushes are enabled.
    virtual void sendIncomingCallPushNotification(const Call &call, const UserSessionView &calleeSession) = 0;

    // The null relation when the user is not related to the room.
    virtual UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const = 0;
    virtual QList<qint64> userIdsByRoomId(qint64 roomId) const = 0;

Q_SIGNALS:
    void userSessionCreated(const QByteArray &userSessionId);
    // Sent while the session is still in the pool.
    void userSessionIsAboutToBeDestroyed(const QByteArray &userSessionId);
};
