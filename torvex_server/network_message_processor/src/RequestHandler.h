#pragma once

#include "core/Response.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>

#include <exception>
#include <optional>
#include <utility>

class TcpConnection;
class TorvexServer;
class UserSession;

namespace client_server_protocol {
class Request;
}

// The answer to one request: made by a factory without a parent, connected and started by its caller (or
// handed to startFor), it gives at most one response away through responseCreated and then deletes itself. A
// synchronous handler overrides handle and is answered within start; an asynchronous one overrides start and
// ends in finalize, its later work running through complete.
class RequestHandler : public QObject
{
    Q_OBJECT

public:
    // No connection, no session, user 0 and no server until init.
    RequestHandler();

    // Called by the factories right after construction.
    void init(qint64 userId, TorvexServer *server, const QByteArray &connectionId, const QByteArray &userSessionId);

    // Emits what handle returns, if anything, and deletes the handler on the next turn in every case.
    virtual void start();
    // Starts the handler on behalf of a native client's connection, which alone receives the response (deleted
    // once the connection has gone). Nobody else holds the handler: one that has ended when start returns is
    // deleted at once, without a trip through the event queue; one still working ends on a later turn. A start
    // that throws ends the handler through fail.
    static void startFor(RequestHandler *handler, TcpConnection *connection);
    // The new response, owned by the receiver of responseCreated, or null when there is nothing to answer.
    virtual client_server_protocol::Response *handle();

    qint64 userId() const { return m_userId; }
    TorvexServer *server() const { return m_server; }
    const QByteArray &connectionId() const { return m_connectionId; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    // Null for a pre-login handler and once the session has ended.
    UserSession *userSession() const;
    // Null for a handler of the Web API and once the connection has gone.
    TcpConnection *tcpConnection() const;
    // The client's address: the one set (the Web API's socket), else that of the connection, else null.
    QHostAddress peerAddress() const;
    void setPeerAddress(const QHostAddress &peerAddress) { m_peerAddress = peerAddress; }
    // The Web API's request the handler answers; a handler without a connection and with no requester set has
    // nobody to lose.
    void setRequester(QObject *requester) { m_requester = requester; }
    // Whether the client that asked has gone: its connection, or the Web API's request with its socket.
    bool hasLostRequester() const;
    // The request answered, whose type and id an error answer names; null when the handler has none.
    virtual const client_server_protocol::Request *answeredRequest() const { return nullptr; }
    // Ends a handler whose work threw: one Critical line names the request's type and the failure, and the
    // client is answered with the request's response carrying the failure (a connection gets a
    // ServerErrorEvent where no response type answers the request). Does nothing once the handler has ended.
    void fail(const QString &failure);
    // Runs a completion of the handler's asynchronous work on the main thread (a result back from a pool, a
    // signal of what it waits for): a storage failure or std::exception it throws ends the handler through fail,
    // instead of leaving it, and its client, waiting for an answer that never comes.
    template<class Completion>
    void complete(Completion &&completion);
    // The same for an object the handler owns (itself, or a descendant such as a login routine); an object
    // owned by no handler runs the completion as it is.
    template<class Completion>
    static void completeFor(QObject *owned, Completion &&completion);
    // The slot of an object owned by a handler, as a functor for a connection or a callback whose calls run
    // through completeFor.
    template<class Object, class... Args>
    static auto completion(Object *owned, void (Object::*slot)(Args...));
    // The handler that is the object or one of its ancestors, or null.
    static RequestHandler *owning(QObject *object);
    // What a client is told of a failed request or message of the type.
    static QString failureText(const QString &typeName);
    // What stands for the client that asked while it is there: its connection, else the Web API's request;
    // null for neither.
    QObject *requester() const;

signals:
    // The receiver takes the response over.
    void responseCreated(client_server_protocol::Response *response);

public slots:
    // The single end of an asynchronous handler, on the main thread: emits the response and deletes the handler
    // on the next turn. Once the handler has ended, the response is deleted unsent.
    void finalize(client_server_protocol::Response *response);

private:
    // Ends the handler through fail for a storage failure or std::exception; rethrows anything else.
    void failOn(const std::exception_ptr &exception);
    // A response that nobody receives is deleted here rather than lost.
    void giveAway(client_server_protocol::Response *response);
    // Deletes the handler on the next turn, or leaves that to startFor while it is starting the handler.
    void end();

    QByteArray m_connectionId;
    QByteArray m_userSessionId;
    // Unset unless given: a default address costs an allocation, and only the Web API's handlers have one.
    std::optional<QHostAddress> m_peerAddress;
    qint64 m_userId = 0;
    TorvexServer *m_server = nullptr;
    // Set by startFor: the receiver in place of responseCreated.
    QPointer<TcpConnection> m_connection;
    std::optional<QPointer<QObject>> m_requester;
    bool m_isForConnection = false;
    bool m_isStartedByCaller = false;
    bool m_hasEnded = false;
};

template<class Completion>
void RequestHandler::complete(Completion &&completion)
{
    try {
        completion();
    } catch (...) {
        failOn(std::current_exception());
    }
}

template<class Completion>
void RequestHandler::completeFor(QObject *owned, Completion &&completion)
{
    if (RequestHandler *const handler = owning(owned))
        handler->complete(std::forward<Completion>(completion));
    else
        completion();
}

template<class Object, class... Args>
auto RequestHandler::completion(Object *owned, void (Object::*slot)(Args...))
{
    return [owned, slot](Args... args) { completeFor(owned, [&] { (owned->*slot)(args...); }); };
}
