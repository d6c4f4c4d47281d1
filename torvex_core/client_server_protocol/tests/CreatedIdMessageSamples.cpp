/*
 * Supplies named sample responses for creating rooms and for creating and updating text messages,
 * some built with an id and others with an error in its place.
 */
#include "messages/created_ids/CreatePrivateRoomResponse.h"
#include "messages/created_ids/CreatePublicRoomResponse.h"
#include "messages/created_ids/CreateTextMessageResponse.h"
#include "messages/created_ids/UpdateTextMessageResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// The id 9000000001 does not fit in 32 bits, so cutting it to that width would change it to
// 410065409. The two error samples use different codes, CommonError and ClientError.
const MessageSamples::Family createdIdSamples({
    {"CreatePublicRoomResponse", [] { return new CreatePublicRoomResponse(1, qint64(17)); }},
    {"CreatePublicRoomResponseWithError",
     [] { return new CreatePublicRoomResponse(2, ResponseError::commonError("Room name is taken")); }},
    {"CreatePrivateRoomResponse", [] { return new CreatePrivateRoomResponse(3, qint64(18)); }},
    {"CreateTextMessageResponse", [] { return new CreateTextMessageResponse(4, qint64(9000000001)); }},
    {"UpdateTextMessageResponse", [] { return new UpdateTextMessageResponse(5, qint64(40)); }},
    {"UpdateTextMessageResponseWithError",
     [] { return new UpdateTextMessageResponse(6, ResponseError(ResponseErrorCode::ClientError, "Not yours")); }},
});

} // namespace
