#include "settings/ServerProperty.h"

#include "LogCapture.h"
#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"
#include "serialization/ArgList.h"
#include "settings/DirectoryServerOptions.h"
#include "settings/PushNotificationOptions.h"
#include "settings/SelfSignedSslCertificateOptions.h"
#include "settings/ServerSslOptions.h"
#include "settings/SmtpServerOptions.h"
#include "settings/UserSelfRegistrationOptions.h"
#include "settings/WebApiAccessTokens.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

const QByteArray notAList = QByteArray::fromHex("ff00ff");

SmtpServerOptions smtpOptions()
{
    return SmtpServerOptions(QStringLiteral("mail.example.org"), 587, QStringLiteral("relay"),
                             QStringLiteral("smtp-secret-42"), QStringLiteral("noreply@example.org"),
                             QStringLiteral("Torvex"), false, false);
}

TEST(ServerPropertyTest, NullProperty)
{
    const ServerProperty property;
    EXPECT_TRUE(property.isNull());
    EXPECT_EQ(property.type(), ServerPropertyType::Undefined);
    EXPECT_TRUE(property.data().isEmpty());
    EXPECT_EQ(property.toString(), QStringLiteral("ServerProperty[Null]"));
    EXPECT_EQ(property, ServerProperty());
}

TEST(ServerPropertyTest, FactoriesStoreTheCanonicalBytesAndAccessorsReadThemBack)
{
    const SmtpServerOptions smtp = smtpOptions();
    const ServerProperty property = ServerProperty::fromSmtpServerOptions(smtp);
    EXPECT_FALSE(property.isNull());
    EXPECT_EQ(property.type(), ServerPropertyType::SmtpServerOptions);
    EXPECT_EQ(property.data(), smtp.toByteArray());
    EXPECT_EQ(property.toSmtpServerOptions().password(), smtp.password());
    EXPECT_EQ(ServerProperty::fromTypeAndData(property.type(), property.data()), property);

    const QByteArray id = QByteArray::fromHex("00a1b2ff");
    EXPECT_EQ(ServerProperty::fromTorvexServerId(id).toTorvexServerId(), id);
    EXPECT_EQ(ServerProperty::fromTypeAndData(ServerPropertyType::TorvexServerId, id).data(), id);
}

TEST(ServerPropertyTest, AccessorsOfAnotherTypeOrOfTheNullPropertyGiveTheirFallback)
{
    LogCapture log;
    for (const ServerProperty &property : {ServerProperty(), ServerProperty::fromTorvexServerId("id")}) {
        EXPECT_TRUE(property.toServerSslOptions().isNull());
        EXPECT_TRUE(property.toPushNotificationOptions().isNull());
        EXPECT_TRUE(property.toDirectoryServerOptions().isNull());
        EXPECT_TRUE(property.toSmtpServerOptions().isNull());
        EXPECT_TRUE(property.toUserSelfRegistrationOptions().isNull());
        EXPECT_TRUE(property.toSelfSignedSslCertificateOptions().isNull());
        EXPECT_EQ(property.toWebApiAccessTokens().count(), 0);
        EXPECT_EQ(property.toBasicGlobalPermissions(), GlobalPermissions::allGranted());
        EXPECT_EQ(property.toBasicPublicRoomPermissions(), RoomPermissions::allGranted());
        EXPECT_EQ(property.toBasicPrivateRoomPermissions(), RoomPermissions::allGranted());
    }
    EXPECT_TRUE(ServerProperty::fromSmtpServerOptions(smtpOptions()).toTorvexServerId().isEmpty());
    EXPECT_EQ(log.count(), 0);
}

TEST(ServerPropertyTest, PermissionsAreLaidOverAllGranted)
{
    GlobalPermissions stored;
    stored.m_canChangePassword = PermissionState::Denied;
    GlobalPermissions expected = GlobalPermissions::allGranted();
    expected.m_canChangePassword = PermissionState::Denied;
    EXPECT_EQ(ServerProperty::fromBasicGlobalPermissions(stored).toBasicGlobalPermissions(), expected);

    // The private-room accessor ignores a public-room property.
    const ServerProperty publicRooms = ServerProperty::fromBasicPublicRoomPermissions(RoomPermissions::allDenied());
    EXPECT_EQ(publicRooms.toBasicPublicRoomPermissions(), RoomPermissions::allDenied());
    EXPECT_EQ(publicRooms.toBasicPrivateRoomPermissions(), RoomPermissions::allGranted());
}

struct DamagedDataCase
{
    const char *name;
    ServerPropertyType::Value type;
    QByteArray expectedData;
};

class ServerPropertyDamagedDataTest : public testing::TestWithParam<DamagedDataCase>
{
};

