/*
 * Writes one fixed critical text at once when no window runs, then counts repeats until the
 * single-shot timer ends the window and a summary goes out.
 */
#include "impl/ThrottledCriticalLine.h"

#include "green_timer/GreenTimer.h"

#include <QtDebug>

namespace udp_datagram_processor_impl {

ThrottledCriticalLine::ThrottledCriticalLine(const QString &text, qint64 windowMillis, QObject *parent)
    : QObject(parent)
    , m_text(text)
    , m_window(new GreenTimer(this))
{
    m_window->setSingleShot(true);
    m_window->setInterval(windowMillis);
    connect(m_window, &GreenTimer::timeout, this, &ThrottledCriticalLine::onWindowEnded);
}

void ThrottledCriticalLine::report()
{
    if (m_window->isActive()) {
        ++m_suppressedCount;
        return;
    }
    qCritical().noquote() << m_text;
    m_window->start();
}

void ThrottledCriticalLine::onWindowEnded()
{
    if (m_suppressedCount == 0)
        return;
    // Five reports within a 10'000 ms window: the first is written at once, and this line says "4
    // more times in the last 10 s".
    qCritical().noquote() << QStringLiteral("%1 (%2 more times in the last %3 s)")
                                 .arg(m_text)
                                 .arg(m_suppressedCount)
                                 .arg(m_window->interval() / 1000);
    m_suppressedCount = 0;
    // The summary opens a window of its own, so a report right after it is counted, not written.
    m_window->start();
}

} // namespace udp_datagram_processor_impl
