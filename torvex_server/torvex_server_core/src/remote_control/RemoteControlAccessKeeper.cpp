/*
 * Keeps the remote control grants of one session in a map by room and sends an event to the
 * affected users whenever a grant changes. Lists are filtered, sorted and stripped of duplicates
 * before they are stored, and the lookups and comparisons here depend on that order. Signals of
 * the services drive the rest: a new session of another user is sent the grants that include that
 * user, and the end of the own session withdraws them all.
 */
#include "remote_control/RemoteControlAccessKeeper.h"

#include "messages/status_events/RemoteControlEnabledEvent.h"
#include "services/MessageSink.h"
#include "services/TorvexServerServices.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <iterator>

RemoteControlAccessKeeper::RemoteControlAccessKeeper(TorvexServerServices *services,
                                                     const QByteArray &userSessionId)
    : m_services(services)
    , m_userSessionId(userSessionId)
{
    connect(m_services, &TorvexServerServices::userSessionCreated, this,
            &RemoteControlAccessKeeper::onUserSessionCreated);
    connect(m_services, &TorvexServerServices::userSessionIsAboutToBeDestroyed, this,
            &RemoteControlAccessKeeper::onUserSessionIsAboutToBeDestroyed);
}

void RemoteControlAccessKeeper::setRemoteControlEnabled(qint64 roomId, QList<qint64> userIds)
{
    // A session the pool no longer holds gives -1, which is then refused like any other
    // non-member.
    const qint64 allower = allowerUserId();
    const QList<qint64> roomUserIds = m_services->userIdsByRoomId(roomId);
    const QSet<qint64> members(roomUserIds.cbegin(), roomUserIds.cend());
    // Events go to the listed users, so the room bounds who can be listed.
    if (!members.contains(allower)) {
        qWarning().noquote() << QStringLiteral("Remote control grant refused: the allower is not related to the "
                                               "room\n  allowerUserId: %1\n  roomId: %2\n")
                                    .arg(allower)
                                    .arg(roomId);
        return;
    }
    // Filtering precedes the empty check, so a list naming only users outside the room withdraws
    // the existing grant.
    userIds.removeIf([&members](qint64 userId) { return !members.contains(userId); });
    // std::unique drops only neighbouring duplicates, so sorting must come first: 7, 3, 7 becomes
    // 3, 7.
    std::sort(userIds.begin(), userIds.end());
    userIds.erase(std::unique(userIds.begin(), userIds.end()), userIds.end());

    const auto entry = m_enabledUserIdsByRoomId.find(roomId);
    if (userIds.isEmpty()) {
        if (entry == m_enabledUserIdsByRoomId.end())
            return;
        // Copied before the erase, which invalidates the iterator; these users still have to be
        // told.
        const QList<qint64> oldUserIds = entry.value();
        m_enabledUserIdsByRoomId.erase(entry);
        sendRemoteControlEnabledEvent(roomId, {}, oldUserIds);
        return;
    }
    if (entry == m_enabledUserIdsByRoomId.end()) {
        m_enabledUserIdsByRoomId.insert(roomId, userIds);
        sendRemoteControlEnabledEvent(roomId, userIds, userIds);
        return;
    }
    // Both lists are sorted, so the same users in another order count as unchanged and cause no
    // event.
    if (entry.value() == userIds)
        return;

    QList<qint64> removedUserIds;
    // This must run before the stored list is replaced. Going from 3, 7, 9 to 3, 9, 12 leaves 7 as
    // removed: users 3, 9 and 12 get the new list, and 7 gets an empty one.
    std::set_difference(entry.value().cbegin(), entry.value().cend(), userIds.cbegin(), userIds.cend(),
                        std::back_inserter(removedUserIds));
    entry.value() = userIds;
    sendRemoteControlEnabledEvent(roomId, userIds, userIds);
    if (!removedUserIds.isEmpty())
        sendRemoteControlEnabledEvent(roomId, {}, removedUserIds);
}

