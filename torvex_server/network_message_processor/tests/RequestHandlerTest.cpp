/*
 * Exercises how a request handler gives its answer away and when it is deleted, first with small
 * handlers built in the tests and then with real requests sent through a running processor. The
 * hand-over tests call start or finalize directly and run the deferred deletes by hand, so that
 * the end of a handler can be watched step by step. The connection tests go through
 * RequestHandler::startFor and read the answers at the client's peer. The failure tests make a
 * handler throw or a storage write fail, and check the answer, the critical log line, the stored
 * rows and that the connection still serves.
 */
#include "RequestHandler.h"
#include "WaitUntil.h"

#include "Engine.h"
#include "LogCapture.h"
#include "ProcessingAnswer.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "SqliteCli.h"
#include "StatementFault.h"
#include "StorageException.h"
#include "TcpConnection.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/RequestHandlerFactories.h"
#include "impl/RequestHandlerOf.h"
#include "messages/connection/LoginRequest.h"
#include "messages/connection/PingRequest.h"
#include "messages/connection/PingResponse.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordRequest.h"
#include "messages/login/LoginResponse.h"
#include "messages/registration/UserSelfRegistrationRequest.h"
#include "messages/rooms/CreatePublicRoomRequest.h"
#include "messages/sync/RoomsByRoomIdsRequest.h"
#include "messages/users/CreateUserRequest.h"
#include "messages/users/ImportUsersRequest.h"
#include "messages/users/SetUserPasswordRequest.h"
#include "misc/RandomValues.h"
#include "serialization/ArgList.h"
#include "sessions/UserSession.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using client_server_protocol::CreateUserRequest;
using client_server_protocol::ForceUserToChangeItsPasswordRequest;
using client_server_protocol::ImportUsersRequest;
using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::SetUserPasswordRequest;
using client_server_protocol::UserSelfRegistrationRequest;
using client_server_protocol::UserToImport;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::NetworkMessage;
using client_server_protocol::PingRequest;
using client_server_protocol::PingResponse;
using client_server_protocol::CreatePublicRoomRequest;
using client_server_protocol::Response;
using client_server_protocol::RoomsByRoomIdsRequest;

namespace {

// A response that tells when it is deleted.
class TrackedResponse : public Response
{
public:
    // The flag has to outlive the response, because the destructor writes through the pointer. It
    // must start as false, since the constructor does not reset it.
    explicit TrackedResponse(bool *isDeleted)
        : Response(NetworkMessageType::PingResponse, 1, {})
        , m_isDeleted(isDeleted)
    {
    }
    ~TrackedResponse() override { *m_isDeleted = true; }

