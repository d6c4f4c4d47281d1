/*
 * Checks that a ServerPropertyWatcher signals changes of the one property type it was made for.
 * Two watchers for different types share an engine, and after each setter both signal counts are
 * compared, so a signal too many shows as well as a missing one.
 */
#include "EngineFixture.h"
#include "ServerPropertyEngine.h"
#include "ServerPropertyWatcher.h"
#include "UserToRoomRelationEngine.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class ServerPropertyWatcherTest : public EngineFixture
{
};

TEST_F(ServerPropertyWatcherTest, EachWatcherReactsToItsOwnTypeOnly)
{
    addUsers({1});
    addRooms({10});
    ServerPropertyWatcher sslWatcher(ServerPropertyType::ServerSslOptions, &engine(), nullptr);
    ServerPropertyWatcher pushWatcher(ServerPropertyType::PushNotificationOptions, &engine(), nullptr);
    QSignalSpy sslChanged(&sslWatcher, &ServerPropertyWatcher::serverPropertyChanged);
    QSignalSpy pushChanged(&pushWatcher, &ServerPropertyWatcher::serverPropertyChanged);
    ServerPropertyEngine *properties = engine().serverPropertyEngine();

    // A receiver that re-reads the setting on the signal sees the new value.
    bool isPushEnabledWhenTold = true;
    QObject::connect(&pushWatcher, &ServerPropertyWatcher::serverPropertyChanged, [&] {
        // Starts out true and can turn false only if the engine already holds the new options when
        // the signal is sent.
        isPushEnabledWhenTold = properties->pushNotificationOptions().isPushNotificationsEnabled();
    });

    properties->setServerSslOptions(ServerSslOptions(true, QStringLiteral("cert"), QString(), QString()));
    EXPECT_EQ(sslChanged.count(), 1);
    EXPECT_EQ(pushChanged.count(), 0);

    properties->setPushNotificationOptions(PushNotificationOptions(false));
    // Equal options again: the count below stays at one.
    properties->setPushNotificationOptions(PushNotificationOptions(false));
    EXPECT_EQ(sslChanged.count(), 1);
    EXPECT_EQ(pushChanged.count(), 1);
    EXPECT_FALSE(isPushEnabledWhenTold);

    // Neither a type that nobody watches nor an event of another kind, the new relation below, may
    // reach the two watchers.
    properties->setSmtpServerOptions(
        SmtpServerOptions(QStringLiteral("smtp"), 25, QString(), QString(), QString(), QString(), false, false));
    engine().userToRoomRelationEngine()->createUserToRoomRelation(relation(1, 10));
    EXPECT_EQ(sslChanged.count(), 1);
    EXPECT_EQ(pushChanged.count(), 1);
}

} // namespace
