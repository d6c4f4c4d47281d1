#pragma once

#include <QtGlobal>

namespace push_notification_sender_impl {

// The time the push parts work with, in milliseconds since 1970 UTC; tests pass their own.
class PushClock
{
public:
    using Function = qint64 (*)();

    static qint64 system();
};

} // namespace push_notification_sender_impl
