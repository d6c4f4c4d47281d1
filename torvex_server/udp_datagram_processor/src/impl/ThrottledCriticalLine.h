#pragma once

#include <QObject>
#include <QString>

class GreenTimer;

namespace udp_datagram_processor_impl {

// A Critical line that a peer can trigger at will, written at most once per window: the first occurrence at
// once, the ones that follow within the window as one line with their count when it ends.
class ThrottledCriticalLine : public QObject
{
public:
    ThrottledCriticalLine(const QString &text, qint64 windowMillis, QObject *parent = nullptr);

    void report();

private:
    void onWindowEnded();

    QString m_text;
    GreenTimer *m_window;
    qint64 m_suppressedCount = 0;
};

} // namespace udp_datagram_processor_impl
