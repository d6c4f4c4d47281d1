/*
 * Logs clients in through the request processor while the server is set to check names against an
 * LDAP directory, and compares the answered status, the stored user and the session with what the
 * directory did. A login travels as a request frame from the client peer to the directory named by
 * useDirectory, and comes back as a LoginResponse that statusOf reduces to a number. Ordinary
 * verdicts come from a real slapd shared by a suite, while scripted fake directories and a silent
 * TCP server supply the failures, stalls and overload. Options have to be set before a login is
 * sent, since changing them during one ends it. Deadlines and back-offs are reached by moving the
 * fixture's clock instead of waiting.
 */
#include "WaitUntil.h"
#include "impl/handlers/LoginViaDirectoryServerRoutine.h"

#include "Engine.h"
#include "FakeDirectory.h"
#include "LogCapture.h"
#include "RequestHandler.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "SlapdServer.h"
#include "SqliteCli.h"
#include "TcpConnection.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "messages/connection/LoginRequest.h"
#include "messages/login/LoginResponse.h"
#include "sessions/LoginThrottle.h"
#include "settings/DirectoryFieldMapping.h"
#include "settings/DirectoryServerOptions.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Response;
using network_message_processor_impl::LoginViaDirectoryServerRoutine;

namespace {

// LDIF entries, parted by blank lines. Two entries with different names hold the uids "alice" and
// "Alice"; LDAP compares uid without regard to case, so a search for either spelling finds both.
// They share a password, so the duplicate verdict cannot be mistaken for a password failure.
const char kPeople[] = R"(dn: uid=carol,ou=people,dc=example,dc=test
objectClass: inetOrgPerson
uid: carol
cn: Carol
sn: Cole
userPassword: carol-pw

dn: cn=Alice One,ou=people,dc=example,dc=test
objectClass: inetOrgPerson
uid: alice
cn: Alice One
sn: One
userPassword: alice-pw

dn: cn=Alice Two,ou=people,dc=example,dc=test
objectClass: inetOrgPerson
uid: Alice
cn: Alice Two
sn: Two
userPassword: alice-pw

dn: cn=Dan Smith,ou=people,dc=example,dc=test
objectClass: inetOrgPerson
uid: dan smith
cn: Dan Smith
sn: Smith
userPassword: dan-pw

dn: uid=erin,ou=people,dc=example,dc=test
objectClass: inetOrgPerson
uid: erin
cn: Erin
sn: Eve
userPassword: erin-pw

)";

// Differs from erin's directory password, so a login shows which of the two stores checked it.
const QString kLocalPassword = QStringLiteral("local password 1");

// Directory logins over the real processor, against a directory at the port.
class DirectoryLoginTest : public testing::Test
{
protected:
    // The cost parameters are static and so shared by the whole process, which is why the
    // destructor has to put the defaults back for later tests.
    DirectoryLoginTest() { PasswordVerifier::setCostParameters({8, 1, 1}); }
    ~DirectoryLoginTest() override
    {
        // The pool is emptied before the parameters change, so that no verification queued by this
        // test runs across the change.
        PasswordVerifierThreadPool::instance()->waitForDone();
        PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
    }

    // Points the server at a directory on the loopback address, searched by uid below the people
    // entry. Passing another administrator password gives either a misconfigured server or, with
    // the port unchanged, options that differ from the current ones in that value alone.
    void useDirectory(quint16 port, const QString &adminPassword = QString::fromLatin1(SlapdServer::RootPassword))
    {
        m_fixture.engine().serverPropertyEngine()->setDirectoryServerOptions(DirectoryServerOptions(
            true, HostPort(QStringLiteral("127.0.0.1"), port), false, QString::fromLatin1(SlapdServer::RootDn),
            adminPassword, QString::fromLatin1(SlapdServer::PeopleDn), QStringLiteral("uid"), false, 0,
            DirectoryFieldMapping::defaultMapping()));
    }

    // The id is raised before use, so the first request carries 1 and m_requestId afterwards holds
    // the id of the latest request, which a test can compare with the response.
    void sendLogin(TlsFrameClient &peer, const QString &userName, const QString &password)
    {
        peer.sendFrame(
            LoginRequest(++m_requestId, userName, password, ClientType::Windows, QString(), true).toByteArray(false));
    }

