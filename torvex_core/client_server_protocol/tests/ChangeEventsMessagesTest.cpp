/*
 * Checks how change events are read, printed and written, and above all that passwords and private
 * keys never leave with them. A table for the shared MessageReadTest covers refused and tolerated
 * input. A second parameterized suite builds or reads events from records that contain secrets and
 * searches the result for them. The remaining tests confirm that the other fields survive the
 * removal, that log lines of refused lists hide secrets, and that permission events survive a
 * round trip.
 */
#include "messages/change_events/BasicGlobalPermissionsChangedEvent.h"
#include "messages/change_events/BasicPrivateRoomPermissionsChangedEvent.h"
#include "messages/change_events/BasicPublicRoomPermissionsChangedEvent.h"
#include "messages/change_events/DirectoryServerOptionsChangedEvent.h"
#include "messages/change_events/PushNotificationOptionsChangedEvent.h"
#include "messages/change_events/ServerSslOptionsChangedEvent.h"
#include "messages/change_events/SmtpServerOptionsChangedEvent.h"
#include "messages/change_events/UserSelfRegistrationOptionsChangedEvent.h"

#include "LogCapture.h"
#include "MessageReadCase.h"
#include "OptionRecordSamples.h"
#include "PermissionSetSamples.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;
using namespace option_record_samples;
using namespace permission_set_samples;