    ArgList toArgs() const override { return ArgList(); }
    QString toString() const override { return QStringLiteral("TrackedResponse"); }

private:
    bool *const m_isDeleted;
};

// A synchronous handler answering with what the test gives it.
class FixedHandler : public RequestHandler
{
public:
    // The handler holds the response only until handle gives it out and has no destructor that
    // frees it, so a test that does not start the handler passes null here.
    explicit FixedHandler(Response *response)
        : m_response(response)
    {
    }
    // The exchange clears the member while handing the pointer out, so a second call would return
    // null and not the same response again.
    Response *handle() override { return std::exchange(m_response, nullptr); }

private:
    Response *m_response;
};

// An asynchronous handler: it answers within start only when given a response, else when the test ends it.
class LaterHandler : public RequestHandler
{
public:
    explicit LaterHandler(Response *responseInStart)
        : m_responseInStart(responseInStart)
    {
    }
    void start() override
    {
        // With null, start returns without finalize and the handler stays pending until the test
        // calls finalize itself.
        if (m_responseInStart)
            finalize(m_responseInStart);
    }

private:
    Response *const m_responseInStart;
};

// Gives -1 for a missing message as well as for one that is no PingResponse, since dynamic_cast
// turns both into null. The tests use the ids 71, 72 and 73, so a missing answer cannot pass for
// one of them.
qint32 requestIdOf(const std::unique_ptr<NetworkMessage> &message)
{
    const auto *const response = dynamic_cast<const PingResponse *>(message.get());
    return response ? response->requestId() : -1;
}

void runDeferredDeletes()
{
    // The null receiver takes in the objects of the whole thread, but the type limits the call to
    // deferred deletes. Other posted events stay queued, so what changes across this call is due
    // to deletions alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The way the handler ends: Start lets start pass on what handle returns, Finalize hands the
// response in from outside, as asynchronous work does when it is done.
enum class Ending { Start, Finalize };

struct HandOverCase
{
    const char *name;
    Ending ending;
    bool hasResponse;
    bool hasReceiver;
    // Counts what the receiver saw, so it is 0 in the rows without a receiver, whatever the
    // handler does.
    int expectedEmissions;
    bool expectedResponseDeleted;
};

// With a response and a receiver, the receiver becomes the owner: 1 emission and no deletion by
// the handler. With a response and no receiver, the handler has to free it: 0 emissions, deleted.
// With null there is nothing to give or to free: 0 and not deleted.
const HandOverCase kHandOverCases[] = {
    {"StartEmitsTheResponse", Ending::Start, true, true, 1, false},
    {"StartWithNullEmitsNothing", Ending::Start, false, true, 0, false},
    {"StartFreesAResponseNobodyReceives", Ending::Start, true, false, 0, true},
    {"FinalizeEmitsTheResponse", Ending::Finalize, true, true, 1, false},
    {"FinalizeFreesAResponseNobodyReceives", Ending::Finalize, true, false, 0, true},
};

class RequestHandlerHandOverTest : public testing::TestWithParam<HandOverCase>
{
};

} // namespace

TEST_P(RequestHandlerHandOverTest, GivesTheResponseAwayOnceAndEndsOnTheNextTurn)
{
    const HandOverCase &row = GetParam();
    bool isResponseDeleted = false;
    Response *const response = row.hasResponse ? new TrackedResponse(&isResponseDeleted) : nullptr;
    // There is no matching delete, because the handler deletes itself; the QPointer turns null at
    // that moment and so makes the deletion visible. For Finalize the constructor gets null, since
    // the response goes to finalize instead and must not have two owners.
    QPointer<RequestHandler> handler = new FixedHandler(row.ending == Ending::Start ? response : nullptr);
    QList<Response *> received;
    // The receiver takes over the response, so the list has to free its pointers at the end of the
    // test.
    if (row.hasReceiver)
        QObject::connect(handler, &RequestHandler::responseCreated, [&](Response *r) { received.append(r); });

    if (row.ending == Ending::Start)
        handler->start();
    else
        handler->finalize(response);

    // Emitted within the call, deleted only afterwards.
    EXPECT_EQ(received.size(), row.expectedEmissions);
    // Deleting the handler within the call would destroy the object whose member function is still
    // on the stack.
    EXPECT_FALSE(handler.isNull());
    runDeferredDeletes();
    EXPECT_TRUE(handler.isNull());
    // Read before qDeleteAll, which runs the same destructor and would set the flag for a received
    // response too.
    EXPECT_EQ(isResponseDeleted, row.expectedResponseDeleted);
    qDeleteAll(received);
}

// The third argument names the cases. Googletest wants such names unique within the suite and made
// of letters, digits and underscores, so a new row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Cases, RequestHandlerHandOverTest, testing::ValuesIn(kHandOverCases),
                         rowName<HandOverCase>);

TEST(RequestHandlerTest, StartsWithoutServerUserOrIds)
{
    // Without init the handler has no server, so looking up the session and the connection has to
    // give null instead of going through the missing server.
    RequestHandler handler;
    EXPECT_EQ(handler.userId(), 0);
    EXPECT_EQ(handler.server(), nullptr);
    EXPECT_TRUE(handler.connectionId().isEmpty());
    EXPECT_TRUE(handler.userSessionId().isEmpty());
    EXPECT_EQ(handler.handle(), nullptr);
    EXPECT_EQ(handler.userSession(), nullptr);
    EXPECT_EQ(handler.tcpConnection(), nullptr);
}

