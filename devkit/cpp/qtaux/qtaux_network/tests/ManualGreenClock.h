#pragma once

#include <QtGlobal>

// Stops the time of every GreenTimer of the process while it lives; tickAt moves it on and runs the calling
// thread's schedule at once. One at a time.
class ManualGreenClock
{
public:
    ManualGreenClock();
    ~ManualGreenClock();
    ManualGreenClock(const ManualGreenClock &) = delete;
    ManualGreenClock &operator=(const ManualGreenClock &) = delete;

    // The time becomes the start plus the given milliseconds, and what is due by then fires.
    void tickAt(qint64 elapsedMillis);

private:
    static qint64 now();

    qint64 m_startMillis = 0;
};
