/*
 * Checks how the server settings are read, stored and announced through ServerPropertyEngine. A
 * type without a row reads as a default and nothing is written; a setter stores one row for its
 * type and raises a change event with the old and new property, unless the bytes are the same as
 * before. The server id is the exception among the getters, since reading it can create and store
 * it. Events are watched on the live engine, while rows are counted in the database file by
 * SqliteCli once the turn is finished.
 */
#include "EngineFixture.h"
#include "EngineUtil.h"
#include "LogCapture.h"
#include "ServerPropertyEngine.h"
#include "SqliteCli.h"
#include "events/ServerPropertyChangedEngineEvent.h"

#include <gtest/gtest.h>

namespace {

class ServerPropertyEngineImplTest : public EngineFixture
{
protected:
    ServerPropertyEngine *properties() { return engine().serverPropertyEngine(); }
    // SqliteCli looks at the database file and not at the engine's state, so the turn is finished
    // first; a count taken before that could miss what the test has just set.
    qint64 storedRowCount()
    {
        finishTurn();
        return SqliteCli(databasePath()).count(QStringLiteral("SERVER_PROPERTY"));
    }
};

TEST_F(ServerPropertyEngineImplTest, TypesWithoutARowReadAsTheirDefaultsAndStayUnwritten)
{
    // Set up before the first getter, so that an event raised by merely reading a default would be
    // caught.
    EventLog events(&engine());
    const DirectoryServerOptions directory = properties()->directoryServerOptions();
    EXPECT_FALSE(directory.isNull());
    EXPECT_FALSE(directory.isDirectoryServerEnabled());
    // 636 is the standard port of LDAP over SSL, in keeping with the SSL flag that is on by
    // default.
    EXPECT_EQ(directory.hostPort().port(), 636);
    EXPECT_TRUE(directory.isSslEnabled());
    EXPECT_TRUE(directory.isUserSyncEnabled());
    // 3600000 milliseconds are 3600 seconds, one hour.
    EXPECT_EQ(directory.userSyncIntervalInMillis(), 3600000);

    const SmtpServerOptions smtp = properties()->smtpServerOptions();
    EXPECT_FALSE(smtp.isNull());
    // Port 587 goes with useSmtpsProtocol being off; the later test on changed bytes pairs port
    // 465 with the flag on.
    EXPECT_EQ(smtp.smtpServerPort(), 587);
    EXPECT_FALSE(smtp.useSmtpsProtocol());
    EXPECT_FALSE(smtp.isUnencryptedSmtpConnectionAllowed());

    EXPECT_TRUE(properties()->pushNotificationOptions().isPushNotificationsEnabled());
    const ServerSslOptions ssl = properties()->serverSslOptions();
    EXPECT_FALSE(ssl.isNull());
    EXPECT_FALSE(ssl.isUseCaCertificateForSsl());
    EXPECT_TRUE(ssl.caCertificatePrivateKey().isEmpty());
    const UserSelfRegistrationOptions selfRegistration = properties()->userSelfRegistrationOptions();
    EXPECT_FALSE(selfRegistration.isNull());
    EXPECT_FALSE(selfRegistration.isUserSelfRegistrationEnabled());
    // Unlike the options above, this type has no filled default: without a row it reads as null,
    // so callers have to check for that.
    EXPECT_TRUE(properties()->selfSignedSslCertificateOptions().isNull());
    EXPECT_EQ(properties()->webApiAccessTokens().count(), 0);
    EXPECT_EQ(properties()->basicGlobalPermissions(), GlobalPermissions::allGranted());
    // The expected value comes from a default-constructed ServerProperty, so the test follows that
    // conversion and holds no copy of the permissions.
    EXPECT_EQ(properties()->basicPublicRoomPermissions(), ServerProperty().toBasicPublicRoomPermissions());

    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_EQ(storedRowCount(), 0);
}

// Stores a record of the type that differs from its default, and reads the type back, both as record bytes.
struct RoundTrip
{
    // Plain function pointers, so the lambdas given for them must not capture anything; values
    // needed by both the setter and the sample are therefore written out twice and have to stay
    // equal.
    void (*set)(ServerPropertyEngine *);
    QByteArray (*get)(ServerPropertyEngine *);
    // Builds the expected bytes without the engine, so that the getter is compared with something
    // it did not produce.
    QByteArray (*sample)();
};

// Picks the setter, getter and sample for a type number. The self-signed certificate is handled by
// the default branch, so a new type without a case of its own would end up there, and the round
// trip test would then fail on the type of the event.
RoundTrip roundTripOf(int type)
{
    switch (type) {
    case ServerPropertyType::BasicGlobalPermissions:
        return {[](ServerPropertyEngine *e) {
                    // Everything denied is the opposite of the default, which grants everything,
                    // so a getter that merely returned the default would be noticed.
                    e->setBasicGlobalPermissions(GlobalPermissions::allDenied());
                },
                [](ServerPropertyEngine *e) {
                    return e->basicGlobalPermissions().toByteArray();
                },
                [] {
                    return GlobalPermissions::allDenied().toByteArray();
                }};
    case ServerPropertyType::WebApiAccessTokens:
        return {[](ServerPropertyEngine *e) {
                    WebApiAccessTokens tokens;
                    // Must equal the token in the sample below in all three arguments, since the
                    // whole records are compared as bytes.
                    tokens.insert(WebApiAccessToken(3, -1, QByteArray(20, 'h')));
                    e->setWebApiAccessTokens(tokens);
                },
                [](ServerPropertyEngine *e) {
                    return e->webApiAccessTokens().toByteArray();
                },
                [] {
                    WebApiAccessTokens tokens;
                    tokens.insert(WebApiAccessToken(3, -1, QByteArray(20, 'h')));
                    return tokens.toByteArray();
                }};
    case ServerPropertyType::BasicPublicRoomPermissions:
        return {[](ServerPropertyEngine *e) {
                    e->setBasicPublicRoomPermissions(RoomPermissions::allDenied());
                },
                [](ServerPropertyEngine *e) {
                    return e->basicPublicRoomPermissions().toByteArray();
                },
                [] {
                    return RoomPermissions::allDenied().toByteArray();
                }};
    case ServerPropertyType::BasicPrivateRoomPermissions:
        return {[](ServerPropertyEngine *e) {
                    e->setBasicPrivateRoomPermissions(RoomPermissions::allDenied());
                },
                [](ServerPropertyEngine *e) {
                    return e->basicPrivateRoomPermissions().toByteArray();
                },
                [] {
                    return RoomPermissions::allDenied().toByteArray();
                }};
    case ServerPropertyType::ServerSslOptions:
        return {[](ServerPropertyEngine *e) {
                    e->setServerSslOptions(ServerSslOptions(true, "cert", "key", "pw"));
                },
                [](ServerPropertyEngine *e) {
                    return e->serverSslOptions().toByteArray();
                },
                [] {
                    return ServerSslOptions(true, "cert", "key", "pw").toByteArray();
                }};
    case ServerPropertyType::PushNotificationOptions:
        return {[](ServerPropertyEngine *e) {
                    e->setPushNotificationOptions(PushNotificationOptions(false));
                },
                [](ServerPropertyEngine *e) {
                    return e->pushNotificationOptions().toByteArray();
                },
                [] {
                    return PushNotificationOptions(false).toByteArray();
                }};
    case ServerPropertyType::DirectoryServerOptions:
        return {[](ServerPropertyEngine *e) {
                    // Differs from the defaults in the port, 389 against 636, and in the interval,
                    // 60000 milliseconds or one minute against an hour. The field mapping is the
                    // default one and does not help to tell the two apart.
                    e->setDirectoryServerOptions(DirectoryServerOptions(
                        true, HostPort("ldap.example.org", 389), false, "cn=admin", "pw", "dc=example", "uid", false,
                        60000, DirectoryServerOptions::defaults().fieldMapping()));
                },
                [](ServerPropertyEngine *e) {
                    return e->directoryServerOptions().toByteArray();
                },
                [] {
                    return DirectoryServerOptions(true, HostPort("ldap.example.org", 389), false, "cn=admin", "pw",
                                                  "dc=example", "uid", false, 60000,
                                                  DirectoryServerOptions::defaults().fieldMapping())
                        .toByteArray();
                }};
    case ServerPropertyType::SmtpServerOptions:
        return {[](ServerPropertyEngine *e) {
                    e->setSmtpServerOptions(
                        SmtpServerOptions("smtp.example.org", 25, "u", "pw", "a@b", "A", false, true));
                },
                [](ServerPropertyEngine *e) {
                    return e->smtpServerOptions().toByteArray();
                },
                [] {
                    return SmtpServerOptions("smtp.example.org", 25, "u", "pw", "a@b", "A", false, true).toByteArray();
                }};
    case ServerPropertyType::UserSelfRegistrationOptions:
        return {[](ServerPropertyEngine *e) {
                    e->setUserSelfRegistrationOptions(UserSelfRegistrationOptions(true, true));
                },
                [](ServerPropertyEngine *e) {
                    return e->userSelfRegistrationOptions().toByteArray();
                },
                [] {
                    return UserSelfRegistrationOptions(true, true).toByteArray();
                }};
    case ServerPropertyType::TorvexServerId:
        return {[](ServerPropertyEngine *e) {
                    // The id is set before anything reads it. A call of serverId() first would
                    // make and store an id, and the event for this one would then carry an old
                    // property.
                    e->setServerId(QByteArray(16, 'i'));
                },
                [](ServerPropertyEngine *e) {
                    // The id is a byte array already, so it is compared as it is, without
                    // toByteArray.
                    return e->serverId();
                },
                [] {
                    return QByteArray(16, 'i');
                }};
    default:
        return {[](ServerPropertyEngine *e) {
                    e->setSelfSignedSslCertificateOptions(SelfSignedSslCertificateOptions("cert", "key"));
                },
                [](ServerPropertyEngine *e) {
                    return e->selfSignedSslCertificateOptions().toByteArray();
                },
                [] {
                    return SelfSignedSslCertificateOptions("cert", "key").toByteArray();
                }};
    }
}

class ServerPropertyRoundTripTest : public ServerPropertyEngineImplTest, public testing::WithParamInterface<int>
{
};

// Sets the same value twice and expects one event and one row, then reads the value back as bytes.
TEST_P(ServerPropertyRoundTripTest, SetterStoresItsTypeOnceAndTheGetterReadsItBack)
{
    const int type = GetParam();
    const RoundTrip roundTrip = roundTripOf(type);
    EventsOfClass<ServerPropertyChangedEngineEvent> changed(&engine());

    roundTrip.set(properties());
    // The second call brings equal bytes, so it must neither raise an event nor add a row.
    roundTrip.set(properties());

    // An assertion that ends the test, because at(0) below needs the event to be there.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.at(0).serverProperty().type().toInt(), type);
    // The old property is null although the getter would have shown a default: defaults are not
    // passed off as stored values.
    EXPECT_TRUE(changed.at(0).oldServerProperty().isNull());
    EXPECT_EQ(roundTrip.get(properties()), roundTrip.sample());
    // Counted again after the getter has run, which shows that reading a stored value raises no
    // event; this matters most for the server id, whose getter can write.
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_EQ(storedRowCount(), 1);
    // The table holds a single row here, so the output is just that row's type number.
    EXPECT_EQ(SqliteCli(databasePath()).run(QStringLiteral("SELECT TYPE FROM SERVER_PROPERTY")), QString::number(type));
}

// The number 5 is not among the values; the eleven listed match the ten cases of roundTripOf and
// its default branch. A new type needs an entry here as well as a case there.
INSTANTIATE_TEST_SUITE_P(EveryType, ServerPropertyRoundTripTest, testing::Values(1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12),
                         [](const testing::TestParamInfo<int> &info) {
                             return ServerPropertyType::fromInt(info.param).name().toStdString();
                         });

TEST_F(ServerPropertyEngineImplTest, SmtpOptionsWriteAndAnnounceOnlyWhenTheirBytesChange)
{
    const SmtpServerOptions first("smtp.example.org", 587, "mailer", "pw1", "a@b", "A", false, false);
    // Port, password and the SMTPS flag change together, while the type stays the same, so the row
    // count must remain one.
    const SmtpServerOptions second("smtp.example.org", 465, "mailer", "pw2", "a@b", "A", true, false);
    EventsOfClass<ServerPropertyChangedEngineEvent> changed(&engine());

    properties()->setSmtpServerOptions(first);
    properties()->setSmtpServerOptions(first);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(changed.at(0).oldServerProperty().isNull());

    properties()->setSmtpServerOptions(second);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed.at(1).serverProperty(), ServerProperty::fromSmtpServerOptions(second));
    // The old property has to carry the first options in full, so the engine must take hold of
    // them before it stores the second.
    EXPECT_EQ(changed.at(1).oldServerProperty(), ServerProperty::fromSmtpServerOptions(first));
    EXPECT_EQ(properties()->smtpServerOptions().smtpServerPort(), 465);
    EXPECT_EQ(storedRowCount(), 1);
}

