/*
 * Runs logins over real connections and checks the status, the session, the binding and the log of
 * each. A password check runs on a shared thread pool, and the answer follows once it has
 * finished. Several tests occupy every thread of that pool, which stops a login between request
 * and answer, and then change the user, close the connection or send more logins before they
 * release it. Others cover the reuse of mobile sessions and the back-off after failures, which
 * follows the fixture's clock and needs no real waiting.
 */
#include "impl/handlers/LoginRequestHandler.h"

#include "Engine.h"
#include "LogCapture.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "messages/connection/LoginRequest.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"
#include "messages/login/LoginResponse.h"
#include "server/TorvexServer.h"
#include "sessions/LoginThrottle.h"
#include "sessions/UserSession.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::UdpCryptKeyChangedEvent;

namespace {

const QString kPassword = QStringLiteral("Correct horse 7");

// Login over the real processor and engine, with verifiers cheap enough to make many of them.
class LoginTest : public testing::Test
{
protected:
    // The cost parameters are static and so shared by the whole process, which is why the
    // destructor puts the defaults back.
    LoginTest() { PasswordVerifier::setCostParameters({8, 1, 1}); }
    ~LoginTest() override
    {
        // The held threads must be released first, or waitForDone() would block for ever in a test
        // that ended early. The wait has to end before the members go, since the holding jobs use
        // m_poolHold, and before the cost parameters change under a running check.
        releasePasswordPool();
        PasswordVerifierThreadPool::instance()->waitForDone();
        PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
    }

    qint64 addUser(const QString &userName, UserStatus status = UserStatus::Active)
    {
        UserEngine *const users = m_fixture.engine().userEngine();
        const qint64 userId = users->nextUserId();
        users->createUser(User(userId, userName, PasswordVerifier::fromPassword(kPassword), status, false,
                               UserProperties(), 0, 0));
        return userId;
    }

    void sendLogin(TlsFrameClient &peer, const QString &userName, const QString &password,
                   ClientType clientType = ClientType::Windows, const QString &token = QString())
    {
        // The id is raised before it is sent: the first login carries 1, and m_requestId
        // afterwards equals the id of the latest login.
        peer.sendFrame(LoginRequest(++m_requestId, userName, password, clientType, token, true).toByteArray(false));
    }

    // Reads exactly one message. If it is missing or of another type the result is null, and the
    // message is consumed all the same, so callers must have no other message pending before the
    // answer.
    static std::unique_ptr<LoginResponse> nextLoginResponse(TlsFrameClient &peer)
    {
        std::unique_ptr<NetworkMessage> message = RequestProcessingFixture::nextMessage(peer);
        if (!message || message->type() != NetworkMessageType::LoginResponse)
            return nullptr;
        // release() gives up ownership before the new pointer takes it, so the message has one
        // owner throughout. The type check above makes the cast valid.
        return std::unique_ptr<LoginResponse>(static_cast<LoginResponse *>(message.release()));
    }

    std::unique_ptr<LoginResponse> login(TlsFrameClient &peer, const QString &userName, const QString &password,
                                         ClientType clientType = ClientType::Windows,
                                         const QString &token = QString())
    {
        sendLogin(peer, userName, password, clientType, token);
        return nextLoginResponse(peer);
    }

    int sessionCount(qint64 userId) { return m_fixture.userSessionPool().userSessionsByUserId(userId).size(); }

    // Every thread of the password pool waits for release, so that logins stop before their answer.
    void holdPasswordPool()
    {
        QThreadPool *const pool = PasswordVerifierThreadPool::instance();
        // The number of threads is kept so that the release matches it: with 4 threads, 4 jobs
        // block and 4 permits free them. A login's check started after this stays in the queue.
        m_poolThreads = pool->maxThreadCount();
        for (int i = 0; i < m_poolThreads; ++i)
            pool->start([this] { m_poolHold.acquire(); });
    }
    // Alice's login with the right password, stopped before its answer; whether it has reached the pool.
    bool sendLoginThatWaitsForThePool(TlsFrameClient &peer)
    {
        holdPasswordPool();
        sendLogin(peer, QStringLiteral("alice"), kPassword);
        // The ping's answer comes once the login waits for the pool.
        return m_fixture.receivesNothingElse(peer);
    }
    void releasePasswordPool()
    {
        // Setting the count to zero makes a second call harmless: the destructor then releases 0
        // permits after a test that has already let the pool go.
        m_poolHold.release(m_poolThreads);
        m_poolThreads = 0;
    }
    // Closes the client's end, waits until the server has let the connection go, then lets the pool finish.
    bool closeThenFinishThePool(ProcessingClient &client)
    {
        // The spy must exist before the peer is closed, or the signal could be missed. After this
        // the connection is destroyed and client.connection must not be used.
        QSignalSpy gone(client.connection, &QObject::destroyed);
        client.peer.reset();
        const bool isGone = gone.wait();
        // Released whether or not the connection went in time, so a failed wait does not leave the
        // pool blocked. The events are processed last, so that results posted by the finished jobs
        // reach this thread before the caller looks at sessions and logs.
        releasePasswordPool();
        PasswordVerifierThreadPool::instance()->waitForDone();
        QCoreApplication::processEvents();
        return isGone;
    }

