#pragma once

#include "directory/PasswordVerifierThreadPool.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <utility>

namespace network_message_processor_impl {

// Runs Argon2 work on the password pool and hands its result back on the main thread, unless the receiver has
// been deleted meanwhile. The receiver is only ever looked at on the main thread, where it is deleted.
template<class Receiver, class Work, class OnResult>
void runOnPasswordPool(Receiver *receiver, Work work, OnResult onResult)
{
    const QPointer<Receiver> guard(receiver);
    PasswordVerifierThreadPool::instance()->start([guard, work = std::move(work), onResult = std::move(onResult)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, onResult, result = work()] {
                if (guard)
                    onResult(guard.data(), result);
            },
            Qt::QueuedConnection);
    });
}

} // namespace network_message_processor_impl