namespace {

// Permission events and option events treat bad bytes differently. Bytes that are no permission
// map make the whole event null and log two lines, while option bytes that do not parse, such as
// ff, leave a valid event around a null record. A wrong item type, such as a string or a bool,
// gives a null event for the option events too. A null permission event prints its default
// permission set in place of [Null], so its text alone does not show that it is null. Values are
// positional here: name, reader, items, null state, text, log lines.
INSTANTIATE_TEST_SUITE_P(
    ChangeEvents, MessageReadTest,
    testing::Values(
        MessageReadCase{"GlobalPermissionBytesThatAreNoMapGiveTheNullEventWithoutNullMark",
                        readAs<BasicGlobalPermissionsChangedEvent>(), Items().bytes(noPermissionMap), true,
                        "BasicGlobalPermissionsChangedEvent[m_basicGlobalPermissions=" + defaultGlobalPermissionsText +
                            "]",
                        {permissionReaderLine, wrongArgs}},
        MessageReadCase{"PublicRoomPermissionBytesThatAreNoMap", readAs<BasicPublicRoomPermissionsChangedEvent>(),
                        Items().bytes(noPermissionMap), true,
                        "BasicPublicRoomPermissionsChangedEvent[m_basicPublicRoomPermissions=" +
                            defaultRoomPermissionsText + "]",
                        {permissionReaderLine, wrongArgs}},
        MessageReadCase{"PrivateRoomPermissionsFromAnEmptyList", readAs<BasicPrivateRoomPermissionsChangedEvent>(),
                        Items(), true,
                        "BasicPrivateRoomPermissionsChangedEvent[m_basicPrivateRoomPermissions=" +
                            defaultRoomPermissionsText + "]",
                        {wrongArgs}},
        MessageReadCase{"PrivateRoomPermissionsIgnoreASecondItem",
                        readAs<BasicPrivateRoomPermissionsChangedEvent>(),
                        Items().bytes(roomPermissions().toByteArray()).int32(1), false,
                        "BasicPrivateRoomPermissionsChangedEvent[m_basicPrivateRoomPermissions=" +
                            roomPermissionsText + "]",
                        {}},
        MessageReadCase{"PushOptionsThatDoNotParseGiveAValidEventWithTheNullRecord",
                        readAs<PushNotificationOptionsChangedEvent>(), Items().bytes(QByteArray::fromHex("ff")), false,
                        "PushNotificationOptionsChangedEvent[m_pushNotificationOptions=PushNotificationOptions[Null]]",
                        {"Cannot create ArgList from QByteArray"}},
        MessageReadCase{"SelfRegistrationOptionsThatDoNotParse", readAs<UserSelfRegistrationOptionsChangedEvent>(),
                        Items().bytes(QByteArray::fromHex("ff")), false,
                        "UserSelfRegistrationOptionsChangedEvent[m_userSelfRegistrationOptions="
                        "UserSelfRegistrationOptions[Null]]",
                        {"Cannot create ArgList from QByteArray"}},
        MessageReadCase{"SmtpOptionsSentAsAStringGiveTheNullEvent", readAs<SmtpServerOptionsChangedEvent>(),
                        Items().string("smtp"), true, "SmtpServerOptionsChangedEvent[Null]",
                        {"Wrong args: \"ArgList[String[4]]\""}},
        MessageReadCase{"PushOptionsSentAsABoolGiveTheNullEvent", readAs<PushNotificationOptionsChangedEvent>(),
                        Items().boolean(true), true, "PushNotificationOptionsChangedEvent[Null]",
                        {wrongArgs}}),
    rowName<MessageReadCase>);

// The events go to clients: whatever record they are built or read from, they carry no secret.
struct SecretFreeEventRow
{
    std::string name;
    // Each call allocates a new event, which the tests take over in a unique_ptr.
    std::function<NetworkMessage *()> build;
    MessageReader read;
    // Made from the record's own toByteArray(), not from an event, so the secrets are still in the
    // bytes when the reader gets them.
    ArgList recordWithSecrets;
    // Plain text values to search for. None may be empty, since an empty string is found in every
    // text and the check would then fail for any event.
    QStringList secrets;
};

class OptionsEventSecretsTest : public testing::TestWithParam<SecretFreeEventRow>
{
protected:
    // Looks in both places a secret could leak: the serialized arguments, where it is searched as
    // UTF-8, and the text form, which may end up in a log. The failure output names the secret
    // that was found.
    static void expectNoSecretIn(const NetworkMessage &event, const QStringList &secrets)
    {
        const QByteArray bytes = event.toArgs().toByteArray();
        for (const QString &secret : secrets) {
            EXPECT_FALSE(bytes.contains(secret.toUtf8())) << secret.toStdString();
            EXPECT_FALSE(event.toString().contains(secret)) << secret.toStdString();
        }
    }
};

// The null check comes first because a null event could pass the search without having carried a
// record at all.
TEST_P(OptionsEventSecretsTest, EventBuiltFromARecordWithSecretsCarriesNone)
{
    const std::unique_ptr<NetworkMessage> event(GetParam().build());
    ASSERT_FALSE(event->isNull());
    expectNoSecretIn(*event, GetParam().secrets);
}

// Here the secrets arrive from outside, so removing them while building an event from a record is
// not enough: the reading path has to drop them as well.
TEST_P(OptionsEventSecretsTest, EventReadFromARecordWithSecretsCarriesNone)
{
    const std::shared_ptr<NetworkMessage> read = GetParam().read(GetParam().recordWithSecrets);
    ASSERT_FALSE(read->isNull());
    expectNoSecretIn(*read, GetParam().secrets);
}

// Feeds an event's own output, already without secrets, back to its reader. Equal bytes show that
// reading removes nothing further and writing adds nothing back.
TEST_P(OptionsEventSecretsTest, EventBuiltFromAnEmptiedRecordCarriesNone)
{
    const std::unique_ptr<NetworkMessage> event(GetParam().build());
    const std::shared_ptr<NetworkMessage> read = GetParam().read(event->toArgs());
    EXPECT_EQ(read->toArgs().toByteArray(), event->toArgs().toByteArray());
    expectNoSecretIn(*read, GetParam().secrets);
}

// Each row gives the same record twice, once to the constructor and once as raw bytes to the
// reader. The SSL row lists two secrets, because the private key and its password have to go
// independently of each other.
INSTANTIATE_TEST_SUITE_P(
    Rows, OptionsEventSecretsTest,
    testing::Values(
        SecretFreeEventRow{"DirectoryServer",
                           [] { return new DirectoryServerOptionsChangedEvent(directoryServerOptions()); },
                           readAs<DirectoryServerOptionsChangedEvent>(),
                           Items().bytes(directoryServerOptions().toByteArray()), {directoryPassword}},
        SecretFreeEventRow{"ServerSsl", [] { return new ServerSslOptionsChangedEvent(serverSslOptions()); },
                           readAs<ServerSslOptionsChangedEvent>(),
                           Items().bytes(serverSslOptions().toByteArray()), {privateKey, privateKeyPassword}},
        SecretFreeEventRow{"SmtpServer", [] { return new SmtpServerOptionsChangedEvent(smtpServerOptions()); },
                           readAs<SmtpServerOptionsChangedEvent>(),
                           Items().bytes(smtpServerOptions().toByteArray()), {smtpPassword}}),
    rowName<SecretFreeEventRow>);

TEST(OptionsChangedEventTest, RecordsWithoutSecretsTravelWhole)
{
    const SmtpServerOptionsChangedEvent smtp(smtpServerOptions());
    EXPECT_TRUE(smtp.smtpServerOptions().password().isEmpty());
    // The same values as the shared SMTP sample, but with an empty password. Comparing whole
    // records by their bytes shows that the password is the only thing removed, without a getter
    // check per field. If the shared sample changes, these literals have to follow.
    const SmtpServerOptions withEmptyPassword(QStringLiteral("smtp.example.test"), 465, QStringLiteral("mailer"),
                                              QString(), QStringLiteral("noreply@example.test"),
                                              QStringLiteral("Torvex"), true, false);
    EXPECT_EQ(smtp.smtpServerOptions().toByteArray(), withEmptyPassword.toByteArray());
    EXPECT_EQ(smtp.smtpServerOptions().userName(), QStringLiteral("mailer"));

    // The CA certificate stays readable for clients, while the private key and its password are
    // emptied.
    const ServerSslOptionsChangedEvent ssl(serverSslOptions());
    EXPECT_EQ(ssl.serverSslOptions().caCertificateInPem(), serverSslOptions().caCertificateInPem());
    EXPECT_TRUE(ssl.serverSslOptions().caCertificatePrivateKey().isEmpty());
    EXPECT_TRUE(ssl.serverSslOptions().privateKeyPassword().isEmpty());

    // This record has no row in the secrets suite, so it is expected to come through a round trip
    // with its text unchanged.
    const UserSelfRegistrationOptionsChangedEvent selfRegistration(userSelfRegistrationOptions());
    const UserSelfRegistrationOptionsChangedEvent read =
        UserSelfRegistrationOptionsChangedEvent::fromArgs(selfRegistration.toArgs());
    EXPECT_TRUE(read.userSelfRegistrationOptions().isEmailVerificationRequired());
    EXPECT_EQ(read.toString(), selfRegistration.toString());
}

// Both lists hold a string where bytes are expected, so both are refused and logged. For the SMTP
// event the line may give only type and length, as in String[4] for "smtp", because the misplaced
// string could be the password. For the push options event the value itself is shown, which helps
// to find the cause.
TEST(OptionsChangedEventTest, RefusedListMasksARecordThatMayHoldSecrets)
{
    LogCapture log;
    ArgList args = Items().string(smtpPassword);
    EXPECT_TRUE(SmtpServerOptionsChangedEvent::fromArgs(args).isNull());
    EXPECT_TRUE(PushNotificationOptionsChangedEvent::fromArgs(Items().string("visible")).isNull());
    const QStringList lines = log.texts(QtCriticalMsg);
    // Stops the test here if the count is off, since the next lines index the list. The first line
    // belongs to the SMTP read and the second to the push read, in the order of the calls.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[0].contains(smtpPassword));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("visible")));
}

// The permission set travels as a single item. A default-constructed event holds a default
// GlobalPermissions, which is why the null rows of the table above print a default set.
TEST(BasicPermissionsChangedEventTest, WrittenAndReadBackGivesAnEqualEvent)
{
    const BasicGlobalPermissionsChangedEvent global(globalPermissions());
    const ArgList args = global.toArgs();
    EXPECT_EQ(args.count(), 1);
    EXPECT_EQ(BasicGlobalPermissionsChangedEvent::fromArgs(args).basicGlobalPermissions(), globalPermissions());
    EXPECT_FALSE(global.isRequest());
    EXPECT_FALSE(global.isResponse());
    EXPECT_EQ(BasicGlobalPermissionsChangedEvent().basicGlobalPermissions(), GlobalPermissions());
}

} // namespace
