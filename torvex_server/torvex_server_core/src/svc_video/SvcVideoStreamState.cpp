#include "svc_video/SvcVideoStreamState.h"

#include <algorithm>

namespace {

constexpr double SvcDelayGrowthKeptWeight = 0.95;
constexpr double SvcDelayGrowthNewWeight = 0.05;

// The received times come from the client and may be anything: their difference is taken in doubles, which
// are exact for every real clock value and cannot overflow.
double svcReceivedDifference(const PendingSvcVideoFrameEvent &later, const PendingSvcVideoFrameEvent &earlier)
{
    return double(later.m_receivedUtcMillis) - double(earlier.m_receivedUtcMillis);
}

} // namespace

SvcVideoStreamState::SvcVideoStreamState(const QByteArray &senderUserSessionId)
    : m_senderUserSessionId(senderUserSessionId)
{
}

bool SvcVideoStreamState::isActive() const
{
    return m_activityTimer.elapsedMillis() <= ActivityWindowMillis;
}

void SvcVideoStreamState::restartActivityTimer()
{
    m_activityTimer.restart();
}

void SvcVideoStreamState::setLayerCount(int layerCount)
{
    m_layerCount = std::clamp(layerCount, MinLayerCount, MaxLayerCount);
}

void SvcVideoStreamState::addSample(const PendingSvcVideoFrameEvent &confirmedEvent)
{
    m_samples.append(confirmedEvent);
    if (m_samples.size() == SampleWindow) {
        const PendingSvcVideoFrameEvent &first = m_samples.constFirst();
        const PendingSvcVideoFrameEvent &last = m_samples.constLast();
        const qint64 sentSpan = last.m_sentUtcMillis - first.m_sentUtcMillis;
        // All sent in one millisecond, or across a step back of the wall clock: no growth can be told.
        m_delayGrowth = sentSpan > 0 ? (svcReceivedDifference(last, first) - double(sentSpan)) / double(sentSpan) : 0;
    } else if (m_samples.size() > SampleWindow) {
        const PendingSvcVideoFrameEvent &newest = m_samples.constLast();
        const PendingSvcVideoFrameEvent &previous = m_samples.at(m_samples.size() - 2);
        const qint64 sentInterval = newest.m_sentUtcMillis - previous.m_sentUtcMillis;
        if (sentInterval > 0) {
            const double stretch =
                (svcReceivedDifference(newest, previous) - double(sentInterval)) / double(sentInterval);
            m_delayGrowth = SvcDelayGrowthKeptWeight * m_delayGrowth + SvcDelayGrowthNewWeight * stretch;
        }
        m_samples.removeFirst();
    }
}