TEST_F(ServerPropertyEngineImplTest, ServerIdIsMadeOnceAndKeptAcrossRestarts)
{
    // Declared outside the block, since the id has to outlive the first engine for the comparison
    // after the restart.
    QByteArray serverId;
    {
        // The inner block ends this observer before closeEngine() takes away the engine it
        // watches.
        EventsOfClass<ServerPropertyChangedEngineEvent> changed(&engine());
        serverId = properties()->serverId();
        EXPECT_EQ(serverId.size(), 16);
        EXPECT_EQ(properties()->serverId(), serverId);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_TRUE(changed.at(0).oldServerProperty().isNull());
        EXPECT_EQ(changed.at(0).serverProperty().toTorvexServerId(), serverId);
    }
    closeEngine();
    EventLog events(&engine());
    // The same 16 bytes without an event mean that the id was read from the database and not made
    // again.
    EXPECT_EQ(properties()->serverId(), serverId);
    EXPECT_TRUE(events.types().isEmpty());

    // Emptied, it is made anew.
    properties()->setServerId(QByteArray());
    const QByteArray newServerId = properties()->serverId();
    EXPECT_EQ(newServerId.size(), 16);
    // Differing from the first id on the same database, the new one cannot have been computed from
    // things that stay fixed, such as the path.
    EXPECT_NE(newServerId, serverId);
}

// In the desktop launcher's process no server id is made. The test runs this binary again under a GUI
// application object, and there checks the engine.
TEST_F(ServerPropertyEngineImplTest, NoServerIdIsMadeUnderAGuiApplication)
{
    // The variable marks the second process, in which the engine is checked; the first process
    // skips this branch and starts the second.
    if (qEnvironmentVariableIsSet(kGuiApplicationVariable)) {
        ASSERT_TRUE(isGuiApplication());
        EventLog events(&engine());
        EXPECT_TRUE(properties()->serverId().isEmpty());
        EXPECT_TRUE(events.types().isEmpty());
        EXPECT_EQ(storedRowCount(), 0);
        // Without this return the second process would go on to start a process of its own.
        return;
    }
    // The filter names this test as text, so renaming the test means changing the string too.
    expectPassUnderAGuiApplication(
        QStringLiteral("ServerPropertyEngineImplTest.NoServerIdIsMadeUnderAGuiApplication:IsGuiApplicationTest.*"), 2);
}

} // namespace
