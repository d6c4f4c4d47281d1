/*
 * Adapts the video sent to one receiver by feedback from its confirmations. Each forwarded frame
 * becomes a pending event, and its confirmation turns that event into a delay sample of the
 * sender's stream. A full pending list or a stream with too much delay growth takes away one
 * layer, while a confirmation without congestion may give one back. Stopwatches space these steps
 * out, and a sweep discards the records of silent senders.
 */
#include "svc_video/SvcVideoQualityManager.h"

#include "green_timer/GreenTimer.h"
#include "messages/relay/SvcVideoFrameEventConfirmationCommand.h"
#include "messages/svc_video/SvcVideoFrameEvent.h"
#include "services/ServerClock.h"
#include "services/UserSessionView.h"
#include "values/SvcVideoFrame.h"

#include <algorithm>

namespace {

// Counts the unconfirmed events of all senders together, since they share the one receiver.
constexpr int SvcPendingEventLimit = 40;
// A client whose connection dropped never confirms what was in flight; without an end, its session would be
// stuck at the limit and never get a frame again.
constexpr qint64 SvcPendingEventLifetimeMillis = 10000;
// A fraction of the sending interval: frames sent over 1000 ms must arrive over more than 1080 ms
// to count as congestion.
constexpr double SvcCongestionThreshold = 0.08;
constexpr qint64 SvcLoweringIntervalMillis = 2500;
constexpr qint64 SvcRaisingIntervalMillis = 20000;
constexpr qint64 SvcSweepIntervalMillis = 30000;

} // namespace

SvcVideoQualityManager::SvcVideoQualityManager(QObject *parent)
    : QObject(parent)
    , m_sweepTimer(new GreenTimer(this))
{
    m_sweepTimer->setInterval(SvcSweepIntervalMillis);
    connect(m_sweepTimer, &GreenTimer::timeout, this, &SvcVideoQualityManager::onSweepTimerTimeout);
}

void SvcVideoQualityManager::createSvcVideoFrameEvent(const UserSessionView &senderSession,
                                                      const SvcVideoFrame &frame,
                                                      client_server_protocol::SvcVideoFrameEvent *event)
{
    // Comes before the limit check, so a sender whose frames are being withheld still counts as
    // active and can be lowered. The reference points into m_streams and holds only while nothing
    // is added or removed there.
    SvcVideoStreamState &stream = streamStateOf(senderSession);
    dropExpiredPendingEvents();
    if (m_pendingEvents.size() >= SvcPendingEventLimit) {
        lowerQuality();
        return;
    }

    const QList<SvcVideoFrame::Layer> &layers = frame.layers();
    // The count only falls here; it rises again only by raiseQuality.
    if (layers.size() < stream.layerCount())
        stream.setLayerCount(int(layers.size()));
    // Keeps the leading layers: with a count of 2, a frame of three layers goes out with its first
    // two. The minimum matters for a frame without layers, because the count is clamped to at
    // least 1 and would exceed the list.
    const SvcVideoFrame forwardedFrame(frame.sequenceNumber(), frame.isKeyFrame(), layers.first(
                                           std::min<qsizetype>(stream.layerCount(), layers.size())),
                                       frame.originalSize());

    // One sequence serves all senders, so a confirmation is matched by its id alone.
    const qint64 eventId = m_nextSvcVideoFrameEventId++;
    m_pendingEvents.append(PendingSvcVideoFrameEvent{senderSession.userSessionId(), eventId,
                                                     ServerClock::utcMillis(), 0, ServerClock::monotonicMillis()});
    *event = client_server_protocol::SvcVideoFrameEvent(eventId, senderSession.userId(), forwardedFrame);
}

void SvcVideoQualityManager::onSvcVideoFrameEventConfirmation(
    const client_server_protocol::SvcVideoFrameEventConfirmationCommand &command)
{
    const auto pending = std::find_if(m_pendingEvents.begin(), m_pendingEvents.end(),
                                      [&command](const PendingSvcVideoFrameEvent &candidate) {
                                          return candidate.m_svcVideoFrameEventId == command.svcVideoFrameEventId();
                                      });
    // An expired or already confirmed id ends here, so a repeated confirmation cannot add a second
    // sample.
    if (pending == m_pendingEvents.end())
        return;
    // Copied first, because erase invalidates the iterator.
    PendingSvcVideoFrameEvent confirmedEvent = *pending;
    m_pendingEvents.erase(pending);
    confirmedEvent.m_receivedUtcMillis = command.clientUtcTimestampInMillis();

    SvcVideoStreamState *const stream = activeStreamStateOf(confirmedEvent.m_senderUserSessionId);
    if (!stream)
        return;
    stream->addSample(confirmedEvent);

    // Congestion on any active stream counts, not just on the one confirmed, and it rules out
    // raising.
    for (const SvcVideoStreamState &candidate : std::as_const(m_streams)) {
        if (candidate.isActive() && candidate.delayGrowth() > SvcCongestionThreshold) {
            lowerQuality();
            return;
        }
    }
    raiseQuality();
}