    RequestProcessingFixture m_fixture;
    qint32 m_requestId = 0;
    QSemaphore m_poolHold;
    int m_poolThreads = 0;
};

// What is sent in the password field. The names describe the text relative to kPassword;
// candidateText() turns them into the actual string.
enum class Candidate { Right, Wrong, Digest, DigestInUpperCase, StoredVerifier, Empty };

struct LocalLoginCase
{
    const char *name;
    bool userExists;
    UserStatus::Value status;
    Candidate candidate;
    LoginResponseStatus::Value expectedStatus;
};

// The digest of the password is accepted in its place, but only in the letter case digestOf()
// gives; the stored verifier text is not accepted. A suspended user gets the same status for a
// right and a wrong password.
const LocalLoginCase kLocalLoginCases[] = {
    {"NoSuchUser", false, UserStatus::Active, Candidate::Right, LoginResponseStatus::NoSuchUserError},
    {"RightPassword", true, UserStatus::Active, Candidate::Right, LoginResponseStatus::Success},
    {"WrongPassword", true, UserStatus::Active, Candidate::Wrong, LoginResponseStatus::InvalidPasswordError},
    {"DigestOfThePassword", true, UserStatus::Active, Candidate::Digest, LoginResponseStatus::Success},
    {"DigestInUpperCase", true, UserStatus::Active, Candidate::DigestInUpperCase,
     LoginResponseStatus::InvalidPasswordError},
    {"StoredVerifierText", true, UserStatus::Active, Candidate::StoredVerifier,
     LoginResponseStatus::InvalidPasswordError},
    {"EmptyPassword", true, UserStatus::Active, Candidate::Empty, LoginResponseStatus::InvalidPasswordError},
    {"SuspendedWithRightPassword", true, UserStatus::Suspended, Candidate::Right,
     LoginResponseStatus::AccountIsNotActiveError},
    {"SuspendedWithWrongPassword", true, UserStatus::Suspended, Candidate::Wrong,
     LoginResponseStatus::AccountIsNotActiveError},
};

// LoginTest already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class LocalLoginTest : public LoginTest, public testing::WithParamInterface<LocalLoginCase>
{
};

// Only StoredVerifier reads the user, so the NoSuchUser row can pass whatever the lookup returned
// for the id 0.
QString candidateText(Candidate candidate, const User &user)
{
    switch (candidate) {
    case Candidate::Right:
        return kPassword;
    case Candidate::Wrong:
        // Differs from kPassword in the case of the first letter alone, so a comparison that
        // ignored case would let this row pass as right.
        return QStringLiteral("correct horse 7");
    case Candidate::Digest:
        return PasswordVerifier::digestOf(kPassword);
    case Candidate::DigestInUpperCase:
        return PasswordVerifier::digestOf(kPassword).toUpper();
    case Candidate::StoredVerifier:
        return user.passwordHash();
    case Candidate::Empty:
        return QString();
    }
    return QString();
}

} // namespace