    // Gives -1 when no message came or when it is of another type, so a missing answer shows up as
    // a failed comparison. The type check is also what makes the downcast valid.
    static int statusOf(const std::unique_ptr<NetworkMessage> &message)
    {
        if (!message || message->type() != NetworkMessageType::LoginResponse)
            return -1;
        return static_cast<const LoginResponse &>(*message).status().value();
    }

    // Reads exactly one message after sending. If something other than the login's answer is
    // queued first, the result is -1, so the peer must have nothing pending.
    int login(TlsFrameClient &peer, const QString &userName, const QString &password)
    {
        sendLogin(peer, userName, password);
        return statusOf(RequestProcessingFixture::nextMessage(peer));
    }

    // The search has to be the second request the directory reads. Waiting for two requests before
    // looking at index 1 means the caller goes on only when the login has really reached its
    // search.
    static bool waitForSearch(FakeDirectory &directory)
    {
        return waitUntil([&directory] { return directory.requests().size() >= 2; }, 10000)
               && directory.requests().value(1).startsWith(QStringLiteral("searchRequest"));
    }

    RequestProcessingFixture m_fixture;
    qint32 m_requestId = 0;
};

// Shares one slapd among the tests of a suite, as starting it for each would be slow. GoogleTest
// runs the suite set-up once per suite, so the parameterised subclass gets a server of its own,
// started after these statics are set again.
class SlapdLoginTest : public DirectoryLoginTest
{
protected:
    static void SetUpTestSuite()
    {
        // The pointer is stored before the start is tried, so the tear-down frees the object even
        // when starting fails.
        s_slapd = new SlapdServer(QByteArray(kPeople));
        s_started = s_slapd->start(&s_startError);
    }
    static void TearDownTestSuite()
    {
        delete s_slapd;
        s_slapd = nullptr;
    }
    // A fatal failure here keeps GoogleTest from running the test body, so a slapd that did not
    // start is reported with its own error instead of as a string of wrong statuses.
    void SetUp() override { ASSERT_TRUE(s_started) << s_startError.toStdString(); }

    inline static SlapdServer *s_slapd = nullptr;
    inline static bool s_started = false;
    inline static QString s_startError;
};

struct SlapdLoginCase
{
    const char *name;
    const char *userName;
    const char *password;
    // False configures the server with a wrong administrator password while the user's own
    // password stays right.
    bool isAdminPasswordRight;
    LoginResponseStatus::Value expectedStatus;
};

// Each refusal is isolated by keeping the rest valid. The wrong password for carol is one that
// works for the alices, "zed" comes with carol's password, and "dan smith" exists with exactly
// that password, so only the space in the name can be refused. The empty password matters because
// LDAP allows a simple bind with a name and no password to succeed without proving anything; the
// login must still be answered as invalid credentials.
const SlapdLoginCase kSlapdLoginCases[] = {
    {"FirstLoginCreatesTheUser", "carol", "carol-pw", true, LoginResponseStatus::Success},
    {"CapitalsLogInUnderTheLowerCaseName", "Carol", "carol-pw", true, LoginResponseStatus::Success},
    {"WrongPassword", "carol", "alice-pw", true, LoginResponseStatus::DirectoryServerInvalidCredentialsError},
    {"EmptyPassword", "carol", "", true, LoginResponseStatus::DirectoryServerInvalidCredentialsError},
    {"UnknownName", "zed", "carol-pw", true, LoginResponseStatus::NoSuchUserError},
    {"DuplicatesInCapitals", "Alice", "alice-pw", true, LoginResponseStatus::DirectoryServerDuplicateUsersError},
    {"DuplicatesInLowerCase", "alice", "alice-pw", true, LoginResponseStatus::DirectoryServerDuplicateUsersError},
    {"WrongAdministratorPassword", "carol", "carol-pw", false,
     LoginResponseStatus::DirectoryServerMisconfigurationError},
    {"NameWithASpace", "dan smith", "dan-pw", true, LoginResponseStatus::DirectoryServerUnsupportedUserNameError},
};

// Joins the shared slapd with the rows of the table.
class SlapdLoginCaseTest : public SlapdLoginTest, public testing::WithParamInterface<SlapdLoginCase>
{
};

} // namespace

