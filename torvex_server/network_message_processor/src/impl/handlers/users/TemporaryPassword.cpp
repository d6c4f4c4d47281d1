/*
 * Writes each of 16 random bytes as two hexadecimal digits.
 */
#include "impl/handlers/users/TemporaryPassword.h"

#include "misc/RandomValues.h"

namespace network_message_processor_impl {

QString newTemporaryPassword()
{
    return QString::fromLatin1(randomBytes(16).toHex());
}

} // namespace network_message_processor_impl
