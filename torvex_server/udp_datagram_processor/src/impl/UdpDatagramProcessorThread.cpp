/*
 * Runs the UDP side on its own thread and carries calls from other threads to it. An operation
 * becomes a function that post queues to the implementation; changes to one session go through
 * postToConnection, which adds the look-up. The thread starts in the constructor, and the
 * destructor ends its loop and waits while run deletes the implementation. Callers get no result
 * back from an operation.
 */
#include "impl/UdpDatagramProcessorThread.h"

#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "prime/StringUtil.h"
#include "UdpMembershipChange.h"
#include "sets/UserToRoomRelationSet.h"
#include "values/UserIntercomSummary.h"

namespace udp_datagram_processor_impl {

UdpDatagramProcessorThread::UdpDatagramProcessorThread(QObject *parent)
    : QThread(parent)
    , m_impl(new UdpDatagramProcessorImpl)
{
    setObjectName(StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("udp_datagram_processor_impl::UdpDatagramProcessorThread::UdpDatagramProcessorThread")));
    // moveToThread refuses an object with a parent, so the implementation is made without one and
    // needs an explicit delete.
    m_impl->moveToThread(this);
    start(QThread::InheritPriority);
}

UdpDatagramProcessorThread::~UdpDatagramProcessorThread()
{
    exit(0);
    // Once wait returns, the flag can be read without a lock. It is still false if run never ran,
    // and the object is then deleted here.
    wait();
    if (!m_isImplDeleted)
        delete m_impl;
}

void UdpDatagramProcessorThread::run()
{
    exec();
    // The socket and its notifiers belong to this thread: deleting them from another one would warn.
    delete m_impl;
    m_isImplDeleted = true;
}

void UdpDatagramProcessorThread::createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                                                     const QByteArray &userSessionIdHash)
{
    post([=](UdpDatagramProcessorImpl *impl) {
        impl->udpConnectionPool()->createUdpConnection(userId, userSessionId, userSessionIdHash);
    });
}

void UdpDatagramProcessorThread::deleteUdpConnectionByUserSessionId(const QByteArray &userSessionId)
{
    post([=](UdpDatagramProcessorImpl *impl) {
        impl->udpConnectionPool()->deleteUdpConnectionByUserSessionId(userSessionId);
    });
}

void UdpDatagramProcessorThread::setVoiceEchoEnabled(const QByteArray &userSessionId, bool isVoiceEchoEnabled)
{
    postToConnection(userSessionId,
                     [=](UdpConnection *connection) { connection->m_isVoiceEchoEnabled = isVoiceEchoEnabled; });
}

void UdpDatagramProcessorThread::setUdpCryptKey(const QByteArray &userSessionId, const QByteArray &udpCryptKey)
{
    // A key of any size is stored; while hasValidUdpCryptKey rejects it, the relay neither
    // decrypts from the session nor encrypts for it.
    postToConnection(userSessionId, [=](UdpConnection *connection) { connection->m_udpCryptKey = udpCryptKey; });
}

void UdpDatagramProcessorThread::setUserIntercomSummary(const QByteArray &userSessionId,
                                                        const UserIntercomSummary &userIntercomSummary)
{
    postToConnection(userSessionId,
                     [=](UdpConnection *connection) { connection->m_userIntercomSummary = userIntercomSummary; });
}

void UdpDatagramProcessorThread::setUserToRoomRelations(const UserToRoomRelationSet &userToRoomRelations)
{
    // The capture copies the set, not the reference, so the caller's own may be gone when the
    // operation runs.
    post([=](UdpDatagramProcessorImpl *impl) {
        impl->udpDatagramDispatcher()->setUserToRoomRelations(userToRoomRelations);
    });
}

void UdpDatagramProcessorThread::applyMembershipChange(const UdpMembershipChange &change)
{
    post([=](UdpDatagramProcessorImpl *impl) { impl->udpDatagramDispatcher()->applyMembershipChange(change); });
}

void UdpDatagramProcessorThread::restartUdpListener(quint16 port)
{
    post([=](UdpDatagramProcessorImpl *impl) { impl->restartUdpListener(port); });
}

void UdpDatagramProcessorThread::post(std::function<void(UdpDatagramProcessorImpl *impl)> operation)
{
    UdpDatagramProcessorImpl *const impl = m_impl;
    // Queued even when called on the UDP thread itself, so that a call does not overtake earlier
    // ones. Operations still waiting when the implementation is deleted are dropped with it.
    QMetaObject::invokeMethod(impl, [impl, operation = std::move(operation)] { operation(impl); },
                              Qt::QueuedConnection);
}

void UdpDatagramProcessorThread::postToConnection(const QByteArray &userSessionId,
                                                  std::function<void(UdpConnection *connection)> change)
{
    post([userSessionId, change = std::move(change)](UdpDatagramProcessorImpl *impl) {
        // Looked up when the operation runs, not when it is queued: a connection whose creation
        // was queued just before is found, and a change for a session deleted meanwhile does
        // nothing.
        if (UdpConnection *const connection = impl->udpConnectionPool()->udpConnectionByUserSessionId(userSessionId))
            change(connection);
    });
}

} // namespace udp_datagram_processor_impl
