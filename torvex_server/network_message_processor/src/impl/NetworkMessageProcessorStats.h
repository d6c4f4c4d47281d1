#pragma once

#include "core/NetworkMessageType.h"

#include <QHash>
#include <QObject>

class GreenTimer;

namespace network_message_processor_impl {

// How long the synchronous processing of each message type takes: a warning for every slow message, and once a
// minute one debug line with the totals per type, largest first, after which the totals start again.
class NetworkMessageProcessorStats : public QObject
{
    Q_OBJECT

public:
    // Nanoseconds on a monotonic clock.
    using Clock = qint64 (*)();

    static constexpr qint64 SlowMessageNanos = 51000000;
    static constexpr qint64 DumpIntervalMillis = 60000;

    explicit NetworkMessageProcessorStats(QObject *parent);

    // Null restores the system's monotonic clock.
    void setClock(Clock clock);

    void onProcessingStarted();
    void onProcessingFinished(client_server_protocol::NetworkMessageType type);
    void dump();

private:
    struct Counter
    {
        qint64 count = 0;
        qint64 totalNanos = 0;
    };

    Clock m_clock;
    qint64 m_startNanos = 0;
    QHash<qint16, Counter> m_counters;
    GreenTimer *m_dumpTimer = nullptr;
};

} // namespace network_message_processor_impl
