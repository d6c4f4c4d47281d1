/*
 * Lets a test set up users, rooms, sessions and connected clients on the real server with one call
 * each. Users and rooms go in through the engine and sessions through the server's session pool.
 * connect binds a TLS client to a session by its id, so it takes the session that login returned.
 */
#include "WiredServerFixture.h"

#include "RoomEngine.h"
#include "UserEngine.h"
#include "rooms/Room.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionUtil.h"
#include "sets/UserToRoomRelationSet.h"
#include "server/TorvexServer.h"
#include "users/User.h"

WiredServerFixture::WiredServerFixture()
{
    EXPECT_TRUE(m_fixture.isValid());
}

void WiredServerFixture::addUser(qint64 userId, const QString &userName)
{
    engine().userEngine()->createUser(
        User(userId, userName, QStringLiteral("x"), UserStatus::Active, false, UserProperties(), 1, 2));
}

void WiredServerFixture::addRoom(qint64 roomId, const QList<qint64> &memberIds, const QList<qint64> &mutedMemberIds)
{
    UserToRoomRelationSet relations;
    for (const qint64 userId : memberIds) {
        UserToRoomRelationProperties properties;
        // The muted ids only mark members: members 1 and 2 with muted ids 2 and 3 give an unmuted
        // relation for 1, a muted one for 2 and none for 3.
        properties.m_isNotificationsMuted = mutedMemberIds.contains(userId);
        relations.insert(UserToRoomRelation(userId, roomId, properties));
    }
    engine().roomEngine()->createRoom(
        Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId), RoomProperties(), 1, 2), relations);
}

UserSession *WiredServerFixture::login(qint64 userId, ClientType clientType, const QString &clientDeviceToken,
                                       const QString &voIpDeviceToken, const QByteArray &pushNotificationEncryptionKey)
{
    return server().userSessionPool()->createUserSession(userId, newUserSessionId(), clientType, clientDeviceToken,
                                                         voIpDeviceToken, pushNotificationEncryptionKey, false);
}

std::unique_ptr<TlsFrameClient> WiredServerFixture::connect(const UserSession *session)
{
    std::unique_ptr<TlsFrameClient> client = m_fixture.connectBoundClient(session->userSessionId());
    // A failed expectation does not end the test, so the caller still gets the null client.
    EXPECT_TRUE(client);
    return client;
}
