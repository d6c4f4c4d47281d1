/*
 * Checks how the server reads and writes its option records for an administrator, with most of the
 * attention on secrets: they are emptied in answers, kept or replaced on writes, and absent from
 * the change events. The tests seed and inspect the stored records directly through the property
 * engine, while the behaviour under test goes over the client's connection. What that client
 * receives is collected as raw bytes, so a search for a marker string covers whole messages and
 * not just the fields a test reads. A TLS write that turns the certificate on must also load with
 * its key before it is stored.
 */
#include "Engine.h"
#include "OpenSslTool.h"
#include "ProcessingAnswer.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "TestCertificatePairs.h"
#include "messages/connection/PingRequest.h"
#include "messages/directory_options/DirectoryServerOptionsRequest.h"
#include "messages/directory_options/DirectoryServerOptionsResponse.h"
#include "messages/directory_options/SetDirectoryServerOptionsRequest.h"
#include "messages/options/PushNotificationOptionsRequest.h"
#include "messages/options/PushNotificationOptionsResponse.h"
#include "messages/options/ServerSslOptionsRequest.h"
#include "messages/options/ServerSslOptionsResponse.h"
#include "messages/options/SetPushNotificationOptionsRequest.h"
#include "messages/options/SetServerSslOptionsRequest.h"
#include "messages/options/SetSmtpServerOptionsRequest.h"
#include "messages/options/SetUserSelfRegistrationOptionsRequest.h"
#include "messages/options/SmtpServerOptionsRequest.h"
#include "messages/options/SmtpServerOptionsResponse.h"
#include "messages/options/UserSelfRegistrationOptionsRequest.h"
#include "messages/options/UserSelfRegistrationOptionsResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace client_server_protocol;

namespace {

// Stored as the secret and then searched for in the received bytes. It has to be a string that no
// other field contains, or the search would report a leak that isn't one.
const QString kCanary = QStringLiteral("canary-5e3f9a");

// Only the password varies, so comparing two serialized records shows a difference in the password
// and confirms that the other fields came through unchanged.
SmtpServerOptions smtpOptions(const QString &password)
{
    return SmtpServerOptions(QStringLiteral("mail.example.org"), 465, QStringLiteral("mailer"), password,
                             QStringLiteral("server@example.org"), QStringLiteral("Server"), true, false);
}

DirectoryServerOptions directoryOptions(const QString &adminPassword)
{
    return DirectoryServerOptions(true, HostPort(QStringLiteral("ldap.example.org"), 636), true,
                                  QStringLiteral("cn=admin"), adminPassword, QStringLiteral("ou=people"),
                                  QStringLiteral("uid"), false, 60000, DirectoryFieldMapping::defaultMapping());
}

QString text(const QByteArray &pem)
{
    return QString::fromUtf8(pem);
}

// The server's answers to an administrator's option requests, over the real processor and engine.
class OptionsRequestHandlersTest : public testing::Test
{
protected:
    // The options reach the server fixture through the constructor because it is built with them;
    // a derived class can't change them later in SetUp.
    explicit OptionsRequestHandlersTest(const TorvexServerFixture::Options &options = {})
        : m_fixture(options)
    {
    }

    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so the bodies can use the
        // administrator's connection without checking it again.
        ASSERT_TRUE(m_fixture.isValid());
        m_admin = m_fixture.connectAs(m_fixture.addUser(QStringLiteral("admin"), true));
        ASSERT_TRUE(m_admin.session);
    }

    // Goes past the request handlers, so a test can store a record that a request would refuse and
    // can see secrets that an answer would hide.
    ServerPropertyEngine &properties() { return *m_fixture.engine().serverPropertyEngine(); }

    // Events that arrive ahead of the answer are recorded through the callback, then the answer
    // itself. If none came, an empty entry is recorded and null is returned.
    std::unique_ptr<NetworkMessage> ask(const NetworkMessage &request)
    {
        std::unique_ptr<NetworkMessage> answer = m_fixture.answerTo(
            *m_admin.peer, request, [this](const NetworkMessage &event) { m_received.append(event.toByteArray(false)); });
        m_received.append(answer ? answer->toByteArray(false) : QByteArray());
        return answer;
    }

