#include "TcpSendHold.h"

#include <utility>

TcpSendHold::TcpSendHold(std::function<bool()> mustHold, QObject *parent)
    : QObject(parent)
    , m_mustHold(std::move(mustHold))
{
}

void TcpSendHold::deliver(Delivery delivery)
{
    if (isHolding())
        m_held.push_back(std::move(delivery));
    else
        delivery();
}

void TcpSendHold::release()
{
    // One at a time: a delivery that hands on more finds the rest still held and queues behind it.
    while (!m_held.empty()) {
        const Delivery delivery = std::move(m_held.front());
        m_held.pop_front();
        delivery();
    }
}
