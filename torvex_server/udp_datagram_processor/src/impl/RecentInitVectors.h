#pragma once

#include <QList>
#include <QSet>
#include <QtGlobal>

namespace udp_datagram_processor_impl {

// The first 8 bytes of the initialisation vectors of a connection's latest accepted datagrams. The datagrams
// carry no counter or MAC, so a captured one, sent again from a forged source, would otherwise be accepted
// and move the session's audio to that source; a vector seen before marks such a copy.
class RecentInitVectors
{
public:
    static constexpr int Capacity = 512;

    bool contains(quint64 vectorPrefix) const { return m_known.contains(vectorPrefix); }
    // Forgets the oldest prefix once Capacity are known; the prefix must not be known yet.
    void remember(quint64 vectorPrefix);

private:
    // Oldest first until it holds Capacity, then a ring whose oldest is at m_next: it grows with the datagrams,
    // so that the many sessions that send none hold nothing here.
    QList<quint64> m_ring;
    qsizetype m_next = 0;
    QSet<quint64> m_known;
};

} // namespace udp_datagram_processor_impl
