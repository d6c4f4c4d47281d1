/*
 * Supplies named account responses, both successful and failed, to MessageSamples. Each entry
 * pairs a name with a lambda that builds a fresh message on the heap at every call.
 */
#include "messages/accounts/CreateUserResponse.h"
#include "messages/accounts/SetUserNameResponse.h"
#include "messages/accounts/SetUserPasswordResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family accountSamples({
    {"CreateUserResponse",
     [] {
         // The two times differ by one millisecond, so exchanging them would change the sample.
         return new CreateUserResponse(3, ResponseError(),
                                       User(8, "alice", QString(), UserStatus::Active, true, UserProperties(),
                                            1700000000000, 1700000000001));
     }},
    {"CreateUserResponseWithError",
     [] { return new CreateUserResponse(4, ResponseError::commonError("User name is taken"), User()); }},
    {"SetUserNameResponse", [] { return new SetUserNameResponse(1, ResponseError(), 8); }},
    {"SetUserPasswordResponseWithError",
     [] { return new SetUserPasswordResponse(2, ResponseError::commonError("Password too weak"), 8); }},
});

} // namespace
