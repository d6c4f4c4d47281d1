/*
 * Keeps ring and lookup set in step, so that a full memory drops its oldest prefix for each new
 * one.
 */
#include "impl/RecentInitVectors.h"

namespace udp_datagram_processor_impl {

void RecentInitVectors::remember(quint64 vectorPrefix)
{
    if (m_ring.size() < Capacity) {
        m_ring.append(vectorPrefix);
    } else {
        m_known.remove(m_ring.at(m_next));
        m_ring[m_next] = vectorPrefix;
        // After slot 511 the oldest is slot 0 again.
        m_next = (m_next + 1) % Capacity;
    }
    m_known.insert(vectorPrefix);
}

} // namespace udp_datagram_processor_impl
