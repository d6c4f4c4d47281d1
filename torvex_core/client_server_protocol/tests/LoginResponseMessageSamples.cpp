/*
 * Supplies named LoginResponse samples for a full success, a directory failure with an empty
 * session id and a success whose user id is -1, built anew whenever their lambda is called.
 */
#include "messages/login/LoginResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family loginResponseSamples({
    {"LoginResponseSuccess",
     [] { return new LoginResponse(5, LoginResponseStatus::Success, QByteArray(32, '\x5a'), 12, true); }},
    {"LoginResponseDirectoryFailure",
     [] { return new LoginResponse(6, LoginResponseStatus::DirectoryServerUserSearchError, QByteArray(), 0, false); }},
    {"LoginResponseWithoutUserId",
     [] { return new LoginResponse(7, LoginResponseStatus::Success, QByteArray("s"), -1, false); }},
});

} // namespace
