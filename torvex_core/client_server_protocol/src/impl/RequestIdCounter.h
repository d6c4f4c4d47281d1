#pragma once

#include <QtGlobal>

#include <atomic>

namespace client_server_protocol_impl {

// Hands out signed 32-bit ids in order from any thread; after the largest id it wraps to the smallest.
class RequestIdCounter
{
public:
    explicit RequestIdCounter(qint32 firstId = 1) : m_nextId(firstId) {}

    // One sequentially consistent fetch-and-add; signed atomics wrap by definition.
    qint32 next() { return m_nextId.fetch_add(1); }

private:
    std::atomic<qint32> m_nextId;
};

} // namespace client_server_protocol_impl