TEST_P(LocalLoginTest, AnswersTheStatusAndBindsOnlyOnSuccess)
{
    const LocalLoginCase &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 userId = row.userExists ? addUser(QStringLiteral("alice"), row.status) : 0;
    const User user = m_fixture.engine().userEngine()->findUserByUserId(userId);
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);
    // Taken after the user and the connection exist, so that any difference later comes from the
    // login itself.
    const QString before = m_fixture.snapshot();
    LogCapture log;

    const std::unique_ptr<LoginResponse> answer =
        login(*client.peer, QStringLiteral("alice"), candidateText(row.candidate, user));

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status().value(), row.expectedStatus);
    EXPECT_EQ(answer->requestId(), m_requestId);
    EXPECT_EQ(answer->isCloudModeEnabled(), m_fixture.server().config().m_isCloudModeEnabled);
    const bool isSuccess = row.expectedStatus == LoginResponseStatus::Success;
    EXPECT_EQ(sessionCount(userId), isSuccess ? 1 : 0);
    if (isSuccess) {
        UserSession *const session = m_fixture.userSessionPool().userSessionsByUserId(userId).value(0);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(answer->userId(), userId);
        EXPECT_EQ(answer->userSessionId(), session->userSessionId());
        EXPECT_EQ(client.connection->userSessionId(), session->userSessionId());
    } else {
        // A failed login must name no user: the id is -1 even in rows where the user exists. It
        // must also leave the connection unbound and the snapshot as it was.
        EXPECT_EQ(answer->userId(), -1);
        EXPECT_TRUE(answer->userSessionId().isEmpty());
        EXPECT_TRUE(client.connection->userSessionId().isEmpty());
        EXPECT_EQ(m_fixture.snapshot(), before);
    }
    const QString password = candidateText(row.candidate, user);
    // No log line may contain the text that was sent. The empty candidate is left out because
    // every string contains the empty string, which would fail the check on any line.
    for (const QString &line : log.texts())
        EXPECT_TRUE(password.isEmpty() || !line.contains(password)) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalLoginTest, testing::ValuesIn(kLocalLoginCases), rowName<LocalLoginCase>);

namespace {

// What happens to the user while the login's check is held back in the pool.
enum class Change { Suspend, ChangePassword, Delete };

struct RaceCase
{
    const char *name;
    Change change;
    LoginResponseStatus::Value expectedStatus;
};

const RaceCase kRaceCases[] = {
    {"SuspendedDuringTheCheck", Change::Suspend, LoginResponseStatus::AccountIsNotActiveError},
    {"PasswordChangedDuringTheCheck", Change::ChangePassword, LoginResponseStatus::InvalidPasswordError},
    {"DeletedDuringTheCheck", Change::Delete, LoginResponseStatus::NoSuchUserError},
};

class LoginRaceTest : public LoginTest, public testing::WithParamInterface<RaceCase>
{
};

} // namespace

TEST_P(LoginRaceTest, TheUserAsItIsOnTheAnswerDecides)
{
    const RaceCase &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 userId = addUser(QStringLiteral("alice"));
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);
    // From here the login has been read but its check cannot run, so the change below surely falls
    // between the request and the answer.
    ASSERT_TRUE(sendLoginThatWaitsForThePool(*client.peer));

    UserEngine *const users = m_fixture.engine().userEngine();
    const User user = users->findUserByUserId(userId);
    switch (row.change) {
    case Change::Suspend:
        users->updateUser(User(userId, user.userName(), user.passwordHash(), UserStatus::Suspended, false,
                               user.properties(), 0, 0));
        break;
    case Change::ChangePassword:
        // The password stays the same and only its verifier is made anew, yet the row expects
        // InvalidPasswordError. A login counts only if the stored verifier is still the one it was
        // checked against.
        users->updateUser(User(userId, user.userName(), PasswordVerifier::fromPassword(kPassword),
                               UserStatus::Active, false, user.properties(), 0, 0));
        break;
    case Change::Delete:
        users->deleteUser(userId);
        break;
    }
    releasePasswordPool();

    const std::unique_ptr<LoginResponse> answer = nextLoginResponse(*client.peer);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status().value(), row.expectedStatus);
    // In none of the three rows may a session remain, although the password sent was right when
    // the login arrived.
    EXPECT_EQ(sessionCount(userId), 0);
    EXPECT_TRUE(client.connection->userSessionId().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginRaceTest, testing::ValuesIn(kRaceCases), rowName<RaceCase>);

