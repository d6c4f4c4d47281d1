#include "TcpConnection.h"

#include "NetworkMessageMetaTypes.h"
#include "TcpSendHold.h"
#include "impl/OutgoingFrames.h"
#include "impl/TcpSocketWorker.h"
#include "impl/TcpSocketWorkerThread.h"
#include "misc/RandomValues.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTcpSocket>
#include <QtDebug>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using client_server_protocol::NetworkMessage;
using tcp_connection_impl::OutgoingFrames;
using tcp_connection_impl::TcpSocketWorker;
using tcp_connection_impl::TcpSocketWorkerThread;

TcpConnection::TcpConnection(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_id(randomBytes(IdSize))
{
    NetworkMessageMetaTypes::registerAll();
    m_socketWorker = new TcpSocketWorker(socket);
    if (socket)
        m_peerAddress = socket->peerAddress();

    connect(this, &TcpConnection::sendToClientWithDeletionRequested, m_socketWorker,
            &TcpSocketWorker::sendToClientWithDeletion);
    // The call is queued on the application object rather than on this connection: a message still on its
    // way when the connection goes is then deleted here instead of being dropped with the call and leaked.
    QObject *const deliveryContext =
        QCoreApplication::instance() ? static_cast<QObject *>(QCoreApplication::instance()) : this;
    connect(
        m_socketWorker, &TcpSocketWorker::networkMessageCreated, deliveryContext,
        [connection = QPointer<TcpConnection>(this)](NetworkMessage *message) {
            if (connection)
                connection->onNetworkMessageCreated(message);
            else
                delete message;
        },
        Qt::QueuedConnection);
    connect(m_socketWorker, &TcpSocketWorker::disconnectedFromHost, this, &TcpConnection::onDisconnectedFromHost);

    m_workerThread = TcpSocketWorkerThread::assignWorker(m_socketWorker);
    qDebug("TcpConnection created");
}

TcpConnection::~TcpConnection()
{
    emit isAboutToBeDestroyed(this);
    // On its own thread, behind everything it was handed: it sends that, then closes and deletes the socket.
    QMetaObject::invokeMethod(m_socketWorker, &TcpSocketWorker::closeAfterSending, Qt::QueuedConnection);
    m_socketWorker = nullptr;
    qDebug("TcpConnection destroyed");
}

void TcpConnection::setUserSessionId(const QByteArray &userSessionId)
{
    if (userSessionId.isEmpty()) {
        qCritical("The userSessionId is empty.");
        return;
    }
    if (userSessionId == m_userSessionId) {
        qCritical("The userSessionId is already set to this value.");
        return;
    }
    if (!m_userSessionId.isEmpty()) {
        qCritical("Attempt to change an already set m_userSessionId.");
        return;
    }
    m_userSessionId = userSessionId;
    emit userSessionIdSet(this);
}

void TcpConnection::clearUserSessionId()
{
    if (m_userSessionId.isEmpty())
        return;
    const QByteArray oldUserSessionId = std::exchange(m_userSessionId, QByteArray());
    emit userSessionIdCleared(this, oldUserSessionId);
}

void TcpConnection::setSendHold(TcpSendHold *sendHold)
{
    m_sendHold = sendHold;
}

void TcpConnection::sendToClient(const NetworkMessage &networkMessage)
{
    // clone logs its own failure.
    if (NetworkMessage *const copy = networkMessage.clone())
        sendToClientWithDeletion(copy);
}

bool TcpConnection::isSendHeld() const
{
    return m_sendHold && m_sendHold->isHolding();
}

void TcpConnection::sendToEach(const QList<TcpConnection *> &connections, const NetworkMessage &networkMessage)
{
    if (connections.isEmpty())
        return;
    // Framed now: the caller's message lives only during this call.
    auto frames = std::make_shared<const OutgoingFrames>(networkMessage);
    TcpSendHold *const hold = connections.constFirst()->m_sendHold;
    if (!connections.constFirst()->isSendHeld()) {
        dispatchFrames(connections, frames);
        return;
    }
    // A connection may go while the frames wait; the workers are reached only through the live ones.
    QList<QPointer<TcpConnection>> recipients(connections.cbegin(), connections.cend());
    hold->deliver([recipients = std::move(recipients), frames = std::move(frames)] {
        QList<TcpConnection *> alive;
        alive.reserve(recipients.size());
        for (const QPointer<TcpConnection> &recipient : recipients) {
            if (recipient)
                alive.append(recipient.data());
        }
        if (!alive.isEmpty())
            dispatchFrames(alive, frames);
    });
}

void TcpConnection::dispatchFrames(const QList<TcpConnection *> &connections,
                                   const std::shared_ptr<const OutgoingFrames> &frames)
{
    struct Batch
    {
        const QThread *thread;
        QList<TcpSocketWorker *> workers;
    };
    // A pool has a handful of threads: a linear search is the cheapest map. The thread is kept beside the
    // worker pointer, so that a thousand connections cost no walk through a thousand workers here.
    std::vector<Batch> batches;
    for (const TcpConnection *const connection : connections) {
        const QThread *const thread = connection->m_workerThread;
        auto batch = std::find_if(batches.begin(), batches.end(),
                                  [thread](const Batch &candidate) { return candidate.thread == thread; });
        if (batch == batches.end())
            batch = batches.insert(batches.end(), Batch{thread, {}});
        batch->workers.append(connection->m_socketWorker);
    }
    for (Batch &batch : batches) {
        // Queued on the thread behind every earlier message to these workers, and ahead of the deleteLater
        // of any of them: each worker is alive when the batch runs.
        TcpSocketWorker *const receiver = batch.workers.constFirst();
        QMetaObject::invokeMethod(
            receiver,
            [workers = std::move(batch.workers), frames] {
                for (TcpSocketWorker *const worker : workers)
                    worker->sendFrames(*frames);
            },
            Qt::QueuedConnection);
    }
}

void TcpConnection::sendToClientWithDeletion(NetworkMessage *networkMessage)
{
    if (!isSendHeld()) {
        emit sendToClientWithDeletionRequested(networkMessage);
        return;
    }
    // The hold owns the message until it lets it go; a message whose connection went meanwhile is deleted
    // with its delivery.
    auto owned = std::make_shared<std::unique_ptr<NetworkMessage>>(networkMessage);
    m_sendHold->deliver([connection = QPointer<TcpConnection>(this), owned = std::move(owned)] {
        if (connection)
            emit connection->sendToClientWithDeletionRequested(owned->release());
    });
}

void TcpConnection::onNetworkMessageCreated(NetworkMessage *message)
{
    // Everything connected runs inside the emission; nobody keeps the reference beyond it.
    emit networkMessage(*message, this);
    delete message;
}

void TcpConnection::onDisconnectedFromHost()
{
    emit disconnectedFromHost(this);
}
