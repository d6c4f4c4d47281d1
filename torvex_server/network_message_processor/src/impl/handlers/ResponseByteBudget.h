#pragma once

#include "impl/ListByteBudget.h"

#include <QtGlobal>

namespace network_message_processor_impl {

// The content bytes one response may carry when its message class sets no budget of its own: the protocol's list
// budget, which leaves room below the frame limit. Tests lower it to reach it with small data.
class ResponseByteBudget
{
public:
    static qint64 bytes() { return s_bytes; }
    static void setBytes(qint64 bytes) { s_bytes = bytes; }

private:
    static inline qint64 s_bytes = client_server_protocol::ListByteBudget::Default;
};

} // namespace network_message_processor_impl
