#include "messages/connection/LogoutRequest.h"
#include "messages/connection/LogoutResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family connectionSamples({
    {"LogoutRequest", [] { return new LogoutRequest(5); }},
    {"LogoutRequestWithNegativeId", [] { return new LogoutRequest(-2147483647 - 1); }},
    {"LogoutResponseWithoutError", [] { return new LogoutResponse(6, ResponseError()); }},
    {"LogoutResponseWithLongError",
     [] { return new LogoutResponse(7, ResponseError(ResponseErrorCode::ServerError, QString(400, QChar(0x00e9)))); }},
});

} // namespace
