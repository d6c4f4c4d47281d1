/*
 * Keeps sessions, connections and room members in memory and turns what is sent into lines of
 * text. A test adds sessions by name; the code under test looks up their connections and sends
 * messages, and each connection writes a line into the delivery list of the owner. Incoming-call
 * pushes go to a list of their own. Session ids are derived from the names and turned back into
 * them for the records, so expected rows stay readable.
 */
#include "FakeServerServices.h"

#include "calls/Call.h"
#include "messages/calls/CallAcceptedEvent.h"
#include "messages/calls/CallEndedEvent.h"
#include "messages/calls/IncomingCallEvent.h"
#include "messages/status_events/RemoteControlEnabledEvent.h"

namespace {

constexpr char SessionIdPadding = '.';
constexpr int SessionIdLength = 32;

// Gives "[2,3]" for the ids 2 and 3, and "[]" for an empty list.
QString joinIds(const QList<qint64> &ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    return QStringLiteral("[%1]").arg(texts.join(QLatin1Char(',')));
}

} // namespace

class FakeServerServices::RecordingConnection final : public MessageSink
{
public:
    RecordingConnection(FakeServerServices *owner, const QByteArray &userSessionId)
        : m_owner(owner)
        , m_userSessionId(userSessionId)
    {
    }

    void sendToClient(const client_server_protocol::NetworkMessage &message) override
    {
        m_owner->m_deliveries.append(
            QStringLiteral("%1 <- %2").arg(sessionNameOf(m_userSessionId), describeMessage(message)));
    }

private:
    // Not owned. The owner holds its connections by unique_ptr, so it outlives them.
    FakeServerServices *const m_owner;
    const QByteArray m_userSessionId;
};

// Defined here, where RecordingConnection is complete: destroying the map of unique_ptr needs the
// full type, and the header only declares it.
FakeServerServices::FakeServerServices() = default;
FakeServerServices::~FakeServerServices() = default;

QByteArray FakeServerServices::sessionIdOf(const QString &sessionName)
{
    // "a" becomes "a" and 31 dots. A name longer than 32 bytes is not cut, so its id would be
    // longer than the others.
    return sessionName.toUtf8().leftJustified(SessionIdLength, SessionIdPadding);
}

QString FakeServerServices::sessionNameOf(const QByteArray &userSessionId)
{
    QByteArray name = userSessionId;
    // Strips all dots at the end, so a session name that itself ends in a dot would not survive
    // the way back.
    while (name.endsWith(SessionIdPadding))
        name.chop(1);
    return QString::fromUtf8(name);
}

UserSessionView FakeServerServices::addSession(const QString &sessionName, qint64 userId, bool isConnected,
                                               ClientType clientType, const QString &clientDeviceToken,
                                               const QString &voIpDeviceToken)
{
    const QByteArray userSessionId = sessionIdOf(sessionName);
    const UserSessionView session(userId, userSessionId, clientType, clientDeviceToken, voIpDeviceToken,
                                  QByteArray("push-key"), true);
    m_sessions.append(session);
    // Session and connection are both in place before the signal below, so a slot can already look
    // up the session and send to it.
    if (isConnected)
        m_connections[userSessionId] = std::make_unique<RecordingConnection>(this, userSessionId);
    Q_EMIT userSessionCreated(userSessionId);
    return session;
}

void FakeServerServices::removeSession(const QString &sessionName)
{
    const QByteArray userSessionId = sessionIdOf(sessionName);
    // Emitted while session and connection still exist, so what a slot sends in response is still
    // recorded.
    Q_EMIT userSessionIsAboutToBeDestroyed(userSessionId);
    forgetSessionSilently(sessionName);
}

void FakeServerServices::forgetSessionSilently(const QString &sessionName)
{
    const QByteArray userSessionId = sessionIdOf(sessionName);
    m_sessions.removeIf([&](const UserSessionView &session) { return session.userSessionId() == userSessionId; });
    m_connections.erase(userSessionId);
}

void FakeServerServices::disconnectSession(const QString &sessionName)
{
    // Only the connection goes; the session stays in the pool and is still found by user or id.
    m_connections.erase(sessionIdOf(sessionName));
}

