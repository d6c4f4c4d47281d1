#pragma once

#include <QtGlobal>

namespace network_message_processor_impl {

// The number of entities a client may ask for in one list. The storage reads a negative limit as "no limit", so
// it must never reach it unchecked.
class ListLimit
{
public:
    static constexpr qint32 Max = 10000;

    // 0 stays 0; a negative limit, or one above Max, becomes Max.
    static constexpr qint32 clamp(qint32 limit) { return limit < 0 || limit > Max ? Max : limit; }
};

} // namespace network_message_processor_impl
