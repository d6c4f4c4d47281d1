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
    for (qint64 userId : userIds)
        m_userIds.insert(userId);
    if (!m_userIds.isEmpty())
        m_timer->startWithInterval(QuietTimeInMillis);
}

void DataSyncRequiredEventSender::onService()
{
    // Taken first, so that a change made while sending starts a window of its own.
    const QSet<qint64> userIds = std::exchange(m_userIds, {});
    const client_server_protocol::DataSyncRequiredEvent event(false);
    const TorvexServerUtil util(m_userSessionPool);
    for (qint64 userId : userIds)
        util.tcpConnectionsByUserId(userId).sendToClients(event);
}
