#pragma once

#include "RequestHandler.h"
#include "directory/PasswordVerifierThreadPool.h"

#include <utility>

namespace network_message_processor_impl {

// Password work queued by a request handler or an object it owns: the pool's run, whose result is handed on
// through RequestHandler::completeFor, so that a completion that throws ends the handler with its error answer.
class HandlerPasswordWork
{
public:
    template<class Receiver, class Work, class OnResult>
    [[nodiscard]] static bool run(const char *purpose, Receiver *receiver, Work work, OnResult onResult)
    {
        return PasswordVerifierThreadPool::run(
            purpose, receiver, std::move(work),
            [onResult = std::move(onResult)](Receiver *owned, const auto &result) {
                RequestHandler::completeFor(owned, [&] { onResult(owned, result); });
            });
    }
};

} // namespace network_message_processor_impl
