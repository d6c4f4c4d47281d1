#pragma once

#include <QtGlobal>

// One hand-driven clock for "now" in the code under test and for the GreenTimer schedule, installed while an
// object lives.
class PushTestClock
{
public:
    explicit PushTestClock(qint64 startMillis = 1'800'000'000'000);
    ~PushTestClock();
    PushTestClock(const PushTestClock &) = delete;
    PushTestClock &operator=(const PushTestClock &) = delete;

    static qint64 now();
    static void set(qint64 millis);
    static void advance(qint64 millis);
};
