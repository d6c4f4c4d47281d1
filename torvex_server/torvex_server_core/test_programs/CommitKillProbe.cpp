// The process that the commit tests kill. "serve": the real server of the test fixture with users 1 and 2 in
// room 10; it prints "READY <port> <database path>", binds every client connection to a session of user 2
// and, once the first is bound, posts messages of user 1 in room 10 without end, a few per event-loop turn.
// "post <database path>": opens the engine on the database, posts one message, prints its id and ends.

#include "Engine.h"
#include "RoomEngine.h"
#include "StorageImpl.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TextMessageEngine.h"
#include "TorvexServerFixture.h"
#include "UserEngine.h"
#include "impl/EngineImpl.h"
#include "rooms/Room.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionUtil.h"
#include "sets/UserToRoomRelationSet.h"
#include "storage_cache/StorageCache.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

constexpr int kMessagesPerTurn = 3;

qint64 post(Engine &engine, int number)
{
    return engine.textMessageEngine()->createNewTextMessage(1, 10, 0, TextMessageType::Regular,
                                                            TextMarkupType::TextPlain,
                                                            QStringLiteral("message %1").arg(number),
                                                            TextMessageProperties());
}

int serve(QCoreApplication &application)
{
    TorvexServerFixture fixture;
    if (!fixture.isValid())
        return 2;
    Engine &engine = fixture.engine();
    for (qint64 userId : {1, 2}) {
        engine.userEngine()->createUser(User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("x"),
                                             UserStatus::Active, false, UserProperties(), 1, 2));
    }
    engine.roomEngine()->createRoom(Room(10, RoomType::Public, QStringLiteral("Room 10"), RoomProperties(), 1, 2),
                                    UserToRoomRelationSet({UserToRoomRelation(1, 10, {}), UserToRoomRelation(2, 10, {})}));
    const UserSession *const session = fixture.server().userSessionPool()->createUserSession(
        2, newUserSessionId(), ClientType::Windows, QString(), QString(), QByteArray(), false);

    int posted = 0;
    QTimer poster;
    poster.setInterval(0);
    QObject::connect(&poster, &QTimer::timeout, [&engine, &posted] {
        for (int i = 0; i < kMessagesPerTurn; ++i)
            post(engine, ++posted);
    });
    QObject::connect(fixture.server().tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
                     [session, &poster](TcpConnection *connection) {
                         connection->setUserSessionId(session->userSessionId());
                         poster.start();
                     });
    std::printf("READY %u %s\n", unsigned(fixture.port()), qPrintable(fixture.databaseFilePath()));
    std::fflush(stdout);
    return application.exec();
}

int postOne(const QString &databaseFilePath)
{
    auto engine = std::make_unique<engine_impl::EngineImpl>(
        StorageCache::create(new StorageImpl(databaseFilePath, nullptr), nullptr), nullptr);
    const qint64 id = post(*engine, 0);
    // Deleting the engine commits.
    engine.reset();
    std::printf("%lld\n", static_cast<long long>(id));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 2 && arguments.at(1) == QStringLiteral("serve"))
        return serve(application);
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("post"))
        return postOne(arguments.at(2));
    std::fprintf(stderr, "usage: commit_kill_probe serve | post <database path>\n");
    return 1;
}
