#pragma once

#include <QtGlobal>

// The hand-driven clock of the timer contexts and the session pool, set while an instance lives.
class TestClock
{
public:
    TestClock();
    ~TestClock();
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    static qint64 now();
    static void advance(qint64 millis);
};