SvcVideoStreamState &SvcVideoQualityManager::streamStateOf(const UserSessionView &senderSession)
{
    SvcVideoStreamState *stream = activeStreamStateOf(senderSession.userSessionId());
    if (!stream) {
        // A sender back after a silence starts over; its old record waits for the sweep.
        m_streams.append(SvcVideoStreamState(senderSession.userSessionId()));
        stream = &m_streams.last();
    }
    stream->restartActivityTimer();
    // Leaves a running sweep alone, so a steady flow of frames does not keep restarting it.
    if (!m_sweepTimer->isActive())
        m_sweepTimer->start();
    return *stream;
}

SvcVideoStreamState *SvcVideoQualityManager::activeStreamStateOf(const QByteArray &senderUserSessionId)
{
    for (SvcVideoStreamState &stream : m_streams) {
        // The activity check keeps a sender's old record from being picked beside its newer one.
        if (stream.isActive() && stream.senderUserSessionId() == senderUserSessionId)
            return &stream;
    }
    return nullptr;
}

void SvcVideoQualityManager::dropExpiredPendingEvents()
{
    // In creation order, so the expired ones lead the list.
    const qint64 now = ServerClock::monotonicMillis();
    qsizetype expiredCount = 0;
    while (expiredCount < m_pendingEvents.size()
           && now - m_pendingEvents.at(expiredCount).m_sentMonotonicMillis > SvcPendingEventLifetimeMillis)
        ++expiredCount;
    m_pendingEvents.remove(0, expiredCount);
}

void SvcVideoQualityManager::lowerQuality()
{
    // Noted even when no layer is taken away, because raiseQuality waits for 20 seconds without
    // congestion.
    m_congestionTimer.restart();
    if (m_layerCountLoweredTimer.elapsedMillis() < SvcLoweringIntervalMillis)
        return;
    // Takes from the stream with the most layers, the earliest record on a tie: counts 2, 3, 3
    // become 2, 2, 3. Streams at the minimum are passed over, so no sender is cut off entirely.
    SvcVideoStreamState *highest = nullptr;
    for (SvcVideoStreamState &stream : m_streams) {
        if (stream.isActive() && stream.layerCount() > SvcVideoStreamState::MinLayerCount
            && (!highest || stream.layerCount() > highest->layerCount()))
            highest = &stream;
    }
    if (!highest)
        return;
    highest->setLayerCount(highest->layerCount() - 1);
    m_layerCountLoweredTimer.restart();
}

void SvcVideoQualityManager::raiseQuality()
{
    if (m_layerCountRaisedTimer.elapsedMillis() < SvcRaisingIntervalMillis
        || m_congestionTimer.elapsedMillis() < SvcRaisingIntervalMillis)
        return;
    // The stream with the fewest layers gains first: counts 1 and 2 become 2 and 2. If the sender
    // offers fewer layers than the new count, its next frame brings the count down again.
    SvcVideoStreamState *lowest = nullptr;
    for (SvcVideoStreamState &stream : m_streams) {
        if (stream.isActive() && stream.layerCount() < SvcVideoStreamState::MaxLayerCount
            && (!lowest || stream.layerCount() < lowest->layerCount()))
            lowest = &stream;
    }
    if (!lowest)
        return;
    lowest->setLayerCount(lowest->layerCount() + 1);
    m_layerCountRaisedTimer.restart();
}

void SvcVideoQualityManager::onSweepTimerTimeout()
{
    m_streams.removeIf([](const SvcVideoStreamState &stream) { return !stream.isActive(); });
    // streamStateOf starts the timer again with the next frame.
    if (m_streams.isEmpty())
        m_sweepTimer->stop();
}