// Unlike granting, this does not check membership, so a grant can be withdrawn after the allower
// has left the room.
void RemoteControlAccessKeeper::disableRemoteControl(qint64 roomId)
{
    const auto entry = m_enabledUserIdsByRoomId.find(roomId);
    if (entry == m_enabledUserIdsByRoomId.end())
        return;
    const QList<qint64> oldUserIds = entry.value();
    m_enabledUserIdsByRoomId.erase(entry);
    sendRemoteControlEnabledEvent(roomId, {}, oldUserIds);
}

bool RemoteControlAccessKeeper::isRemoteControlEnabled(qint64 userId, qint64 roomId) const
{
    const auto entry = m_enabledUserIdsByRoomId.constFind(roomId);
    // The binary search is correct only while the stored lists stay ascending.
    return entry != m_enabledUserIdsByRoomId.constEnd()
           && std::binary_search(entry.value().cbegin(), entry.value().cend(), userId);
}

qint64 RemoteControlAccessKeeper::allowerUserId() const
{
    const UserSessionView session = m_services->userSessionById(m_userSessionId);
    return session.isNull() ? -1 : session.userId();
}

void RemoteControlAccessKeeper::sendRemoteControlEnabledEvent(qint64 roomId, const QList<qint64> &enabledUserIds,
                                                              const QList<qint64> &receiverUserIds) const
{
    const client_server_protocol::RemoteControlEnabledEvent event(allowerUserId(), roomId, enabledUserIds);
    for (MessageSink *const connection : m_services->connectionsByUserIds(receiverUserIds))
        connection->sendToClient(event);
}

// The id is captured by copy because the reference may be gone when the queued call runs. With
// this object as context, Qt drops the call if the keeper is destroyed first.
void RemoteControlAccessKeeper::onUserSessionCreated(const QByteArray &userSessionId)
{
    if (userSessionId == m_userSessionId)
        return;
    // Later in the loop, by when the new session usually has its connection.
    QMetaObject::invokeMethod(
        this, [this, userSessionId] { sendRemoteControlStatesToUserSession(userSessionId); },
        Qt::QueuedConnection);
}

void RemoteControlAccessKeeper::onUserSessionIsAboutToBeDestroyed(const QByteArray &userSessionId)
{
    if (userSessionId == m_userSessionId)
        disableRemoteControlInAllRooms();
}

void RemoteControlAccessKeeper::disableRemoteControlInAllRooms()
{
    // Each event looks up the allower's id in the pool, so this runs while the session is about to
    // end, not afterwards.
    for (auto entry = m_enabledUserIdsByRoomId.cbegin(); entry != m_enabledUserIdsByRoomId.cend(); ++entry)
        sendRemoteControlEnabledEvent(entry.key(), {}, entry.value());
    m_enabledUserIdsByRoomId.clear();
}

void RemoteControlAccessKeeper::sendRemoteControlStatesToUserSession(const QByteArray &userSessionId)
{
    // Time has passed since the call was queued: the grants may have been withdrawn, and the new
    // session may already be gone.
    if (m_enabledUserIdsByRoomId.isEmpty() || userSessionId == m_userSessionId)
        return;
    const UserSessionView session = m_services->userSessionById(userSessionId);
    if (session.isNull())
        return;
    const qint64 userId = session.userId();
    // These are the connections of the user, not just of the new session, so the user's older
    // sessions receive the grants again.
    const QList<MessageSink *> connections = m_services->connectionsByUserIds({userId});
    for (auto entry = m_enabledUserIdsByRoomId.cbegin(); entry != m_enabledUserIdsByRoomId.cend(); ++entry) {
        if (!std::binary_search(entry.value().cbegin(), entry.value().cend(), userId))
            continue;
        const client_server_protocol::RemoteControlEnabledEvent event(allowerUserId(), entry.key(), entry.value());
        for (MessageSink *const connection : connections)
            connection->sendToClient(event);
    }
}