TEST_P(SlapdLoginCaseTest, AnswersTheDirectorysVerdict)
{
    const SlapdLoginCase &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    useDirectory(s_slapd->port(), row.isAdminPasswordRight ? QString::fromLatin1(SlapdServer::RootPassword)
                                                           : QStringLiteral("not the root password"));
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);
    // Taken after connecting, so that the comparison for refused logins covers the login alone.
    const QString before = m_fixture.snapshot();
    const QString password = QString::fromLatin1(row.password);
    // Has to exist before the request is sent, or lines logged while handling it would escape the
    // password check at the end.
    LogCapture log;

    sendLogin(*client.peer, QString::fromUtf8(row.userName), password);
    const std::unique_ptr<NetworkMessage> answer = RequestProcessingFixture::nextMessage(*client.peer);

    // Must be fatal: statusOf gives -1 for a null or foreign message, so getting past this line
    // proves that the cast below is valid.
    ASSERT_EQ(statusOf(answer), row.expectedStatus);
    const auto &response = static_cast<const LoginResponse &>(*answer);
    EXPECT_EQ(response.requestId(), m_requestId);
    // Looks the name up in lower case, because "Carol" is expected to be stored as "carol".
    const User stored =
        m_fixture.engine().userEngine()->findUserByUserName(QString::fromUtf8(row.userName).toLower());
    if (row.expectedStatus == LoginResponseStatus::Success) {
        ASSERT_FALSE(stored.isNull());
        EXPECT_TRUE(stored.properties().m_isUserFromDirectoryServer);
        // What is stored must be a verifier made from the password and not the password itself.
        EXPECT_TRUE(PasswordVerifier::isVerifier(stored.passwordHash()));
        EXPECT_EQ(response.userId(), stored.userId());
        EXPECT_EQ(client.connection->userSessionId(), response.userSessionId());
    } else {
        // A refused login leaves no trace: no user, no session, and a snapshot equal to the one
        // taken before.
        EXPECT_TRUE(stored.isNull());
        EXPECT_EQ(response.userId(), -1);
        EXPECT_TRUE(client.connection->userSessionId().isEmpty());
        EXPECT_EQ(m_fixture.snapshot(), before);
    }
    // No captured line may contain the password. The empty password is exempt, since every string
    // contains the empty string.
    for (const QString &line : log.texts())
        EXPECT_TRUE(password.isEmpty() || !line.contains(password)) << line.toStdString();
}

// GoogleTest takes only unique names made of letters, digits and underscores for parameterised
// tests, which limits what a row may be called.
INSTANTIATE_TEST_SUITE_P(Cases, SlapdLoginCaseTest, testing::ValuesIn(kSlapdLoginCases), rowName<SlapdLoginCase>);

// The name erin exists both in the directory and as a local user. Her directory password is
// refused with the status for local passwords, not the directory's, which shows that the local
// record decides.
TEST_F(SlapdLoginTest, ALocalNamesakeLogsInLocally)
{
    ASSERT_TRUE(m_fixture.isValid());
    useDirectory(s_slapd->port());
    UserEngine *const users = m_fixture.engine().userEngine();
    const qint64 erinId = users->nextUserId();
    users->createUser(User(erinId, QStringLiteral("erin"), PasswordVerifier::fromPassword(kLocalPassword),
                           UserStatus::Active, false, UserProperties(), 0, 0));
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);

    EXPECT_EQ(login(*client.peer, QStringLiteral("erin"), QStringLiteral("erin-pw")),
              LoginResponseStatus::InvalidPasswordError);
    // The same connection is used again, so a refused attempt must leave it able to log in.
    EXPECT_EQ(login(*client.peer, QStringLiteral("erin"), kLocalPassword), LoginResponseStatus::Success);
}

TEST_F(SlapdLoginTest, ALaterLoginKeepsTheStoredVerifier)
{
    ASSERT_TRUE(m_fixture.isValid());
    useDirectory(s_slapd->port());
    // Two connections are opened because the first is already logged in when the second login is
    // made.
    ProcessingClient first = m_fixture.connect();
    ProcessingClient second = m_fixture.connect();
    ASSERT_TRUE(first.peer && second.peer);
    ASSERT_EQ(login(*first.peer, QStringLiteral("carol"), QStringLiteral("carol-pw")), LoginResponseStatus::Success);
    // A copy taken between the two logins, as the baseline that the second login must leave
    // unchanged.
    const User created = m_fixture.engine().userEngine()->findUserByUserName(QStringLiteral("carol"));

    ASSERT_EQ(login(*second.peer, QStringLiteral("carol"), QStringLiteral("carol-pw")), LoginResponseStatus::Success);

    const User again = m_fixture.engine().userEngine()->findUserByUserName(QStringLiteral("carol"));
    EXPECT_EQ(again.userId(), created.userId());
    EXPECT_EQ(again.passwordHash(), created.passwordHash());
}

