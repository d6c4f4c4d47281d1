#pragma once

#include <QObject>

#include <deque>
#include <functional>

// Holds what the main thread hands on to the world outside the process (frames for the socket workers, Web API
// answers, event-stream texts, pushes, mail) while the writes of the turn wait for their COMMIT, and lets it go
// in the order it came once the COMMIT has returned: no client hears of what is not stored. Main thread only.
class TcpSendHold : public QObject
{
    Q_OBJECT

public:
    using Delivery = std::function<void()>;

    // mustHold tells whether the turn's writes still wait for their COMMIT.
    TcpSendHold(std::function<bool()> mustHold, QObject *parent);

    // Whether a delivery now must wait: the turn wrote, or earlier deliveries still wait.
    bool isHolding() const { return !m_held.empty() || m_mustHold(); }
    // Runs the delivery at once unless the hold is holding; then after everything held before it.
    void deliver(Delivery delivery);

public slots:
    // Runs everything held, in order; what a delivery hands on meanwhile goes after it.
    void release();

private:
    std::function<bool()> m_mustHold;
    std::deque<Delivery> m_held;
};