TEST_F(LoginTest, AConnectionClosedDuringTheCheckGetsNoSession)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 userId = addUser(QStringLiteral("alice"));
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);
    // The login must already be waiting when the connection closes; otherwise the close could come
    // before the request was read and nothing would be abandoned.
    ASSERT_TRUE(sendLoginThatWaitsForThePool(*client.peer));
    // The login is abandoned as the connection goes.
    LogCapture log;
    ASSERT_TRUE(closeThenFinishThePool(client));

    EXPECT_EQ(sessionCount(userId), 0);
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList{QStringLiteral(
                  "Login abandoned: the connection closed or was bound to a user session meanwhile.")});
}

TEST_F(LoginTest, ABoundConnectionIsRefusedAndClosedWithItsSession)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    const qint64 bobId = addUser(QStringLiteral("bob"));
    ProcessingClient client = m_fixture.connectAs(aliceId);
    ASSERT_TRUE(client.session);
    const QByteArray aliceSessionId = client.session->userSessionId();
    LogCapture log;

    // Bob's name and password are right, so the refusal can only come from the connection being
    // bound. Alice's binding has to survive it.
    const std::unique_ptr<LoginResponse> refused = login(*client.peer, QStringLiteral("bob"), kPassword);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status().value(), LoginResponseStatus::UnknownError);
    EXPECT_EQ(refused->userId(), -1);
    EXPECT_EQ(sessionCount(bobId), 0);
    EXPECT_EQ(client.connection->userSessionId(), aliceSessionId);
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList{QStringLiteral("Login refused: the connection is bound to a user session.")});

    // The session's end closes the connection; a new one logs in.
    delete client.session;
    EXPECT_TRUE(client.peer->waitForClosed());
    ProcessingClient next = m_fixture.connect();
    const std::unique_ptr<LoginResponse> accepted = login(*next.peer, QStringLiteral("bob"), kPassword);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status().value(), LoginResponseStatus::Success);
    EXPECT_EQ(accepted->userId(), bobId);
    EXPECT_EQ(next.connection->userSessionId(), accepted->userSessionId());
}

namespace {

struct ReuseCase
{
    const char *name;
    ClientType::Value firstType;
    const char *firstToken;
    ClientType::Value secondType;
    const char *secondToken;
    bool isReused;
};

// A session is given back only if both the mobile type and the token match. Changing either one,
// as in token-2 or in Android after iOS, leads to a second session, and so does logging in twice
// from Windows or Web.
const ReuseCase kReuseCases[] = {
    {"IosWithTheSameToken", ClientType::iOS, "token-1", ClientType::iOS, "token-1", true},
    {"AndroidWithTheSameToken", ClientType::Android, "token-1", ClientType::Android, "token-1", true},
    {"IosWithAnotherToken", ClientType::iOS, "token-1", ClientType::iOS, "token-2", false},
    {"AnotherMobileTypeWithTheToken", ClientType::iOS, "token-1", ClientType::Android, "token-1", false},
    {"DesktopTwice", ClientType::Windows, "", ClientType::Windows, "", false},
    {"WebTwice", ClientType::Web, "", ClientType::Web, "", false},
};

class SessionReuseTest : public LoginTest, public testing::WithParamInterface<ReuseCase>
{
};

} // namespace

