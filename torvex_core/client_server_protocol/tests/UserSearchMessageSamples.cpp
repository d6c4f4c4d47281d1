#include "messages/user_search/SearchUserRequest.h"
#include "messages/user_search/SetUserPictureRequest.h"
#include "messages/user_search/SetUserPictureResponse.h"
#include "messages/user_search/UserPicturesChecksumResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family userSearchSamples({
    {"SearchUserRequest", [] { return new SearchUserRequest(3, QStringLiteral("ann")); }},
    {"SearchUserRequestWithoutPhrase", [] { return new SearchUserRequest(4, QString()); }},
    {"SetUserPictureRequest",
     [] { return new SetUserPictureRequest(5, 12, QByteArray(3000, '\x89'), UserPictureProperties()); }},
    {"SetUserPictureResponse", [] { return new SetUserPictureResponse(5, ResponseError()); }},
    {"SetUserPictureResponseWithError",
     [] { return new SetUserPictureResponse(5, ResponseError::commonError(QStringLiteral("Too large"))); }},
    {"UserPicturesChecksumResponse",
     [] { return new UserPicturesChecksumResponse(4, QByteArray::fromHex("0a1b"), QByteArray::fromHex("ff00")); }},
    {"UserPicturesChecksumResponseWithoutAllUsersChecksum",
     [] { return new UserPicturesChecksumResponse(4, QByteArray(20, '\x01'), QByteArray()); }},
});

} // namespace
