#pragma once

#include <QtGlobal>

#include <atomic>

// Stops the time of every GreenTimer of the process while it lives: it reads the start time until moved on by
// hand. The system clock comes back on destruction. One at a time.
class TestGreenClock
{
public:
    TestGreenClock();
    ~TestGreenClock();
    TestGreenClock(const TestGreenClock &) = delete;
    TestGreenClock &operator=(const TestGreenClock &) = delete;

    qint64 startMillis() const { return m_startMillis; }
    // The time becomes start plus the given milliseconds; timers see it at their thread's next tick.
    void setElapsed(qint64 elapsedMillis);
    // As setElapsed, and runs the calling thread's schedule at once, so what is due by then has fired.
    void tickAt(qint64 elapsedMillis);

private:
    static qint64 read();

    static std::atomic<qint64> s_nowMillis;
    qint64 m_startMillis = 0;
};
