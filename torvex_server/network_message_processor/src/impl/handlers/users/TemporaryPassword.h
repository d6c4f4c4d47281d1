#pragma once

#include <QString>

namespace network_message_processor_impl {

// 32 lower-case hexadecimal characters from the secure generator, for an account whose password is reset or
// not given.
QString newTemporaryPassword();

} // namespace network_message_processor_impl
