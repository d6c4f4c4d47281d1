/*
 * Writes one server property at a time through the test engine and checks which connected clients
 * an EngineEventHandler notifies and what they can read. Each row of changeCases names a change
 * and its expected text: apply writes the property, the handler sends the events, and
 * receivedByAll joins what arrived, with describe adding the fields of three message types. The
 * raw received bytes are then searched for the stored secrets, so one in a field that describe
 * does not print is noticed too.
 */
#include "NotificationFixture.h"

#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "messages/change_events/DirectoryServerOptionsChangedEvent.h"
#include "messages/change_events/ServerSslOptionsChangedEvent.h"
#include "messages/change_events/SmtpServerOptionsChangedEvent.h"
#include "notification/EngineEventHandler.h"
#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"
#include "settings/DirectoryServerOptions.h"
#include "settings/PushNotificationOptions.h"
#include "settings/SelfSignedSslCertificateOptions.h"
#include "settings/ServerSslOptions.h"
#include "settings/SmtpServerOptions.h"
#include "settings/UserSelfRegistrationOptions.h"

using namespace client_server_protocol;

namespace {

// Each value stands for one property setter called in apply. A new value needs a case there and a
// row in changeCases, or it is never tested.
enum class Change {
    GlobalPermissions,
    PublicRoomPermissions,
    PrivateRoomPermissions,
    SslOptions,
    PushOptions,
    DirectoryOptions,
    SmtpOptions,
    SelfRegistrationOptions,
    ServerId,
    SelfSignedCertificateOptions,
};

struct ChangeCase
{
    const char *name;
    Change change;
    // What the administrator's and the other user's devices receive, in "name=types" form.
    const char *expected;
};

// The number is the message type, and the text after a colon comes from describe. Permission
// changes reach both users, the four server option changes with a message reach the administrator
// only, and an empty text means that nobody is told. The client "early" must appear in no row,
// although it belongs to the administrator.
const ChangeCase changeCases[] = {
    {"GlobalPermissions", Change::GlobalPermissions, "admin=240; user=240"},
    {"PublicRoomPermissions", Change::PublicRoomPermissions, "admin=297; user=297"},
    {"PrivateRoomPermissions", Change::PrivateRoomPermissions, "admin=310; user=310"},
    {"SslOptions", Change::SslOptions, "admin=328:pem=CA PEM key= password="},
    {"PushOptions", Change::PushOptions, "admin=333"},
    {"DirectoryOptions", Change::DirectoryOptions, "admin=323:dn=cn=admin password= attribute=uid"},
    {"SmtpOptions", Change::SmtpOptions, "admin=340:host=mail.example user=mailer password="},
    {"SelfRegistrationOptions", Change::SelfRegistrationOptions, ""},
    {"ServerId", Change::ServerId, ""},
    {"SelfSignedCertificateOptions", Change::SelfSignedCertificateOptions, ""},
};

// Stored secrets that no client may ever receive.
const char *const canaries[] = {"KEY-CANARY-7f3a", "KEYPASS-CANARY-91c2", "LDAP-CANARY-5d0e", "SMTP-CANARY-c44b"};

// NotificationFixture already brings the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second base.
class ServerPropertyChangedEngineEventHandlerTest : public NotificationFixture,
                                                   public testing::WithParamInterface<ChangeCase>
{
protected:
    ServerPropertyChangedEngineEventHandlerTest()
        : m_handler(m_pool.get(), nullptr, nullptr)
    {
        // User 1 is an administrator and user 2 is not, which is what separates the two audiences
        // in the expected texts.
        m_engine.addUser(1, true);
        m_engine.addUser(2, false);
        connectClient(QStringLiteral("admin"), login(QStringLiteral("admin"), 1));
        connectClient(QStringLiteral("user"), login(QStringLiteral("user"), 2));
        // Without the handshake: sending to all sessions skips it.
        connectClient(QStringLiteral("early"), login(QStringLiteral("early"), 1), false);
    }

    // Writes the property behind one change. The options that hold secrets carry the canaries in
    // those fields: 0 and 1 in the TLS options, 2 in the directory options, 3 in the SMTP options.
    void apply(Change change)
    {
        ServerPropertyEngine *const properties = m_engine.serverPropertyEngine();
        switch (change) {
        case Change::GlobalPermissions: {
            GlobalPermissions permissions;
            permissions.m_canChangePassword = PermissionState::Denied;
            properties->setBasicGlobalPermissions(permissions);
            break;
        }
        case Change::PublicRoomPermissions:
        case Change::PrivateRoomPermissions: {
            // Both room cases build the same object and differ only in the setter; the expected
            // types 297 and 310 tell whether the right event came out.
            RoomPermissions permissions;
            permissions.m_canSendTextMessagesInDiscussion = PermissionState::Denied;
            if (change == Change::PublicRoomPermissions)
                properties->setBasicPublicRoomPermissions(permissions);
            else
                properties->setBasicPrivateRoomPermissions(permissions);
            break;
        }
        case Change::SslOptions:
            // The certificate text is expected at the administrator's client as written, while the
            // key and its password must arrive blank.
            properties->setServerSslOptions(
                ServerSslOptions(true, QStringLiteral("CA PEM"), QString::fromLatin1(canaries[0]),
                                 QString::fromLatin1(canaries[1])));
            break;
        case Change::PushOptions:
            properties->setPushNotificationOptions(PushNotificationOptions(true));
            break;
        case Change::DirectoryOptions:
            // "cn=admin" and "uid" come back in the expected text; the canary between them is the
            // administrator password, which must not.
            properties->setDirectoryServerOptions(DirectoryServerOptions(
                true, HostPort(QStringLiteral("ldap.example"), 636), true, QStringLiteral("cn=admin"),
                QString::fromLatin1(canaries[2]), QStringLiteral("dc=example"), QStringLiteral("uid"), true, 60000,
                DirectoryFieldMapping()));
            break;
        case Change::SmtpOptions:
            properties->setSmtpServerOptions(SmtpServerOptions(QStringLiteral("mail.example"), 465,
                                                               QStringLiteral("mailer"),
                                                               QString::fromLatin1(canaries[3]),
                                                               QStringLiteral("server@example"),
                                                               QStringLiteral("Server"), true, false));
            break;
        // This case and the two after it store a property whose change is expected to send no
        // message to anyone.
        case Change::SelfRegistrationOptions:
            properties->setUserSelfRegistrationOptions(UserSelfRegistrationOptions(true, true));
            break;
        case Change::ServerId:
            properties->setServerId(QByteArray(16, 'i'));
            break;
        case Change::SelfSignedCertificateOptions:
            properties->setSelfSignedSslCertificateOptions(
                SelfSignedSslCertificateOptions(QByteArray("CERT"), QByteArray("KEY")));
            break;
        }
    }

    // Supplies the text after the type number. Secret fields are printed on purpose: "key=
    // password=" in an expected text proves that they were emptied before sending.
    QString describe(const NetworkMessage &message) const override
    {
        switch (message.type().value()) {
        case NetworkMessageType::ServerSslOptionsChangedEvent: {
            // The cast is valid because the switch has already matched the message type that
            // belongs to this class; the other two cases rely on the same.
            const ServerSslOptions &options =
                static_cast<const ServerSslOptionsChangedEvent &>(message).serverSslOptions();
            // One arg call with three values replaces all the placeholders in a single pass, so a
            // value that itself contains "%2" is not expanded again.
            return QStringLiteral("pem=%1 key=%2 password=%3")
                .arg(options.caCertificateInPem(), options.caCertificatePrivateKey(), options.privateKeyPassword());
        }
        case NetworkMessageType::DirectoryServerOptionsChangedEvent: {
            const DirectoryServerOptions &options =
                static_cast<const DirectoryServerOptionsChangedEvent &>(message).directoryServerOptions();
            return QStringLiteral("dn=%1 password=%2 attribute=%3")
                .arg(options.adminDn(), options.adminPassword(), options.attrNameForUserAuth());
        }
        case NetworkMessageType::SmtpServerOptionsChangedEvent: {
            const SmtpServerOptions &options =
                static_cast<const SmtpServerOptionsChangedEvent &>(message).smtpServerOptions();
            return QStringLiteral("host=%1 user=%2 password=%3")
                .arg(options.smtpServerHost(), options.userName(), options.password());
        }
        // Other types get no text, so only their number appears, as in "admin=240".
        default:
            return {};
        }
    }

    // As a member of the derived class it is built after the session pool of the base and
    // destroyed before it, so its pool pointer stays valid.
    EngineEventHandler m_handler;
};

TEST_P(ServerPropertyChangedEngineEventHandlerTest, AnnouncesEachPropertyToItsAudienceWithoutSecrets)
{
    const ChangeCase &row = GetParam();
    apply(row.change);
    EXPECT_EQ(receivedByAll(), row.expected);
    for (const auto &client : m_clients) {
        for (const QByteArray &bytes : client->receivedBytes) {
            for (const char *canary : canaries) {
                // Searches the bytes as received, whatever the message type and field.
                EXPECT_FALSE(bytes.contains(canary)) << canary;
                // Binary fields may travel as base64, where the plain search finds nothing: "KEY",
                // for example, would read "S0VZ". The canary is therefore also searched for in its
                // encoded form.
                EXPECT_FALSE(bytes.contains(QString::fromLatin1(canary).toUtf8().toBase64())) << canary;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Properties, ServerPropertyChangedEngineEventHandlerTest, testing::ValuesIn(changeCases),
    rowName<ChangeCase>);

} // namespace
