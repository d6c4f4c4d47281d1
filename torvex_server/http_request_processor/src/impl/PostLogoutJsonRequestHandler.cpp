/*
 * Turns a logout call into a protocol LogoutRequest that holds only a fresh request id; the body
 * is not read.
 */
#include "impl/PostLogoutJsonRequestHandler.h"

#include "messages/connection/LogoutRequest.h"

namespace http_request_processor_impl {

client_server_protocol::Request *PostLogoutJsonRequestHandler::createRequest()
{
    return new client_server_protocol::LogoutRequest(client_server_protocol::Request::nextRequestId());
}

} // namespace http_request_processor_impl
