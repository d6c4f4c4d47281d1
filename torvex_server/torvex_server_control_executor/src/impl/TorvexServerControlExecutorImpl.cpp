/*
 * Joins the control connection to the message processor and keeps the link pinged. Incoming bytes
 * go from ClientConnection through onIncomingMessage, which parses them and emits a typed message
 * that the processor handles before the emission returns. Outgoing messages are serialized in
 * sendMessageToServer and passed to the connection. Construction wires everything up, but
 * connecting waits for start().
 */
#include "impl/TorvexServerControlExecutorImpl.h"

#include "green_timer/GreenTimer.h"
#include "impl/ClientConnection.h"
#include "impl/NetworkMessageProcessor.h"
#include "protocol/PingRequest.h"

#include <QCoreApplication>
#include "services/ServerClock.h"
#include <QDebug>

// Callers get the abstract type and need not include the implementation's header. The returned
// object is not started yet.
TorvexServerControlExecutor *TorvexServerControlExecutor::create(Engine *engine,
                                                                  const HostPort &controlServerHostPort,
                                                                  const HostPort &listenerHostPort, QObject *parent,
                                                                  const ControlLinkTimings &timings)
{
    return new torvex_server_control_executor_impl::TorvexServerControlExecutorImpl(
        engine, controlServerHostPort, listenerHostPort, timings, parent);
}

namespace torvex_server_control_executor_impl {

namespace {

// Control requests are numbered across connections, from 1; only the main thread sends them.
qint32 nextRequestId()
{
    // The increment comes before the return, so the first id is 1 and 0 stays with null requests.
    // After pings 1 and 2, the first ping of a new connection is 3.
    static qint32 lastRequestId = 0;
    return ++lastRequestId;
}

} // namespace

TorvexServerControlExecutorImpl::TorvexServerControlExecutorImpl(Engine *engine,
                                                                 const HostPort &controlServerHostPort,
                                                                 const HostPort &listenerHostPort,
                                                                 const ControlLinkTimings &timings, QObject *parent)
    : TorvexServerControlExecutor(parent), m_engine(engine),
      m_connection(new ClientConnection(controlServerHostPort, timings, this)), m_listenerHostPort(listenerHostPort)
{
    // The pointer is not kept: the processor makes itself a child of this object and connects
    // itself to incomingMessage.
    new NetworkMessageProcessor(this);
    connect(m_connection, &ClientConnection::incomingMessage, this,
            &TorvexServerControlExecutorImpl::onIncomingMessage);
    connect(m_connection, &ClientConnection::connectedToServer, this,
            &TorvexServerControlExecutorImpl::onConnectedToServer);
    connect(m_connection, &ClientConnection::disconnectedFromServer, this,
            &TorvexServerControlExecutorImpl::onDisconnectedFromServer);
    // Created here so that linkSession() has an object to return before the first disconnect.
    m_linkSession = new QObject(this);
    m_pingTimer = new GreenTimer(this);
    connect(m_pingTimer, &GreenTimer::timeout, this, &TorvexServerControlExecutorImpl::sendPingRequestToServer);
    m_pingTimer->setInterval(timings.pingIntervalMillis);
    // The timer starts with the object and is not stopped on disconnect, so pings are also handed
    // to the connection while the link is down.
    m_pingTimer->start();
}

void TorvexServerControlExecutorImpl::start()
{
    m_connection->start();
}

void TorvexServerControlExecutorImpl::sendMessageToServer(const torvex_server_control_protocol::NetworkMessage &message)
{
    m_connection->sendToServer(message.toByteArray());
}

void TorvexServerControlExecutorImpl::onIncomingMessage(const QByteArray &message)
{
    const auto read = torvex_server_control_protocol::NetworkMessage::createFromByteArray(message);
    // Unreadable bytes are logged and dropped; the connection stays open and the next message is
    // handled as usual.
    if (read == nullptr) {
        qCritical() << "Cannot create Message from QByteArray";
        return;
    }
    // The local smart pointer owns the message and frees it when this method returns, so a
    // receiver must copy whatever it needs later.
    Q_EMIT incomingMessage(read.get());
}

void TorvexServerControlExecutorImpl::onConnectedToServer()
{
    // Pinging at once saves the server from waiting up to a full interval for the first message,
    // which also carries this process's id.
    sendPingRequestToServer();
}

void TorvexServerControlExecutorImpl::onDisconnectedFromServer()
{
    // The delete is immediate rather than deferred, so work bound to the old session is cut off
    // before a new connection can begin. The replacement has to follow at once, since
    // linkSession() hands out this pointer unchecked.
    delete m_linkSession;
    m_linkSession = new QObject(this);
}

void TorvexServerControlExecutorImpl::sendPingRequestToServer()
{
    sendMessageToServer(torvex_server_control_protocol::PingRequest(
        nextRequestId(), ServerClock::utcMillis(), QCoreApplication::applicationPid()));
}

} // namespace torvex_server_control_executor_impl