TEST(RequestHandlerTest, DeclaresItsSignalThenItsSlot)
{
    const QMetaObject &metaObject = RequestHandler::staticMetaObject;
    // The offset skips the methods inherited from QObject, so the count covers the class's own
    // ones. A further signal, slot or invokable method would break it, and with fewer than two the
    // indexes below would point past the end.
    ASSERT_EQ(metaObject.methodCount() - metaObject.methodOffset(), 2);
    const QMetaMethod signal = metaObject.method(metaObject.methodOffset());
    const QMetaMethod slot = metaObject.method(metaObject.methodOffset() + 1);
    // The signature keeps the namespace of the argument, because string-based connections compare
    // this text and would not find a shorter spelling.
    EXPECT_EQ(signal.methodSignature(), QByteArray("responseCreated(client_server_protocol::Response*)"));
    EXPECT_EQ(signal.methodType(), QMetaMethod::Signal);
    EXPECT_EQ(slot.methodSignature(), QByteArray("finalize(client_server_protocol::Response*)"));
    EXPECT_EQ(slot.methodType(), QMetaMethod::Slot);
}

TEST(RequestHandlerTest, FindsItsSessionAndConnectionOnlyWhileTheyLive)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    ProcessingClient client = fixture.connectAs(fixture.addUser(QStringLiteral("alice")));
    ASSERT_TRUE(client.session);
    RequestHandler handler;
    // The handler is given two ids and no pointers, so it has to find the session and the
    // connection through the server. That is what lets it report null below, once they are gone.
    handler.init(4, &fixture.server(), client.connection->id(), client.session->userSessionId());

    EXPECT_EQ(handler.userSession(), client.session);
    EXPECT_EQ(handler.tcpConnection(), client.connection);

    // The session is deleted on its own while the connection stays open, which separates the two
    // lifetimes.
    delete client.session;
    EXPECT_EQ(handler.userSession(), nullptr);
    // The connection outlives its session, unbound.
    EXPECT_EQ(handler.tcpConnection(), client.connection);
    // This closes the client's end only. The server learns of it through its event loop, so the
    // lookup turns null some time later and has to be waited for.
    client.peer.reset();
    ASSERT_TRUE(waitUntil([&] { return handler.tcpConnection() == nullptr; }, 30000));
}

TEST(RequestHandlerTest, APreLoginHandlerHasNoSessionEvenOnABoundConnection)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    ProcessingClient client = fixture.connectAs(fixture.addUser(QStringLiteral("alice")));
    ASSERT_TRUE(client.session);

    // The factory gets the connection's id but no session id, so the handler reports no user and
    // no session although alice is logged in on that very connection. It is not started, so it
    // does not delete itself and the unique_ptr can own it.
    std::unique_ptr<RequestHandler> handler(network_message_processor_impl::createPreLoginRequestHandler(
        PingRequest(1, 2, 3), &fixture.server(), client.connection->id()));

    ASSERT_TRUE(handler);
    // A handler made for a request before login has the user id -1, unlike the 0 of a handler that
    // was not initialised.
    EXPECT_EQ(handler->userId(), -1);
    EXPECT_EQ(handler->userSession(), nullptr);
    EXPECT_EQ(handler->tcpConnection(), client.connection);
}

TEST(RequestHandlerTest, AWebApiHandlerHasNoConnection)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    ProcessingClient client = fixture.connectAs(fixture.addUser(QStringLiteral("alice")));
    ASSERT_TRUE(client.session);

    // The processor's own factory method takes the request alone, so the handler knows the server
    // but gets an empty connection id. Alice's open connection is there to show that it is not
    // picked up by mistake.
    std::unique_ptr<RequestHandler> handler(fixture.processor().createPreLoginRequestHandler(PingRequest(1, 2, 3)));

    ASSERT_TRUE(handler);
    EXPECT_TRUE(handler->connectionId().isEmpty());
    EXPECT_EQ(handler->tcpConnection(), nullptr);
    EXPECT_EQ(handler->server(), &fixture.server());
}

TEST(RequestHandlerTest, StartedForAConnectionAHandlerThatEndsWithinStartIsGoneAtOnceAndAnswersTheClient)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    ProcessingClient client = fixture.connect();
    const QPointer<RequestHandler> answering = new FixedHandler(new PingResponse(71, 1, 2));
    const QPointer<RequestHandler> failingEarly = new LaterHandler(new PingResponse(72, 1, 2));

    // Both handlers end within start: the first because start passes on the result of handle, the
    // second because it calls finalize itself. No deferred deletes are run before the checks, so
    // startFor must have deleted each handler by the time it returns.
    RequestHandler::startFor(answering, client.connection);
    EXPECT_TRUE(answering.isNull());
    RequestHandler::startFor(failingEarly, client.connection);
    EXPECT_TRUE(failingEarly.isNull());

    // The answers come in the order of the starts. A second answer from the first handler would be
    // read in place of 72 and fail the next check.
    EXPECT_EQ(requestIdOf(RequestProcessingFixture::nextMessage(*client.peer)), 71);
    EXPECT_EQ(requestIdOf(RequestProcessingFixture::nextMessage(*client.peer)), 72);
}

