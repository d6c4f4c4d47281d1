#pragma once

#include "services/MonotonicStopwatch.h"
#include "svc_video/PendingSvcVideoFrameEvent.h"

#include <QByteArray>
#include <QList>

// A receiver's view of one sender's camera video: how many layers are forwarded, and how much the receiving
// client's intervals between frames stretch against the server's intervals between sending them.
class SvcVideoStreamState
{
public:
    static constexpr qint64 ActivityWindowMillis = 10000;
    static constexpr int SampleWindow = 32;
    static constexpr int MinLayerCount = 1;
    static constexpr int MaxLayerCount = 3;

    explicit SvcVideoStreamState(const QByteArray &senderUserSessionId);

    const QByteArray &senderUserSessionId() const { return m_senderUserSessionId; }
    // Active while its last frame is at most the activity window old.
    bool isActive() const;
    void restartActivityTimer();

    int layerCount() const { return m_layerCount; }
    // Clamped to the forwardable range.
    void setLayerCount(int layerCount);

    double delayGrowth() const { return m_delayGrowth; }
    int sampleCount() const { return int(m_samples.size()); }
    // Adds a confirmed event: the full window sets the statistic, every later sample smooths it in.
    void addSample(const PendingSvcVideoFrameEvent &confirmedEvent);

private:
    QByteArray m_senderUserSessionId;
    MonotonicStopwatch m_activityTimer;
    QList<PendingSvcVideoFrameEvent> m_samples;
    double m_delayGrowth = 0;
    int m_layerCount = MaxLayerCount;
};
