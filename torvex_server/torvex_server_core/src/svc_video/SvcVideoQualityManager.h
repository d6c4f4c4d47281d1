#pragma once

#include "services/MonotonicStopwatch.h"
#include "svc_video/PendingSvcVideoFrameEvent.h"
#include "svc_video/SvcVideoStreamState.h"

#include <QList>
#include <QObject>

class GreenTimer;
class SvcVideoFrame;
class UserSessionView;

namespace client_server_protocol {
class SvcVideoFrameEvent;
class SvcVideoFrameEventConfirmationCommand;
} // namespace client_server_protocol

// The camera video that reaches one receiving session: it numbers the frame events sent to the session, holds
// them back while too many are unconfirmed, and per sender lowers or raises how many layers are forwarded as
// the receiving client's confirmations show congestion or room to spare. One per session, as its child.
class SvcVideoQualityManager : public QObject
{
public:
    explicit SvcVideoQualityManager(QObject *parent = nullptr);

    // Fills the event with the frame cut to the sender's layer count, or leaves it null to withhold the frame.
    void createSvcVideoFrameEvent(const UserSessionView &senderSession, const SvcVideoFrame &frame,
                                  client_server_protocol::SvcVideoFrameEvent *event);
    void onSvcVideoFrameEventConfirmation(const client_server_protocol::SvcVideoFrameEventConfirmationCommand &command);

    // In creation order; inactive records stay until the next sweep.
    const QList<SvcVideoStreamState> &streamStates() const { return m_streams; }
    int pendingEventCount() const { return int(m_pendingEvents.size()); }

private:
    SvcVideoStreamState &streamStateOf(const UserSessionView &senderSession);
    SvcVideoStreamState *activeStreamStateOf(const QByteArray &senderUserSessionId);
    void dropExpiredPendingEvents();
    void lowerQuality();
    void raiseQuality();
    void onSweepTimerTimeout();

    qint64 m_nextSvcVideoFrameEventId = 1;
    QList<PendingSvcVideoFrameEvent> m_pendingEvents;
    QList<SvcVideoStreamState> m_streams;
    MonotonicStopwatch m_layerCountLoweredTimer;
    MonotonicStopwatch m_layerCountRaisedTimer;
    MonotonicStopwatch m_congestionTimer;
    GreenTimer *const m_sweepTimer;
};