TEST(RequestHandlerTest, StartedForAConnectionAHandlerStillWorkingEndsOnTheTurnAfterItsAnswer)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    ProcessingClient client = fixture.connect();
    const QPointer<RequestHandler> handler = new LaterHandler(nullptr);

    RequestHandler::startFor(handler, client.connection);
    // A handler that has not answered must not have been scheduled for deletion; if startFor had
    // done so, it would go here.
    runDeferredDeletes();
    ASSERT_FALSE(handler.isNull());
    // The test did not call init, so it is startFor that tied the handler to the connection.
    EXPECT_EQ(handler->tcpConnection(), client.connection);
    handler->finalize(new PingResponse(73, 1, 2));
    // Once start has returned, finalize defers the deletion, as it is itself still running inside
    // the handler. A handler that ends within start is gone without this extra turn.
    EXPECT_FALSE(handler.isNull());
    runDeferredDeletes();
    EXPECT_TRUE(handler.isNull());

    EXPECT_EQ(requestIdOf(RequestProcessingFixture::nextMessage(*client.peer)), 73);
}

TEST(RequestHandlerTest, StartedForAConnectionThatWentItDeletesItsLateAnswer)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    ProcessingClient client = fixture.connect();
    const QPointer<RequestHandler> handler = new LaterHandler(nullptr);
    RequestHandler::startFor(handler, client.connection);

    client.peer.reset();
    // The lambda uses the handler without a null check: losing the connection must not end a
    // pending handler, which still has to take its late answer and dispose of it.
    ASSERT_TRUE(waitUntil([&] { return handler->tcpConnection() == nullptr; }, 30000));
    bool isResponseDeleted = false;
    handler->finalize(new TrackedResponse(&isResponseDeleted));

    // True before any deferred delete has run, so the response is freed by finalize itself and not
    // together with the handler.
    EXPECT_TRUE(isResponseDeleted);
    runDeferredDeletes();
    EXPECT_TRUE(handler.isNull());
}

TEST(RequestHandlerTest, ACompletionThatThrowsAfterTheAnswerIsLoggedAndNothingMoreIsAnswered)
{
    const QPointer<RequestHandler> handler = new LaterHandler(nullptr);
    QList<Response *> received;
    QObject::connect(handler, &RequestHandler::responseCreated, [&](Response *r) { received.append(r); });
    LogCapture log;

    // The routine throws when its answer is already out. An error answer would be a second one for
    // the same request, so complete can only catch the exception and log it.
    handler->complete([&] {
        handler->finalize(new PingResponse(74, 1, 2));
        throw StorageException(QStringLiteral("here"), QStringLiteral("disk full"));
    });
    // What a routine it owns may still hand over within the turn.
    bool isLateResponseDeleted = false;
    // The handler exists until its deferred delete, so a second finalize can still reach it. It
    // must free the response and emit nothing, which leaves the count at 1.
    handler->finalize(new TrackedResponse(&isLateResponseDeleted));

    EXPECT_EQ(received.size(), 1);
    EXPECT_TRUE(isLateResponseDeleted);
    // Compared as a whole list, which also shows that the second finalize adds no critical line of
    // its own.
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Completing an answered request failed: StorageException at here - disk full")});
    runDeferredDeletes();
    EXPECT_TRUE(handler.isNull());
    qDeleteAll(received);
}

namespace {

// Throws what a failed storage throws, from within its start.
class ThrowingHandler : public network_message_processor_impl::RequestHandlerOf<RoomsByRoomIdsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;
    // The exception leaves start with no answer given, so the caller, startFor, has to log the
    // failure, answer the client and delete the handler.
    void start() override { throw StorageException(QStringLiteral("here"), QStringLiteral("disk I/O error")); }
};

} // namespace