    template<class Response>
    std::unique_ptr<Response> askFor(const NetworkMessage &request)
    {
        // The type is compared before the cast below, because static_cast does no check of its
        // own. On a mismatch the failure is recorded and null returned, and callers stop on that
        // with ASSERT_TRUE.
        std::unique_ptr<NetworkMessage> answer = ask(request);
        if (!answer || answer->type() != Response().type()) {
            ADD_FAILURE() << "instead of the response: " << (answer ? answer->toString().toStdString() : "nothing");
            return nullptr;
        }
        // release() hands ownership from the base pointer to the typed one, so the message has a
        // single owner throughout.
        return std::unique_ptr<Response>(static_cast<Response *>(answer.release()));
    }

    // The error text of the answer; "-" when no response of the request came.
    QString errorOf(const NetworkMessage &request)
    {
        const ProcessingAnswer answer = ProcessingAnswer::of(ask(request));
        // A response's type number is its request's number plus one. Another answer, such as a
        // ServerErrorEvent, gives "-", so that it can't be mistaken for the empty text that means
        // success.
        return answer.type == request.type().value() + 1 ? answer.text : QStringLiteral("-");
    }

    // Everything else the administrator has received since: the change events of the writes.
    void collectEvents()
    {
        // The base keeps this id apart from the small ones the tests use. With five entries
        // already recorded, the ping gets 90005.
        const qint32 requestId = 90000 + m_received.size();
        // The ping marks the end of the wait: once its answer arrives, the messages sent before it
        // have been read. This avoids waiting for a fixed time to see whether more events come.
        m_admin.peer->sendFrame(PingRequest(requestId, requestId, 0).toByteArray(false));
        while (const std::unique_ptr<NetworkMessage> message = RequestProcessingFixture::nextMessage(*m_admin.peer)) {
            if (message->type() == NetworkMessageType::PingResponse)
                return;
            m_received.append(message->toByteArray(false));
        }
        ADD_FAILURE() << "no answer to the ping";
    }

    // No secret reached the client, in either text encoding a message may hold.
    void expectNoCanaryReceived()
    {
        // Has to come first, as the change events of a write may still be on their way when its
        // answer has been read.
        collectEvents();
        // The size is in bytes, two for each UTF-16 unit: the 13 characters of the marker make 26
        // bytes. The units are in the byte order of the machine running the test.
        const QByteArray utf16(reinterpret_cast<const char *>(kCanary.utf16()), kCanary.size() * 2);
        for (const QByteArray &bytes : std::as_const(m_received)) {
            EXPECT_FALSE(bytes.contains(kCanary.toUtf8()));
            EXPECT_FALSE(bytes.contains(utf16));
        }
    }

    RequestProcessingFixture m_fixture;
    ProcessingClient m_admin;
    // Grows over the whole test, so one check at the end covers the answers and events of the
    // earlier requests too.
    QList<QByteArray> m_received;
};

