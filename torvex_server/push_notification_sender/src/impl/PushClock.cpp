/*
 * Supplies the machine's wall-clock time, which can jump when that clock is set.
 */
#include "impl/PushClock.h"

#include <QDateTime>

namespace push_notification_sender_impl {

qint64 PushClock::system()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace push_notification_sender_impl