void FakeServerServices::relateUserToRoom(qint64 userId, qint64 roomId)
{
    m_roomMembers[roomId].append(userId);
}

QStringList FakeServerServices::deliveries() const
{
    return m_deliveries;
}

QStringList FakeServerServices::pushes() const
{
    return m_pushes;
}

void FakeServerServices::clearRecords()
{
    // Clears only the records; sessions, connections and memberships stay, so a test can drop the
    // output of its setup.
    m_deliveries.clear();
    m_pushes.clear();
}

QList<UserSessionView> FakeServerServices::userSessionsByUserId(qint64 userId) const
{
    QList<UserSessionView> sessions;
    for (const UserSessionView &session : m_sessions) {
        if (session.userId() == userId)
            sessions.append(session);
    }
    return sessions;
}

UserSessionView FakeServerServices::userSessionById(const QByteArray &userSessionId) const
{
    for (const UserSessionView &session : m_sessions) {
        if (session.userSessionId() == userSessionId)
            return session;
    }
    // An unknown id gives a default-constructed view.
    return UserSessionView();
}

MessageSink *FakeServerServices::latestConnectionByUserSessionId(const QByteArray &userSessionId) const
{
    const auto connection = m_connections.find(userSessionId);
    // The map holds one connection per session id, so the latest is the only one; null when the
    // session has none.
    return connection == m_connections.end() ? nullptr : connection->second.get();
}

QList<MessageSink *> FakeServerServices::connectionsByUserIds(const QList<qint64> &userIds) const
{
    QList<MessageSink *> connections;
    for (const qint64 userId : userIds) {
        for (const UserSessionView &session : userSessionsByUserId(userId)) {
            MessageSink *const connection = latestConnectionByUserSessionId(session.userSessionId());
            // Sessions without a connection are skipped. The contains check keeps a user id listed
            // twice from getting the same message twice.
            if (connection && !connections.contains(connection))
                connections.append(connection);
        }
    }
    return connections;
}

void FakeServerServices::sendIncomingCallPushNotification(const Call &call, const UserSessionView &calleeSession)
{
    m_pushes.append(QStringLiteral("%1 <- push %2 %3")
                        .arg(sessionNameOf(calleeSession.userSessionId()), QString::fromUtf8(call.callId()),
                             calleeSession.callPushNotificationDeviceToken()));
}

UserToRoomRelation FakeServerServices::findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const
{
    // value() gives an empty list for an unknown room, so a stranger and an unknown room both end
    // in the default relation.
    if (!m_roomMembers.value(roomId).contains(userId))
        return UserToRoomRelation();
    return UserToRoomRelation(userId, roomId, UserToRoomRelationProperties());
}

QList<qint64> FakeServerServices::userIdsByRoomId(qint64 roomId) const
{
    return m_roomMembers.value(roomId);
}

QString describeMessage(const client_server_protocol::NetworkMessage &message)
{
    using namespace client_server_protocol;
    // The message type is found by trying one cast after another; a type without a branch here
    // falls through to its own toString().
    if (const auto *event = dynamic_cast<const IncomingCallEvent *>(&message)) {
        return QStringLiteral("Incoming(%1, room %2, caller %3)")
            .arg(QString::fromUtf8(event->callId()))
            .arg(event->roomId())
            .arg(event->callerUserId());
    }
    if (const auto *event = dynamic_cast<const CallAcceptedEvent *>(&message))
        return QStringLiteral("Accepted(%1)").arg(QString::fromUtf8(event->callId()));
    if (const auto *event = dynamic_cast<const CallEndedEvent *>(&message))
        return QStringLiteral("Ended(%1, %2)").arg(QString::fromUtf8(event->callId()), event->reason().name());
    if (const auto *event = dynamic_cast<const RemoteControlEnabledEvent *>(&message)) {
        return QStringLiteral("Control(allower %1, room %2, %3)")
            .arg(event->allowerUserId())
            .arg(event->roomId())
            .arg(joinIds(event->enabledUserIds()));
    }
    return message.toString();
}