// Damaged stored data never makes the property null: the reader's fallback is stored in its place.
TEST_P(ServerPropertyDamagedDataTest, StoresTheReadersFallback)
{
    LogCapture log;
    const ServerProperty property = ServerProperty::fromTypeAndData(GetParam().type, notAList);
    EXPECT_FALSE(property.isNull());
    EXPECT_EQ(property.type(), GetParam().type);
    EXPECT_EQ(property.data(), GetParam().expectedData);
    EXPECT_FALSE(log.texts(QtCriticalMsg).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Types, ServerPropertyDamagedDataTest,
    testing::Values(DamagedDataCase{"GlobalPermissions", ServerPropertyType::BasicGlobalPermissions,
                                    GlobalPermissions().toByteArray()},
                    DamagedDataCase{"PublicRoomPermissions", ServerPropertyType::BasicPublicRoomPermissions,
                                    RoomPermissions().toByteArray()},
                    DamagedDataCase{"DirectoryOptions", ServerPropertyType::DirectoryServerOptions, QByteArray()},
                    DamagedDataCase{"PushOptions", ServerPropertyType::PushNotificationOptions,
                                    PushNotificationOptions().toByteArray()},
                    DamagedDataCase{"SmtpOptions", ServerPropertyType::SmtpServerOptions,
                                    SmtpServerOptions().toByteArray()},
                    DamagedDataCase{"SslOptions", ServerPropertyType::ServerSslOptions, ServerSslOptions().toByteArray()},
                    DamagedDataCase{"WebApiTokens", ServerPropertyType::WebApiAccessTokens,
                                    WebApiAccessTokens().toByteArray()}),
    rowName<DamagedDataCase>);

TEST(ServerPropertyTest, DamagedGlobalPermissionsBecomeSevenInherited)
{
    LogCapture log;
    const ServerProperty property = ServerProperty::fromTypeAndData(ServerPropertyType::BasicGlobalPermissions, notAList);
    EXPECT_EQ(property.data().size(), 70);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("ArgMap::fromByteArray failed")});
}

TEST(ServerPropertyTest, DamagedPushOptionsReadBackAsPushOff)
{
    LogCapture log;
    const ServerProperty property = ServerProperty::fromTypeAndData(ServerPropertyType::PushNotificationOptions, notAList);
    ArgList oneFalse;
    oneFalse.addBool(false);
    EXPECT_EQ(property.data(), oneFalse.toByteArray());
    EXPECT_FALSE(property.toPushNotificationOptions().isNull());
    EXPECT_FALSE(property.toPushNotificationOptions().isPushNotificationsEnabled());
}

TEST(ServerPropertyTest, OlderTwoBoolPermissionFormIsRewrittenAsTheMap)
{
    ArgList older;
    older.addBool(false);
    older.addBool(true);
    const ServerProperty property =
        ServerProperty::fromTypeAndData(ServerPropertyType::BasicGlobalPermissions, older.toByteArray());
    GlobalPermissions expected = GlobalPermissions::allGranted();
    expected.m_canCreatePrivateRoom = PermissionState::Denied;
    EXPECT_EQ(property.data(), expected.toByteArray());
}

TEST(ServerPropertyTest, UndefinedAndUnknownTypes)
{
    LogCapture log;
    EXPECT_TRUE(ServerProperty::fromTypeAndData(ServerPropertyType::Undefined, "x").isNull());
    EXPECT_EQ(log.count(), 0);
    EXPECT_TRUE(ServerProperty::fromTypeAndData(ServerPropertyType(ServerPropertyType::Value(5)), "x").isNull());
    // The type's name of an unknown number is logged by the type first.
    ASSERT_FALSE(log.texts(QtCriticalMsg).isEmpty());
    EXPECT_TRUE(log.texts(QtCriticalMsg).last().startsWith(QStringLiteral("Unhandled:")))
        << log.texts(QtCriticalMsg).join(QLatin1Char('|')).toStdString();
}

TEST(ServerPropertyTest, EqualityIsOnTheStoredBytes)
{
    // The null flag of the push record does not travel in its bytes.
    EXPECT_EQ(ServerProperty::fromPushNotificationOptions(PushNotificationOptions()),
              ServerProperty::fromPushNotificationOptions(PushNotificationOptions(false)));
    EXPECT_NE(ServerProperty::fromPushNotificationOptions(PushNotificationOptions(true)),
              ServerProperty::fromPushNotificationOptions(PushNotificationOptions(false)));
}

TEST(ServerPropertyTest, TextShowsTheValueWithoutSecrets)
{
    const QString smtpText = ServerProperty::fromSmtpServerOptions(smtpOptions()).toString();
    EXPECT_TRUE(smtpText.startsWith(QStringLiteral("ServerProperty[m_type=SmtpServerOptions, toSmtpServerOptions()=")))
        << smtpText.toStdString();
    EXPECT_FALSE(smtpText.contains(QStringLiteral("smtp-secret-42")));
    EXPECT_EQ(ServerProperty::fromTorvexServerId(QByteArray::fromHex("0aff")).toString(),
              QStringLiteral("ServerProperty[m_type=TorvexServerId, QString(toTorvexServerId().toHex())=0aff]"));
}

} // namespace