TEST(RequestHandlerFailureTest, AStorageFailureInStartIsAnsweredByTheResponseAndTheConnectionServesOn)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    // Past the checker, so that the handler's own write meets the failure.
    fixture.processor().setPermissionDecider([](const NetworkMessage &, qint64) { return Permission::granted(); });
    ProcessingClient client = fixture.connectAs(fixture.addUser(QStringLiteral("alice")));
    fixture.drain(*client.peer);
    // Taken after the login, so that whatever the login stored is on both sides of the later
    // comparison.
    const QString before = fixture.snapshot();
    LogCapture log;

    std::unique_ptr<NetworkMessage> answer;
    {
        // The inner scope removes the fault before the second request, which has to succeed.
        // Checking hasFailed shows that the request really ran into the fault.
        StatementFault fault(fixture.serverFixture().databaseFilePath(), 1);
        answer = fixture.request(*client.peer, CreatePublicRoomRequest(8, QStringLiteral("lost")));
        EXPECT_TRUE(fault.hasFailed());
    }
    // The response type of this request can carry an error, so the failure comes back in it with
    // the request's own id 8, not as a ServerErrorEvent.
    EXPECT_EQ(ProcessingAnswer::of(answer),
              (ProcessingAnswer{NetworkMessageType::CreatePublicRoomResponse,
                                QStringLiteral("Internal server error while handling CreatePublicRoomRequest."), 8}));
    EXPECT_EQ(log.texts(QtCriticalMsg).filter(QStringLiteral("Handling CreatePublicRoomRequest failed: StorageException")).size(),
              1)
        << log.texts().join('\n').toStdString();
    EXPECT_EQ(fixture.snapshot(), before);

    EXPECT_EQ(ProcessingAnswer::of(fixture.request(*client.peer, CreatePublicRoomRequest(9, QStringLiteral("kept")))),
              (ProcessingAnswer{NetworkMessageType::CreatePublicRoomResponse, QString(), 9}));
}

TEST(RequestHandlerFailureTest, AFailureWithoutAnErrorFormIsAnsweredByAServerErrorAndTheHandlerIsDeleted)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    ProcessingClient client = fixture.connect();
    // The handler is built here and given to startFor, so the client receives an answer to a
    // request that it did not send.
    const QPointer<RequestHandler> handler = new ThrowingHandler(RoomsByRoomIdsRequest(6, {1}));
    LogCapture log;

    RequestHandler::startFor(handler, client.connection);

    EXPECT_TRUE(handler.isNull());
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Handling RoomsByRoomIdsRequest failed: StorageException at here - disk I/O error")});
    // The expected value has no request id, because a ServerErrorEvent is not tied to one; the
    // request type in the text is the link to what failed.
    EXPECT_EQ(ProcessingAnswer::of(RequestProcessingFixture::nextMessage(*client.peer)),
              (ProcessingAnswer{NetworkMessageType::ServerErrorEvent,
                                QStringLiteral("Internal server error while handling RoomsByRoomIdsRequest.")}));
    EXPECT_TRUE(fixture.answersPingFirst(*client.peer));
}

namespace {

// Counts the handlers deleted through the event loop, as every handler that ends after its start is.
class HandlerDeletions : public QObject
{
public:
    // A filter on the application object sees the events of the main thread's objects before their
    // receivers do. Deletions can thus be counted without a pointer to the handlers, which the
    // processor creates out of the test's reach.
    HandlerDeletions() { QCoreApplication::instance()->installEventFilter(this); }
    ~HandlerDeletions() override { QCoreApplication::instance()->removeEventFilter(this); }

