/*
 * Works out a user's intercom summary on demand from the sessions in the pool and sends it out
 * when one of them changes. No merged result is stored: a change signal leads to a new merge and
 * to one event for the connections in mutual rooms. The end of a session uses the same path,
 * because emptying its summary raises the change signal.
 */
#include "intercom/IntercomSummaryManager.h"

#include "messages/status_events/UserIntercomSummaryUpdatedEvent.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

IntercomSummaryManager::IntercomSummaryManager(UserSessionPool *userSessionPool, QObject *parent)
    : QObject(parent)
    , m_userSessionPool(userSessionPool)
{
    connect(userSessionPool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
            &IntercomSummaryManager::onUserSessionIsAboutToBeDestroyed);
    connect(userSessionPool, &UserSessionPool::userSessionUserIntercomSummaryChanged, this,
            &IntercomSummaryManager::onUserSessionUserIntercomSummaryChanged);
}

UserIntercomSummary IntercomSummaryManager::userIntercomSummary(qint64 userId) const
{
    QList<qint64> receiveAudio;
    QList<qint64> streamAudio;
    QList<qint64> receiveCamera;
    QList<qint64> streamCamera;
    // Two sessions that receive audio from rooms 3, 5 and 5, 7 append 3, 5, 5, 7, which ends up as
    // 3, 5, 7 in the merged summary.
    for (const UserSession *session : m_userSessionPool->userSessionsByUserId(userId)) {
        const UserIntercomSummary &summary = session->userIntercomSummary();
        receiveAudio.append(summary.peersToReceiveAudioFrom().roomIds());
        streamAudio.append(summary.peersToStreamAudioTo().roomIds());
        receiveCamera.append(summary.peersToReceiveCameraFrom().roomIds());
        streamCamera.append(summary.peersToStreamCameraTo().roomIds());
    }
    // The summary sorts each list and drops its duplicates.
    return UserIntercomSummary(userId, receiveAudio, streamAudio, receiveCamera, streamCamera);
}

void IntercomSummaryManager::onUserSessionIsAboutToBeDestroyed(UserSession *session)
{
    // A summary that was not empty announces its change while the session is still in the pool, so that the
    // partners receive the remaining sessions' union without it.
    session->setUserIntercomSummary(UserIntercomSummary(session->userId(), {}, {}, {}, {}));
}

void IntercomSummaryManager::onUserSessionUserIntercomSummaryChanged(UserSession *session)
{
    // The signal names one session but the event carries the user's union, so a room dropped by
    // one session stays listed while another still uses it.
    const client_server_protocol::UserIntercomSummaryUpdatedEvent event(userIntercomSummary(session->userId()));
    TorvexServerUtil(m_userSessionPool).tcpConnectionsByMutualRooms(session->userId()).sendToClients(event);
}