// The marker goes into the SMTP password, the directory administrator's password, the TLS private
// key and its password. The expected records are the same ones with just those fields empty, so a
// handler that dropped another field would fail as well.
TEST_F(OptionsRequestHandlersTest, ReadsAnswerTheStoredRecordsWithEverySecretEmptied)
{
    properties().setSmtpServerOptions(smtpOptions(kCanary));
    properties().setDirectoryServerOptions(directoryOptions(kCanary));
    properties().setServerSslOptions(ServerSslOptions(false, QStringLiteral("cert"), kCanary, kCanary));
    properties().setUserSelfRegistrationOptions(UserSelfRegistrationOptions(true, false));
    properties().setPushNotificationOptions(PushNotificationOptions(true));

    const auto smtp = askFor<SmtpServerOptionsResponse>(SmtpServerOptionsRequest(1));
    ASSERT_TRUE(smtp);
    EXPECT_EQ(smtp->smtpServerOptions().toByteArray(), smtpOptions(QString()).toByteArray());
    const auto directory = askFor<DirectoryServerOptionsResponse>(DirectoryServerOptionsRequest(2));
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->directoryServerOptions().toByteArray(), directoryOptions(QString()).toByteArray());
    const auto ssl = askFor<ServerSslOptionsResponse>(ServerSslOptionsRequest(3));
    ASSERT_TRUE(ssl);
    EXPECT_EQ(ssl->serverSslOptions().toByteArray(),
              ServerSslOptions(false, QStringLiteral("cert"), QString(), QString()).toByteArray());
    const auto registration = askFor<UserSelfRegistrationOptionsResponse>(UserSelfRegistrationOptionsRequest(4));
    ASSERT_TRUE(registration);
    EXPECT_TRUE(registration->userSelfRegistrationOptions().isUserSelfRegistrationEnabled());
    EXPECT_FALSE(registration->userSelfRegistrationOptions().isEmailVerificationRequired());
    const auto push = askFor<PushNotificationOptionsResponse>(PushNotificationOptionsRequest(5));
    ASSERT_TRUE(push);
    EXPECT_TRUE(push->pushNotificationOptions().isPushNotificationsEnabled());
    expectNoCanaryReceived();
}

// Nothing is stored first. An answer must still hold a usable record: the TLS one is not null, has
// the certificate turned off and its text empty.
TEST_F(OptionsRequestHandlersTest, ReadsOfRecordsNeverStoredAnswerTheDefaults)
{
    const auto ssl = askFor<ServerSslOptionsResponse>(ServerSslOptionsRequest(1));
    ASSERT_TRUE(ssl);
    EXPECT_FALSE(ssl->serverSslOptions().isNull());
    EXPECT_FALSE(ssl->serverSslOptions().isUseCaCertificateForSsl());
    EXPECT_TRUE(ssl->serverSslOptions().caCertificateInPem().isEmpty());
    const auto smtp = askFor<SmtpServerOptionsResponse>(SmtpServerOptionsRequest(2));
    ASSERT_TRUE(smtp);
    EXPECT_EQ(smtp->smtpServerOptions().toByteArray(), SmtpServerOptions::defaults().toByteArray());
    const auto directory = askFor<DirectoryServerOptionsResponse>(DirectoryServerOptionsRequest(3));
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->directoryServerOptions().toByteArray(), DirectoryServerOptions::defaults().toByteArray());
}

TEST_F(OptionsRequestHandlersTest, PlainRecordsAreStoredAsSent)
{
    // An empty error text means that the matching response came and carried no error; the record
    // is then read from the engine to see that it was really written.
    EXPECT_EQ(errorOf(SetUserSelfRegistrationOptionsRequest(1, UserSelfRegistrationOptions(true, true))), QString());
    EXPECT_EQ(errorOf(SetPushNotificationOptionsRequest(2, PushNotificationOptions(true))), QString());
    EXPECT_EQ(properties().userSelfRegistrationOptions().toByteArray(),
              UserSelfRegistrationOptions(true, true).toByteArray());
    EXPECT_TRUE(properties().pushNotificationOptions().isPushNotificationsEnabled());
}

// A secret a write leaves empty, or whose flag is off, keeps the stored one; none travels back.
struct SecretRow
{
    const char *name;
    const char *sent;
    // Sent as the request's change-password flag. The SMTP request has no such flag, so its test
    // ignores this field.
    bool flag;
    const char *stored;
};

// GoogleTest finds this overload by argument type and prints the row's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const SecretRow &row, std::ostream *os)
{
    *os << row.name;
}

class OptionsSecretTest : public OptionsRequestHandlersTest, public testing::WithParamInterface<SecretRow>
{
protected:
    QString sent() const { return QString::fromLatin1(GetParam().sent); }
    QString stored() const { return QString::fromLatin1(GetParam().stored); }
};