    int count() const { return m_count; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A handler deleted directly within startFor sends no such event and is not counted. The
        // cast works because the filter runs before the deletion, while the object is still whole.
        if (event->type() == QEvent::DeferredDelete && qobject_cast<RequestHandler *>(watched))
            ++m_count;
        // False passes the event on to its receiver; true would swallow it and keep the handler
        // alive.
        return false;
    }

private:
    int m_count = 0;
};

// Shared by the stored user "target" and the login row, so that the login passes the password
// check and fails only when its session is written.
const QString kCompletionPassword = QStringLiteral("Pass-word-9");

struct FailedCompletionCase
{
    const char *name;
    // Run by the sqlite3 program before the request, so that the completion's write fails.
    const char *refusingTrigger;
    bool isPreLogin;
    // The answer expected once the trigger is gone; for a login it is also the type of the failed
    // answer.
    NetworkMessageType answerType;
    // Becomes part of the expected error text and log line, so it has to match the name that the
    // server prints.
    const char *requestTypeName;
    // A login's answer has no error text on the wire, only its status; every other request here has no error
    // form and is answered by a ServerErrorEvent.
    bool isLogin;
    // The request, given its id and the id of the user the administrator acts on.
    std::function<std::unique_ptr<NetworkMessage>(qint32, qint64)> request;
};

// The trigger has to hit the write that follows the password work. Rows that create a user
// therefore refuse an INSERT on USER, the two that change a password refuse an UPDATE, and the
// login refuses the insert of its session.
const FailedCompletionCase kFailedCompletionCases[] = {
    {"LoginWhoseSessionIsNotStored", "BEFORE INSERT ON USER_SESSION_SNAPSHOT", true,
     NetworkMessageType::LoginResponse, "LoginRequest", true,
     [](qint32 requestId, qint64) {
         return std::make_unique<LoginRequest>(requestId, QStringLiteral("target"), kCompletionPassword,
                                               ClientType::Android, QStringLiteral("device-token"), true);
     }},
    {"CreatedUserNotStored", "BEFORE INSERT ON USER", false, NetworkMessageType::CreateUserResponse,
     "CreateUserRequest", false,
     [](qint32 requestId, qint64) {
         return std::make_unique<CreateUserRequest>(requestId, QStringLiteral("created"), kCompletionPassword,
                                                    UserProperties());
     }},
    {"NewPasswordNotStored", "BEFORE UPDATE ON USER", false, NetworkMessageType::SetUserPasswordResponse,
     "SetUserPasswordRequest", false,
     [](qint32 requestId, qint64 targetId) {
         return std::make_unique<SetUserPasswordRequest>(requestId, targetId, QString(),
                                                         QStringLiteral("New-pass-word-7"));
     }},
    {"TemporaryPasswordNotStored", "BEFORE UPDATE ON USER", false,
     NetworkMessageType::ForceUserToChangeItsPasswordResponse, "ForceUserToChangeItsPasswordRequest", false,
     [](qint32 requestId, qint64 targetId) {
         return std::make_unique<ForceUserToChangeItsPasswordRequest>(requestId, targetId);
     }},
    {"ImportedUserNotStored", "BEFORE INSERT ON USER", false, NetworkMessageType::ImportUsersResponse,
     "ImportUsersRequest", false,
     [](qint32 requestId, qint64) {
         return std::make_unique<ImportUsersRequest>(
             requestId, QList<UserToImport>{UserToImport(QStringLiteral("imported"), kCompletionPassword,
                                                         UserStatus::Active, false, UserProperties(), {}, {})});
     }},
    {"SelfRegisteredUserNotStored", "BEFORE INSERT ON USER", true, NetworkMessageType::UserSelfRegistrationResponse,
     "UserSelfRegistrationRequest", false,
     [](qint32 requestId, qint64) {
         return std::make_unique<UserSelfRegistrationRequest>(requestId, QStringLiteral("registered"),
                                                              kCompletionPassword, QString(), QString());
     }},
};

class FailedCompletionTest : public testing::TestWithParam<FailedCompletionCase>
{
protected:
    // The cost parameters are static and so shared by the whole process. Set in the constructor,
    // they already apply to the password that SetUp derives for the target.
    FailedCompletionTest() { PasswordVerifier::setCostParameters({8, 1, 1}); }
    ~FailedCompletionTest() override
    {
        // No password job may still be running while the shared parameters go back to their
        // defaults. As the members are destroyed after this body, the pool is also idle before the
        // fixture goes.
        PasswordVerifierThreadPool::instance()->waitForDone();
        PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.isValid());
        m_fixture.processor().setPermissionDecider(
            [](const NetworkMessage &, qint64) { return Permission::granted(); });
        m_fixture.engine().serverPropertyEngine()->setUserSelfRegistrationOptions(
            UserSelfRegistrationOptions(true, false));
        UserEngine *const users = m_fixture.engine().userEngine();
        m_targetId = users->nextUserId();
        // Created through the engine and not with the fixture's addUser, because the login row
        // needs a user whose password is known.
        users->createUser(User(m_targetId, QStringLiteral("target"),
                               PasswordVerifier::fromPassword(kCompletionPassword), UserStatus::Active, false,
                               UserProperties(), 5, 5));
        m_client = GetParam().isPreLogin ? m_fixture.connect()
                                         : m_fixture.connectAs(m_fixture.addUser(QStringLiteral("admin"), true));
        // The drain below and ask dereference the peer. A fatal failure in SetUp also keeps the
        // test body from running.
        ASSERT_TRUE(m_client.peer);
        m_fixture.drain(*m_client.peer);
    }

