/*
 * Provides named factories for sample messages that list and delete user sessions, gathered in one
 * MessageSamples::Family object set up during static initialization; a message is created only
 * when its lambda is called. The variants cover an empty session hash, a response without sessions
 * and one with an error.
 */
#include "messages/user_sessions/DeleteUserSessionRequest.h"
#include "messages/user_sessions/DeleteUserSessionResponse.h"
#include "messages/user_sessions/UserSessionInfosRequest.h"
#include "messages/user_sessions/UserSessionInfosResponse.h"

#include "EntitySerializerTestSupport.h"
#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family userSessionsSamples({
    {"DeleteUserSessionRequest",
     [] { return new DeleteUserSessionRequest(6, QByteArray::fromHex("00112233445566778899aabbccddeeff")); }},
    {"DeleteUserSessionRequestWithEmptyHash", [] { return new DeleteUserSessionRequest(7, QByteArray()); }},
    {"DeleteUserSessionResponse", [] { return new DeleteUserSessionResponse(6, ResponseError()); }},
    {"UserSessionInfosRequest", [] { return new UserSessionInfosRequest(4, 17); }},
    {"UserSessionInfosResponse",
     [] {
         // The first session takes the helper's defaults and the second passes its own hash, ffee.
         return new UserSessionInfosResponse(
             4, ResponseError(), 17,
             {entity_samples::userSessionInfo(), entity_samples::userSessionInfo(QByteArray::fromHex("ffee"))});
     }},
    {"UserSessionInfosResponseWithoutSessions",
     [] { return new UserSessionInfosResponse(5, ResponseError(), 18, {}); }},
    {"UserSessionInfosResponseWithError",
     [] { return new UserSessionInfosResponse(6, ResponseError::commonError(QStringLiteral("Denied")), 19, {}); }},
});

} // namespace