// For the directory and TLS passwords the flag alone decides. Off, "new" is ignored and the stored
// value stays; on, the sent value is stored even when empty, which clears the password. The marker
// is repeated here as a plain literal and must match kCanary, which the tests store beforehand.
const SecretRow kSecretRows[] = {
    {"EmptyFlagOff", "", false, "canary-5e3f9a"},
    {"EmptyFlagOn", "", true, ""},
    {"NewFlagOff", "new", false, "canary-5e3f9a"},
    {"NewFlagOn", "new", true, "new"},
};

// The read-back comes from the engine, because an answer would show the password empty in all four
// rows.
TEST_P(OptionsSecretTest, DirectoryAdministratorPasswordFollowsTheFlag)
{
    properties().setDirectoryServerOptions(directoryOptions(kCanary));
    EXPECT_EQ(errorOf(SetDirectoryServerOptionsRequest(1, directoryOptions(sent()), GetParam().flag)), QString());
    EXPECT_EQ(properties().directoryServerOptions().toByteArray(), directoryOptions(stored()).toByteArray());
    expectNoCanaryReceived();
}

// The private key is sent empty in all rows and is expected to survive whatever the flag says, as
// the flag concerns only the password. The certificate text has no such rule: "old cert" is
// replaced.
TEST_P(OptionsSecretTest, TlsKeyPasswordFollowsTheFlagAndAnEmptyKeyKeepsTheStoredKey)
{
    properties().setServerSslOptions(ServerSslOptions(false, QStringLiteral("old cert"), kCanary, kCanary));
    const ServerSslOptions sentOptions(false, QStringLiteral("cert"), QString(), sent());
    EXPECT_EQ(errorOf(SetServerSslOptionsRequest(1, sentOptions, GetParam().flag)), QString());
    EXPECT_EQ(properties().serverSslOptions().toByteArray(),
              ServerSslOptions(false, QStringLiteral("cert"), kCanary, stored()).toByteArray());
    expectNoCanaryReceived();
}

TEST_P(OptionsSecretTest, SmtpPasswordIsKeptWhenSentEmpty)
{
    properties().setSmtpServerOptions(smtpOptions(kCanary));
    EXPECT_EQ(errorOf(SetSmtpServerOptionsRequest(1, smtpOptions(sent()))), QString());
    // Without a flag, an empty password can only mean keep, so both rows that send an empty one
    // expect the stored marker and the other two expect "new".
    EXPECT_EQ(properties().smtpServerOptions().toByteArray(),
              smtpOptions(sent().isEmpty() ? kCanary : sent()).toByteArray());
    expectNoCanaryReceived();
}

INSTANTIATE_TEST_SUITE_P(Rows, OptionsSecretTest, testing::ValuesIn(kSecretRows), rowName<SecretRow>);

// "k2" is no real key. It is accepted because the certificate is turned off in this write, so
// nothing is loaded.
TEST_F(OptionsRequestHandlersTest, TlsKeySentAgainReplacesTheStoredOne)
{
    properties().setServerSslOptions(ServerSslOptions(false, QString(), kCanary, QString()));
    EXPECT_EQ(errorOf(SetServerSslOptionsRequest(1, ServerSslOptions(false, QString(), QStringLiteral("k2"), QString()),
                                                 false)),
              QString());
    EXPECT_EQ(properties().serverSslOptions().caCertificatePrivateKey(), QStringLiteral("k2"));
}

// An EC pair made by the openssl tool, the key unencrypted; empty PEM when the tool failed.
TestCertificatePairs::Pair ecPair()
{
    // The static local runs the tool once per process, and later calls get the same pair. Calling
    // it twice for one record would otherwise mix a certificate with a different key.
    static const TestCertificatePairs::Pair pair = [] {
        const OpenSslTool::PemPair made = OpenSslTool::selfSignedPair(
            QStringLiteral("ec.example.org"), {.keyType = OpenSslTool::KeyType::EcP256});
        return TestCertificatePairs::Pair{made.certificatePem, made.privateKeyPem, QByteArray()};
    }();
    return pair;
}