TEST_P(SessionReuseTest, OnlyAMobileDeviceGetsItsSessionBack)
{
    const ReuseCase &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 userId = addUser(QStringLiteral("alice"));
    ProcessingClient first = m_fixture.connect();
    ProcessingClient second = m_fixture.connect();
    ASSERT_TRUE(first.peer && second.peer);

    const std::unique_ptr<LoginResponse> firstAnswer = login(*first.peer, QStringLiteral("alice"), kPassword,
                                                             row.firstType, QString::fromLatin1(row.firstToken));
    ASSERT_TRUE(firstAnswer);
    // Clears what the first login left pending on its connection before the second device logs in.
    m_fixture.drain(*first.peer);
    const std::unique_ptr<LoginResponse> secondAnswer = login(*second.peer, QStringLiteral("alice"), kPassword,
                                                              row.secondType, QString::fromLatin1(row.secondToken));
    ASSERT_TRUE(secondAnswer);
    ASSERT_EQ(secondAnswer->status().value(), LoginResponseStatus::Success);

    // One comparison serves both kinds of row: the ids must be equal when isReused is true and
    // different when it is false.
    EXPECT_EQ(secondAnswer->userSessionId() == firstAnswer->userSessionId(), row.isReused);
    EXPECT_EQ(sessionCount(userId), row.isReused ? 1 : 2);
    EXPECT_EQ(second.connection->userSessionId(), secondAnswer->userSessionId());
    if (row.isReused) {
        // The session has its key already: it follows the answer.
        UserSession *const session = m_fixture.userSessionPool().userSessionById(secondAnswer->userSessionId());
        ASSERT_NE(session, nullptr);
        // An empty key is ruled out first, since the comparison with the event would also hold for
        // two empty keys.
        ASSERT_FALSE(session->udpCryptKey().isEmpty());
        std::unique_ptr<NetworkMessage> event = RequestProcessingFixture::nextMessage(*second.peer);
        // Other messages may come before the key event, so they are skipped. The loop also ends on
        // a null message, which the assertion after it reports.
        while (event && event->type() != NetworkMessageType::UdpCryptKeyChangedEvent)
            event = RequestProcessingFixture::nextMessage(*second.peer);
        ASSERT_TRUE(event);
        EXPECT_EQ(static_cast<const UdpCryptKeyChangedEvent &>(*event).udpCryptKey(), session->udpCryptKey());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionReuseTest, testing::ValuesIn(kReuseCases), rowName<ReuseCase>);

TEST_F(LoginTest, RepeatedWrongPasswordsHoldTheNameAndTheAddressBack)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    const qint64 bobId = addUser(QStringLiteral("bob"));
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);
    // Five failures bring on the back-off, and each of them must still be answered as an ordinary
    // wrong password. A held-back login gets the same status, so the warnings checked further down
    // are what tell the two apart.
    for (int i = 0; i < 5; ++i) {
        const std::unique_ptr<LoginResponse> answer = login(*client.peer, QStringLiteral("alice"), QStringLiteral("x"));
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status().value(), LoginResponseStatus::InvalidPasswordError);
    }
    const QString before = m_fixture.snapshot();
    LogCapture log;

    // The right password changes nothing while the back-off lasts, for the name and for other names alike.
    for (const QString &userName : {QStringLiteral("Alice"), QStringLiteral("bob")}) {
        const std::unique_ptr<LoginResponse> refused = login(*client.peer, userName, kPassword);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status().value(), LoginResponseStatus::InvalidPasswordError);
        EXPECT_EQ(refused->userId(), -1);
    }
    EXPECT_EQ(log.count(QtWarningMsg), 2);
    EXPECT_TRUE(log.containsSubstring(QtWarningMsg, QStringLiteral("refused: too many failed attempts.")));
    EXPECT_EQ(sessionCount(aliceId) + sessionCount(bobId), 0);
    EXPECT_TRUE(client.connection->userSessionId().isEmpty());
    EXPECT_EQ(m_fixture.snapshot(), before);

    // The back-off runs on the fixture's clock. Moving it by exactly the first back-off must be
    // enough for the right password to work again.
    m_fixture.clock().advance(LoginThrottle::FirstBackOffMillis);
    const std::unique_ptr<LoginResponse> accepted = login(*client.peer, QStringLiteral("alice"), kPassword);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status().value(), LoginResponseStatus::Success);
    EXPECT_EQ(sessionCount(aliceId), 1);
}