// Lets the directory accept the password and then makes the database refuse the new user. The
// client must still get an answer, no session may remain, and the login routine must come to its
// end instead of staying counted as in flight.
TEST_F(SlapdLoginTest, AUserRecordTheStorageRefusesEndsTheLoginWithItsRoutines)
{
    ASSERT_TRUE(m_fixture.isValid());
    useDirectory(s_slapd->port());
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);
    const QString before = m_fixture.snapshot();
    const SqliteCli cli(m_fixture.serverFixture().databaseFilePath());
    // The trigger aborts any insert into the USER table, which makes storing the user fail at a
    // chosen point without touching the server's code.
    cli.run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON USER BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    LogCapture log;

    // The directory accepted the password; storing the user it brings up to date fails.
    EXPECT_EQ(login(*client.peer, QStringLiteral("carol"), QStringLiteral("carol-pw")),
              LoginResponseStatus::UnknownError);
    // The count is polled because the answer may reach the client before the routine is gone.
    EXPECT_TRUE(waitUntil([] { return LoginViaDirectoryServerRoutine::inFlightCount() == 0; }, 30000));
    const QString failure = QStringLiteral("Handling LoginRequest failed: StorageException");
    // Exactly one critical line may name the failure, so a report given twice fails as well.
    EXPECT_EQ(log.texts(QtCriticalMsg).filter(failure).size(), 1) << log.texts().join('\n').toStdString();
    EXPECT_TRUE(client.connection->userSessionId().isEmpty());
    EXPECT_EQ(m_fixture.snapshot(), before);
    cli.run(QStringLiteral("DROP TRIGGER refuse"));

    // With the trigger gone the same connection logs in, which shows that the failed attempt left
    // nothing behind that blocks a retry.
    EXPECT_EQ(login(*client.peer, QStringLiteral("carol"), QStringLiteral("carol-pw")), LoginResponseStatus::Success);
}

// Starts a slapd of its own because it is killed here; the shared one must stay up for the other
// tests.
TEST_F(DirectoryLoginTest, AStoppedSlapdIsUnavailable)
{
    ASSERT_TRUE(m_fixture.isValid());
    SlapdServer slapd{QByteArray(kPeople)};
    QString error;
    ASSERT_TRUE(slapd.start(&error)) << error.toStdString();
    // The port is read while the server still runs, and the kill comes before the login, so the
    // configured port no longer has a server behind it.
    useDirectory(slapd.port());
    slapd.kill();
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);

    EXPECT_EQ(login(*client.peer, QStringLiteral("carol"), QStringLiteral("carol-pw")),
              LoginResponseStatus::DirectoryServerUnavailableError);
}

namespace {

struct FakeDirectoryCase
{
    const char *name;
    // Null: nothing listens on the port.
    const char *mode;
    // The status the login must give for what the directory does in this mode.
    LoginResponseStatus::Value expectedStatus;
};

// Keeps failures of different kinds apart: an unreachable directory, a search that ends with an
// error code, and a search that finds more than one entry each have their own status.
const FakeDirectoryCase kFakeDirectoryCases[] = {
    {"ConnectionRefused", nullptr, LoginResponseStatus::DirectoryServerUnavailableError},
    {"SearchEndsWithCode32", "code32", LoginResponseStatus::DirectoryServerUserSearchError},
    {"SearchFindsTwo", "segment", LoginResponseStatus::DirectoryServerDuplicateUsersError},
};

// Derives from the base without slapd, so these rows need no directory server installed.
class FakeDirectoryLoginTest : public DirectoryLoginTest, public testing::WithParamInterface<FakeDirectoryCase>
{
};

// Listening without naming a port lets the system pick a free one. The server closes when the
// function returns, so the number handed back is one on which it no longer listens.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

TEST_P(FakeDirectoryLoginTest, AnswersWhatTheDirectoryDid)
{
    const FakeDirectoryCase &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    // Declared in the test's scope so that the fake directory lives until the login has been
    // answered; it stays null for the refused connection.
    std::unique_ptr<FakeDirectory> directory;
    if (row.mode) {
        directory = std::make_unique<FakeDirectory>(QString::fromLatin1(row.mode));
        ASSERT_TRUE(directory->isRunning());
    }
    useDirectory(directory ? directory->port() : closedPort());
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);