// A write that turns the certificate on, and what the server answers and stores.
struct PemRow
{
    const char *name;
    // A function, so the pair is made when the row's test runs. Stored as a value, it would start
    // the openssl tool while the static table is being initialized.
    std::function<ServerSslOptions()> sent;
    bool changePassword;
    // Empty: success, "*": a loader error of any text.
    const char *error;
};

void PrintTo(const PemRow &row, std::ostream *os)
{
    *os << row.name;
}

// Sets the use-certificate flag, which is what makes the server load the pair before storing it.
ServerSslOptions sslOf(const TestCertificatePairs::Pair &pair, const QByteArray &password)
{
    return ServerSslOptions(true, text(pair.certificatePem), text(pair.privateKeyPem), text(password));
}

// The rows with an exact text cover missing parts. With both certificate and key empty, the
// certificate is the one reported. "*" stands for failures whose wording comes from the loader,
// such as a wrong password or a key of another pair.
const PemRow kPemRows[] = {
    {"EncryptedKeyRightPassword",
     [] { return sslOf(TestCertificatePairs::configured(), TestCertificatePairs::configured().privateKeyPassword); },
     true, ""},
    {"EncryptedKeyWrongPassword", [] { return sslOf(TestCertificatePairs::configured(), "wrong"); }, true, "*"},
    {"EncryptedKeyWithTheStoredPassword", [] { return sslOf(TestCertificatePairs::configured(), QByteArray()); },
     false, ""},
    {"AnotherPairsKey",
     [] {
         // Certificate and key are taken from different pairs, so having both parts present is not
         // enough to be accepted.
         return ServerSslOptions(true, text(TestCertificatePairs::other().certificatePem),
                                 text(TestCertificatePairs::preloaded().privateKeyPem), QString());
     },
     true, "*"},
    {"EcPair", [] { return sslOf(ecPair(), QByteArray()); }, true, ""},
    {"GarbageCertificate",
     [] {
         // The PEM markers are in place but the body is no certificate, so a check for the markers
         // alone would let it through.
         return ServerSslOptions(true, QStringLiteral("-----BEGIN CERTIFICATE-----\nnot\n-----END CERTIFICATE-----\n"),
                                 text(TestCertificatePairs::other().privateKeyPem), QString());
     },
     true, "*"},
    {"EmptyCertificate",
     [] { return ServerSslOptions(true, QString(), text(TestCertificatePairs::other().privateKeyPem), QString()); },
     true, "SSL Certificate is empty"},
    {"EmptyCertificateAndKey", [] { return ServerSslOptions(true, QString(), QString(), QString()); }, true,
     "SSL Certificate is empty"},
    {"EmptyKeyAndNoneStored",
     [] { return ServerSslOptions(true, text(TestCertificatePairs::other().certificatePem), QString(), QString()); },
     true, "SSL Private Key is empty"},
};

class ServerSslOptionsWriteTest : public OptionsRequestHandlersTest, public testing::WithParamInterface<PemRow>
{
};

