#pragma once

#include <QObject>

class GreenTimerContext;

// A timer without an operating-system timer of its own: the timers started in one thread are
// scheduled by that thread's GreenTimerContext, which one Qt timer drives on a 50 ms grid. The thread that
// starts a timer must run an event loop, and should be the one that stops, queries and destroys it.
class GreenTimer : public QObject
{
    Q_OBJECT

public:
    explicit GreenTimer(QObject *parent = nullptr);

    qint64 interval() const { return m_interval; }
    // A scheduled timer keeps its current due time; the new interval counts from the next start.
    void setInterval(qint64 intervalMillis);
    bool isSingleShot() const { return m_singleShot; }
    void setSingleShot(bool singleShot);

    // Schedules the timer from now on the calling thread's context, restarting it when active.
    void start();
    void startWithInterval(qint64 intervalMillis);
    void stop();
    bool isActive() const;

Q_SIGNALS:
    void timeout();

private:
    friend class GreenTimerContext;
    void fire();

    qint64 m_interval = 0;
    bool m_singleShot = false;
};
