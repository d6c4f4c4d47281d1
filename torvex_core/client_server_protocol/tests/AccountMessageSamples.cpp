#include "messages/accounts/SetUserNameResponse.h"
#include "messages/accounts/SetUserPasswordResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family accountSamples({
    {"SetUserNameResponse", [] { return new SetUserNameResponse(1, ResponseError(), 8); }},
    {"SetUserPasswordResponseWithError",
     [] { return new SetUserPasswordResponse(2, ResponseError::commonError("Password too weak"), 8); }},
});

} // namespace