TEST_F(LoginTest, PipelinedLoginsOfAConnectionRunOneCheckAndTheRestAreRefusedAtOnce)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient client = m_fixture.connect();
    ProcessingClient later = m_fixture.connect();
    ASSERT_TRUE(client.peer && later.peer);
    // Read before the pool is held, and the difference is later expected to be 1, so the holding
    // jobs themselves are not part of this count.
    const qint64 checksBefore = PasswordVerifierThreadPool::startedJobCount();
    holdPasswordPool();
    LogCapture log;

    // sendLogin() raises the id before use, so the first login will carry the current value plus
    // one. With 99 guesses and the right password the ids run from firstRequestId to
    // firstRequestId + 99.
    const qint32 firstRequestId = m_requestId + 1;
    for (int i = 1; i < 100; ++i)
        sendLogin(*client.peer, QStringLiteral("alice"), QStringLiteral("guess %1").arg(i));
    sendLogin(*client.peer, QStringLiteral("alice"), kPassword);
    // The first waits for the pool; the others, the right password last, get the wrong password's answer.
    for (qint32 requestId = firstRequestId + 1; requestId <= m_requestId; ++requestId) {
        const std::unique_ptr<LoginResponse> refused = nextLoginResponse(*client.peer);
        ASSERT_TRUE(refused) << requestId;
        EXPECT_EQ(refused->requestId(), requestId);
        EXPECT_EQ(refused->status().value(), LoginResponseStatus::InvalidPasswordError);
    }
    releasePasswordPool();
    const std::unique_ptr<LoginResponse> first = nextLoginResponse(*client.peer);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->requestId(), firstRequestId);
    EXPECT_EQ(first->status().value(), LoginResponseStatus::InvalidPasswordError);

    EXPECT_EQ(PasswordVerifierThreadPool::startedJobCount() - checksBefore, 1);
    EXPECT_EQ(sessionCount(aliceId), 0);
    EXPECT_TRUE(client.connection->userSessionId().isEmpty());
    // The 99 refusals together may log a single warning, so a burst of logins does not fill the
    // log.
    EXPECT_EQ(log.count(QtWarningMsg), 1) << log.texts(QtWarningMsg).join(QLatin1Char('|')).toStdString();
    // Moves past the longest back-off, so that nothing the earlier guesses caused can hold back
    // the login on the second connection.
    m_fixture.clock().advance(LoginThrottle::MaxBackOffMillis);
    const std::unique_ptr<LoginResponse> accepted = login(*later.peer, QStringLiteral("alice"), kPassword);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status().value(), LoginResponseStatus::Success);
}

TEST_F(LoginTest, AFloodOfPipelinedLoginsDoesNotHoldUpAnotherUsersLogin)
{
    ASSERT_TRUE(m_fixture.isValid());
    addUser(QStringLiteral("alice"));
    const qint64 bobId = addUser(QStringLiteral("bob"));
    ProcessingClient attacker = m_fixture.connect();
    ProcessingClient bob = m_fixture.connect();
    ASSERT_TRUE(attacker.peer && bob.peer);
    const qint64 checksBefore = PasswordVerifierThreadPool::startedJobCount();
    holdPasswordPool();
    // Of these 400 logins the first waits for the pool and 399 are refused. Reading all the
    // refusals shows that the server has dealt with the whole burst before Bob's login is sent.
    for (int i = 0; i < 400; ++i)
        sendLogin(*attacker.peer, QStringLiteral("alice"), QStringLiteral("guess %1").arg(i));
    // All but the first are refused at once.
    for (int i = 1; i < 400; ++i)
        ASSERT_TRUE(nextLoginResponse(*attacker.peer)) << i;
    sendLogin(*bob.peer, QStringLiteral("bob"), kPassword);
    // Bob's login waits for the pool behind the attacker's one check at most.
    ASSERT_TRUE(m_fixture.receivesNothingElse(*bob.peer));

    releasePasswordPool();
    const std::unique_ptr<LoginResponse> answer = nextLoginResponse(*bob.peer);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status().value(), LoginResponseStatus::Success);
    EXPECT_EQ(sessionCount(bobId), 1);
    // One check for the first of the 400 logins and one for Bob's.
    EXPECT_EQ(PasswordVerifierThreadPool::startedJobCount() - checksBefore, 2);
}

TEST_F(LoginTest, NoCheckOfAClosedConnectionStartsAfterTheClose)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);
    const qint64 checksBefore = PasswordVerifierThreadPool::startedJobCount();
    holdPasswordPool();
    // Only the last login, at index 1999, has the right password. It is refused like the others
    // before it, because the first login's check is still waiting.
    for (int i = 0; i < 2000; ++i)
        sendLogin(*client.peer, QStringLiteral("alice"), i == 1999 ? kPassword : QStringLiteral("guess %1").arg(i));
    // The refusals of all but the first show that every login has been read.
    for (int i = 1; i < 2000; ++i)
        ASSERT_TRUE(nextLoginResponse(*client.peer)) << i;
    // The connection goes while the first check is still queued, and only then is the pool
    // released.
    ASSERT_TRUE(closeThenFinishThePool(client));
    // Not even the first check may start: closing the connection has to take its waiting job out
    // of the queue, so the count stays at 0 and nothing remains queued.
    EXPECT_EQ(PasswordVerifierThreadPool::startedJobCount() - checksBefore, 0);
    EXPECT_EQ(PasswordVerifierThreadPool::queuedJobCount(), 0);
    EXPECT_EQ(sessionCount(aliceId), 0);
}