    EXPECT_EQ(login(*client.peer, QStringLiteral("carol"), QStringLiteral("carol-pw")), row.expectedStatus);
    EXPECT_TRUE(client.connection->userSessionId().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FakeDirectoryLoginTest, testing::ValuesIn(kFakeDirectoryCases),
                         rowName<FakeDirectoryCase>);

// Shows that new options cut off a login already under way. The clock is not moved, so the answer
// cannot come from the deadline.
TEST_F(DirectoryLoginTest, ChangedOptionsEndAStalledLogin)
{
    ASSERT_TRUE(m_fixture.isValid());
    FakeDirectory directory(QStringLiteral("stall"));
    ASSERT_TRUE(directory.isRunning());
    useDirectory(directory.port());
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);
    sendLogin(*client.peer, QStringLiteral("carol"), QStringLiteral("carol-pw"));
    // The search has been read: the login waits for its answer.
    ASSERT_TRUE(waitForSearch(directory));

    // Only the administrator password differs from the options in use; the directory and its port
    // are the same.
    useDirectory(directory.port(), QStringLiteral("another password"));

    EXPECT_EQ(statusOf(RequestProcessingFixture::nextMessage(*client.peer)),
              LoginResponseStatus::DirectoryServerUnavailableError);
}

TEST_F(DirectoryLoginTest, TheDeadlineEndsAStalledLogin)
{
    ASSERT_TRUE(m_fixture.isValid());
    FakeDirectory directory(QStringLiteral("stall"));
    ASSERT_TRUE(directory.isRunning());
    useDirectory(directory.port());
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);
    // Read before the request is sent, so the deadline is measured from the moment the login
    // begins.
    const qint64 start = m_fixture.clock().offset();
    sendLogin(*client.peer, QStringLiteral("carol"), QStringLiteral("carol-pw"));
    ASSERT_TRUE(waitForSearch(directory));
    // Starts capturing once the search is pending, so warnings from connecting or logging in are
    // not counted.
    LogCapture log;

    // The timers of the test clock fire within tickAt, to within the timers' tick of 50 ms.
    m_fixture.clock().tickAt(start + LoginViaDirectoryServerRoutine::DeadlineMillis - 100);
    // At 100 ms before the deadline, two timer ticks short of it, nothing may have been logged
    // yet. The next step goes 1 ms past it and must give exactly one warning, naming the user and
    // the stage it was waiting in.
    EXPECT_EQ(log.count(QtWarningMsg), 0) << log.texts(QtWarningMsg).join(QLatin1Char('|')).toStdString();
    m_fixture.clock().tickAt(start + LoginViaDirectoryServerRoutine::DeadlineMillis + 1);

    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList{QStringLiteral("Directory login of \"carol\" timed out waiting for the user search.")});
    std::unique_ptr<NetworkMessage> answer = RequestProcessingFixture::nextMessage(*client.peer);
    // Moving the clock this far may bring other messages to the client first, so they are skipped.
    // A null message ends the loop and becomes -1 in statusOf.
    while (answer && answer->type() != NetworkMessageType::LoginResponse)
        answer = RequestProcessingFixture::nextMessage(*client.peer);
    EXPECT_EQ(statusOf(answer), LoginResponseStatus::DirectoryServerUnavailableError);
    EXPECT_TRUE(client.connection->userSessionId().isEmpty());
}

