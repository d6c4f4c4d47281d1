#include "WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

bool waitUntil(const std::function<bool()> &condition, int timeoutMillis)
{
    // Like qWaitFor, no event is handled when the condition already holds: one might change it again.
    if (condition())
        return true;
    constexpr int LookMillis = 10;
    const QDeadlineTimer deadline(timeoutMillis, Qt::PreciseTimer);
    QTimer look;
    look.start(LookMillis);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition())
            return true;
    } while (!deadline.hasExpired());
    return condition();
}
