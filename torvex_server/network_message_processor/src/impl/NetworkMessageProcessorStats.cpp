/*
 * Times one message at a time between a start and a finish call and adds the result to a counter
 * for the message's type. A timer prints the counters and empties them. The calls must come in
 * pairs, start first, because only one start time is held.
 */
#include "impl/NetworkMessageProcessorStats.h"

#include "green_timer/GreenTimer.h"

#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <chrono>
#include <vector>

namespace network_message_processor_impl {

using client_server_protocol::NetworkMessageType;

namespace {

constexpr qint64 NanosPerMilli = 1000000;

qint64 steadyClockNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

NetworkMessageProcessorStats::NetworkMessageProcessorStats(QObject *parent)
    : QObject(parent)
    , m_clock(&steadyClockNanos)
    , m_dumpTimer(new GreenTimer(this))
{
    connect(m_dumpTimer, &GreenTimer::timeout, this, &NetworkMessageProcessorStats::dump);
    m_dumpTimer->startWithInterval(DumpIntervalMillis);
}

void NetworkMessageProcessorStats::setClock(Clock clock)
{
    // Falls back here so that m_clock is never null and can be called unchecked.
    m_clock = clock ? clock : &steadyClockNanos;
}

void NetworkMessageProcessorStats::onProcessingStarted()
{
    m_startNanos = m_clock();
}

void NetworkMessageProcessorStats::onProcessingFinished(NetworkMessageType type)
{
    const qint64 elapsedNanos = m_clock() - m_startNanos;
    // The limit is inclusive: 51000000 ns warns and prints 51, while 50999999 ns stays silent.
    if (elapsedNanos >= SlowMessageNanos)
        qWarning() << elapsedNanos / NanosPerMilli << "millis elapsed by" << type.name();
    // The first message of a type creates its counter, with zeros.
    Counter &counter = m_counters[type.value()];
    ++counter.count;
    counter.totalNanos += elapsedNanos;
}

void NetworkMessageProcessorStats::dump()
{
    struct Entry
    {
        qint16 type;
        Counter counter;
    };
    // The hash has no order of its own, so its entries are copied out for sorting.
    std::vector<Entry> entries;
    entries.reserve(m_counters.size());
    for (auto it = m_counters.cbegin(); it != m_counters.cend(); ++it)
        entries.push_back({it.key(), it.value()});
    // Equal totals in type order, so that the line does not depend on the hash.
    std::sort(entries.begin(), entries.end(), [](const Entry &left, const Entry &right) {
        if (left.counter.totalNanos != right.counter.totalNanos)
            return left.counter.totalNanos > right.counter.totalNanos;
        return left.type < right.type;
    });
    QStringList texts;
    texts.reserve(qsizetype(entries.size()));
    for (const Entry &entry : entries) {
        // Three messages of 7900000 ns in total print as name:3:7, since the division drops the
        // fraction.
        texts.append(NetworkMessageType(entry.type).name() + QLatin1Char(':') + QString::number(entry.counter.count)
                     + QLatin1Char(':') + QString::number(entry.counter.totalNanos / NanosPerMilli));
    }
    qDebug().noquote() << QStringLiteral("NetworkMessageProcessorStats[") + texts.join(QStringLiteral(", "))
                              + QLatin1Char(']');
    // Each line thus covers only the time since the previous dump.
    m_counters.clear();
}

} // namespace network_message_processor_impl
