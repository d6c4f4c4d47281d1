/*
 * Overrides toArgs with a plain call to the shared writeArgs.
 */
#include "messages/sync/TextMessagesResponse.h"

namespace client_server_protocol {

ArgList TextMessagesResponse::toArgs() const
{
    return writeArgs();
}

} // namespace client_server_protocol
