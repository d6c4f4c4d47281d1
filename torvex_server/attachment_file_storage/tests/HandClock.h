#pragma once

#include <QtGlobal>

// Time moved by hand, for the clocks of the progress sender and of the idle timers.
struct HandClock
{
    static inline qint64 now = 0;
    static qint64 read() { return now; }
};
