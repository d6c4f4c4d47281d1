#pragma once

#include <QtGlobal>

// Milliseconds elapsed since the last (re)start on the server's monotonic clock; started when made.
class MonotonicStopwatch
{
public:
    MonotonicStopwatch();

    void restart();
    qint64 elapsedMillis() const;

private:
    qint64 m_startMillis = 0;
};