    // The answer, and the status of a login's answer (-1 for other answers).
    std::pair<ProcessingAnswer, int> ask(qint32 requestId)
    {
        const std::unique_ptr<NetworkMessage> answer =
            m_fixture.answerTo(*m_client.peer, *GetParam().request(requestId, m_targetId));
        // ProcessingAnswer holds the type, the text and the request id, so a login's status has to
        // be read from the response itself.
        const auto *const login = dynamic_cast<const LoginResponse *>(answer.get());
        return {ProcessingAnswer::of(answer), login ? login->status().value() : -1};
    }

    SqliteCli cli() { return SqliteCli(m_fixture.serverFixture().databaseFilePath()); }

    RequestProcessingFixture m_fixture;
    ProcessingClient m_client;
    qint64 m_targetId = 0;
};

} // namespace

TEST_P(FailedCompletionTest, AWriteThatFailsAfterThePasswordWorkIsAnsweredAndEndsTheHandler)
{
    const FailedCompletionCase &row = GetParam();
    const QString before = m_fixture.snapshot();
    // For the login row this runs CREATE TRIGGER refuse BEFORE INSERT ON USER_SESSION_SNAPSHOT
    // BEGIN SELECT RAISE(ABORT, 'disk full'); END. ABORT undoes the refused statement and returns
    // an error, which the server reports as a StorageException.
    cli().run(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                  .arg(QLatin1String(row.refusingTrigger)));
    // Installed before the request is sent, so that the deletion of its handler cannot be missed.
    HandlerDeletions deletions;
    LogCapture log;

    const QString errorText =
        QStringLiteral("Internal server error while handling %1.").arg(QLatin1String(row.requestTypeName));
    const auto [failedAnswer, failedLoginStatus] = ask(41);
    if (row.isLogin) {
        // A failed login is recognised by its status, as the text stays empty. A failed
        // CreateUserRequest instead gives a ServerErrorEvent with "Internal server error while
        // handling CreateUserRequest."
        EXPECT_EQ(failedAnswer, (ProcessingAnswer{row.answerType.value(), QString(), 41}));
        EXPECT_EQ(failedLoginStatus, LoginResponseStatus::UnknownError);
    } else {
        EXPECT_EQ(failedAnswer, (ProcessingAnswer{NetworkMessageType::ServerErrorEvent, errorText}));
    }
    // The answer leaves before the handler does, since the deletion waits for a later turn, so the
    // count may still be 0 here.
    ASSERT_TRUE(waitUntil([&] { return deletions.count() == 1; }, 30000));
    const QString failure =
        QStringLiteral("Handling %1 failed: StorageException").arg(QLatin1String(row.requestTypeName));
    EXPECT_EQ(log.texts(QtCriticalMsg).filter(failure).size(), 1) << log.texts().join('\n').toStdString();
    // Nothing of the failed write is stored; the turn's other writes are.
    EXPECT_EQ(m_fixture.snapshot(), before);
    // Has to happen before the retry, which the trigger would refuse in the same way.
    cli().run(QStringLiteral("DROP TRIGGER refuse"));

    // The same connection is served as before, the same request included.
    EXPECT_TRUE(m_fixture.answersPingFirst(*m_client.peer));
    // Sends the same names again under a new id. A user left behind by the first attempt would
    // stand in the way of creating it now.
    const auto [retriedAnswer, retriedLoginStatus] = ask(42);
    EXPECT_EQ(retriedAnswer, (ProcessingAnswer{row.answerType.value(), QString(), 42}));
    // The cast gives both branches of the conditional the type int, with -1 standing for an answer
    // that is no login's.
    EXPECT_EQ(retriedLoginStatus, row.isLogin ? int(LoginResponseStatus::Success) : -1);
    ASSERT_TRUE(waitUntil([&] { return deletions.count() == 2; }, 30000));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedCompletionTest, testing::ValuesIn(kFailedCompletionCases),
                         rowName<FailedCompletionCase>);
