#pragma once

#include <QObject>

#include <functional>

class QTimer;

// Watches the event loop of the thread it lives in: a 100 ms timer that logs a warning whenever a tick
// comes more than 100 ms late, with the time beyond the period.
class EventLoopFreezeLogger : public QObject
{
    Q_OBJECT

public:
    // Milliseconds since 1970-01-01 UTC.
    using Clock = std::function<qint64()>;

    static constexpr int periodMillis = 100;

    explicit EventLoopFreezeLogger(QObject *parent = nullptr);
    EventLoopFreezeLogger(Clock clock, QObject *parent);

public slots:
    void onService();

private:
    Clock m_clock;
    qint64 m_lastServiceTime;
    QTimer *m_timer;
};