// Both outcomes are checked against the stored record: a success stores what was sent, and a
// refusal leaves the earlier record byte for byte as it was.
TEST_P(ServerSslOptionsWriteTest, StoresOnlyACertificateWhoseKeyLoadsWithIt)
{
    const PemRow &row = GetParam();
    // The stored password belongs to the configured pair's key; no key is stored.
    const ServerSslOptions before(false, QString(), QString(),
                                  text(TestCertificatePairs::configured().privateKeyPassword));
    properties().setServerSslOptions(before);
    const ServerSslOptions sent = row.sent();
    // An empty certificate is fine in a row that expects an error. In a row that expects success
    // it means that the tool produced no pair, and this stops the test with that cause.
    ASSERT_FALSE(sent.caCertificateInPem().isEmpty() && QByteArray(row.error).isEmpty()) << "openssl failed";

    const QString error = errorOf(SetServerSslOptionsRequest(1, sent, row.changePassword));

    // The text must be neither empty, which would be success, nor "-", which would mean that the
    // request's own response never came.
    if (QByteArray(row.error) == "*") {
        EXPECT_NE(error, QString());
        EXPECT_NE(error, QStringLiteral("-"));
    } else {
        EXPECT_EQ(error, QString::fromLatin1(row.error));
    }
    // The sent key is used as it is, because the rows that succeed all send one. With the change
    // flag off the password is the earlier one, as in EncryptedKeyWithTheStoredPassword, where the
    // key opens only with the password already stored.
    const ServerSslOptions expected(
        true, sent.caCertificateInPem(), sent.caCertificatePrivateKey(),
        row.changePassword ? sent.privateKeyPassword() : before.privateKeyPassword());
    EXPECT_EQ(properties().serverSslOptions().toByteArray(),
              (error.isEmpty() ? expected : before).toByteArray());
}

INSTANTIATE_TEST_SUITE_P(Rows, ServerSslOptionsWriteTest, testing::ValuesIn(kPemRows), rowName<PemRow>);

// The key lies in the store and the certificate in the request, and neither is a pair alone. The
// stored result equals the full pair, so the key was both used for loading and kept.
TEST_F(OptionsRequestHandlersTest, AnEmptyKeyLoadsTheStoredKeyWithTheCertificate)
{
    const TestCertificatePairs::Pair &pair = TestCertificatePairs::other();
    properties().setServerSslOptions(ServerSslOptions(false, QString(), text(pair.privateKeyPem), QString()));
    EXPECT_EQ(errorOf(SetServerSslOptionsRequest(
                  1, ServerSslOptions(true, text(pair.certificatePem), QString(), QString()), false)),
              QString());
    EXPECT_EQ(properties().serverSslOptions().toByteArray(), sslOf(pair, QByteArray()).toByteArray());
}

class CloudOptionsRequestHandlersTest : public OptionsRequestHandlersTest
{
protected:
    // Static because it runs while the base class is still to be constructed, when no member of
    // this object may be used yet.
    static TorvexServerFixture::Options cloud()
    {
        TorvexServerFixture::Options options;
        options.cloudModeEnabled = true;
        return options;
    }

    CloudOptionsRequestHandlersTest()
        : OptionsRequestHandlersTest(cloud())
    {
    }
};

// The second write turns the certificate off and sends empty texts, so its refusal can't come from
// a failed load. The unchanged snapshot shows that neither write touched the stored state.
TEST_F(CloudOptionsRequestHandlersTest, ACloudServerRefusesEveryTlsWriteAndStillAnswersTheRead)
{
    const ServerSslOptions before(false, QStringLiteral("cert"), QStringLiteral("key"), QString());
    // Stored through the engine, which the cloud refusal doesn't cover, so the read at the end has
    // a certificate to return.
    properties().setServerSslOptions(before);
    const QString snapshot = m_fixture.snapshot();

    EXPECT_EQ(errorOf(SetServerSslOptionsRequest(
                  1, sslOf(TestCertificatePairs::other(), QByteArray()), true)),
              QStringLiteral("Setting SSL options on a cloud server doesn't make sense"));
    EXPECT_EQ(errorOf(SetServerSslOptionsRequest(2, ServerSslOptions(false, QString(), QString(), QString()), true)),
              QStringLiteral("Setting SSL options on a cloud server doesn't make sense"));
    EXPECT_EQ(m_fixture.snapshot(), snapshot);
    const auto ssl = askFor<ServerSslOptionsResponse>(ServerSslOptionsRequest(3));
    ASSERT_TRUE(ssl);
    EXPECT_EQ(ssl->serverSslOptions().caCertificateInPem(), QStringLiteral("cert"));
}

} // namespace