// Failures are counted against the address: each attempt uses a new name, yet together they hold
// back a correct login for another user.
TEST_F(SlapdLoginTest, UnknownNamesHoldTheAddressBack)
{
    ASSERT_TRUE(m_fixture.isValid());
    useDirectory(s_slapd->port());
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);
    // The bound is inclusive, so there is one failure more than the free ones: if FreeFailures
    // were 3, nobody0 to nobody3 would be tried. Each still gets its ordinary answer, and the
    // back-off shows only on the next login.
    for (int i = 0; i <= LoginThrottle::FreeFailures; ++i)
        ASSERT_EQ(login(*client.peer, QStringLiteral("nobody%1").arg(i), QStringLiteral("pw")),
                  LoginResponseStatus::NoSuchUserError);

    // Name and password are right, so this refusal comes from the throttle. It looks like a wrong
    // password to the client, and the same login succeeds once the first back-off has passed.
    EXPECT_EQ(login(*client.peer, QStringLiteral("carol"), QStringLiteral("carol-pw")),
              LoginResponseStatus::DirectoryServerInvalidCredentialsError);
    m_fixture.clock().advance(LoginThrottle::FirstBackOffMillis);
    EXPECT_EQ(login(*client.peer, QStringLiteral("carol"), QStringLiteral("carol-pw")), LoginResponseStatus::Success);
}

namespace {

// Counts the entries of Linux's /proc/self/fd. The System filter is needed because links to
// sockets and pipes are not regular files. Reading the directory takes a descriptor too, but it is
// in both counts and drops out of their difference.
int openDescriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

// Starts 1000 logins at once against a server that accepts and stays silent. Handlers are made
// directly on the processor, so no client connections add to the descriptor count.
TEST_F(DirectoryLoginTest, LoginsPastTheCapOpenNoConnectionAndAreUnavailable)
{
    ASSERT_TRUE(m_fixture.isValid());
    // Takes the connections and never answers them.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    useDirectory(silent.serverPort());
    QList<QTcpSocket *> accepted;
    // Takes the pending connections in a loop, because one signal may stand for several. The
    // sockets are children of the server and go with it.
    QObject::connect(&silent, &QTcpServer::newConnection, [&silent, &accepted] {
        while (silent.hasPendingConnections())
            accepted << silent.nextPendingConnection();
    });
    const int descriptorsBefore = openDescriptorCount();
    const qint64 start = m_fixture.clock().offset();
    QList<int> statuses;
    for (int i = 0; i < 1000; ++i) {
        const LoginRequest request(++m_requestId, QStringLiteral("stranger%1").arg(i), QStringLiteral("pw"),
                                   ClientType::Web, QString(), false);
        RequestHandler *const handler = m_fixture.processor().createPreLoginRequestHandler(request);
        ASSERT_NE(handler, nullptr);
        // The receiver owns the response and deletes it after reading the status.
        QObject::connect(handler, &RequestHandler::responseCreated, [&statuses](Response *response) {
            statuses << static_cast<const LoginResponse *>(response)->status().value();
            delete response;
        });
        handler->start();
    }
    // Those past the cap are answered on their first turn; the others wait on their connections.
    ASSERT_TRUE(waitUntil(
        [&] {
            // Both counts must fit before the clock has moved: with a cap of 100, 900 logins would
            // be answered and 100 connections open. The refused ones therefore opened none and did
            // not wait for the deadline.
            return statuses.size() == 1000 - LoginViaDirectoryServerRoutine::MaxInFlight
                   && accepted.size() == LoginViaDirectoryServerRoutine::MaxInFlight;
        },
        10000));
    EXPECT_EQ(LoginViaDirectoryServerRoutine::inFlightCount(), LoginViaDirectoryServerRoutine::MaxInFlight);
    // Measured while the logins in flight still hold their connections, before the clock ends
    // them. The bound below allows two descriptors for each of these and 8 for anything else
    // opened meanwhile.
    const int peakDescriptors = openDescriptorCount();

    m_fixture.clock().tickAt(start + LoginViaDirectoryServerRoutine::DeadlineMillis + 1);
    ASSERT_TRUE(waitUntil([&statuses] { return statuses.size() == 1000; }, 10000));
    // Logins past the cap and those that ran into the deadline get the same status.
    EXPECT_EQ(statuses.count(LoginResponseStatus::DirectoryServerUnavailableError), 1000);
    // Each login in flight holds one connection, seen from both ends here.
    EXPECT_LE(peakDescriptors - descriptorsBefore, 2 * LoginViaDirectoryServerRoutine::MaxInFlight + 8);
    // Every place under the cap must be given back, or later logins would be refused for routines
    // that have ended.
    EXPECT_TRUE(waitUntil([] { return LoginViaDirectoryServerRoutine::inFlightCount() == 0; }, 10000));
}
