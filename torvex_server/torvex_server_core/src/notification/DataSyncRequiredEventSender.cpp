#include "notification/DataSyncRequiredEventSender.h"

#include "green_timer/GreenTimer.h"
#include "messages/connection/DataSyncRequiredEvent.h"
#include "sessions/TorvexServerUtil.h"

DataSyncRequiredEventSender::DataSyncRequiredEventSender(const UserSessionPool *userSessionPool, QObject *parent)
    : QObject(parent)
    , m_userSessionPool(userSessionPool)
    , m_timer(new GreenTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &GreenTimer::timeout, this, &DataSyncRequiredEventSender::onService);
}

void DataSyncRequiredEventSender::addUserIds(const QList<qint64> &userIds)
{
    for (qint64 userId : userIds) {
        if (!m_pendingUserIds.contains(userId)) {
            m_pendingUserIds.insert(userId);
            m_pendingUserIdsInOrder.append(userId);
        }
    }
    if (!m_pendingUserIds.isEmpty())
        m_timer->startWithInterval(QuietTimeInMillis);
}

void DataSyncRequiredEventSender::onService()
{
    // Taken first, so that a change made while sending starts a window of its own.
    m_pendingUserIds.clear();
    const QList<qint64> userIds = std::exchange(m_pendingUserIdsInOrder, {});
    // One list for the window, so that the recipients are sorted out once, not once per user.
    TorvexServerUtil(m_userSessionPool)
        .tcpConnectionsByUserIds(userIds)
        .sendToClients(client_server_protocol::DataSyncRequiredEvent(false));
}
