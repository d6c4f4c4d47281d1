/*
 * Provides named factories for sample messages of user search, user pictures and picture
 * checksums, held in one MessageSamples::Family object. The table is set up during static
 * initialization, but a lambda creates its message only when called. Several kinds also have a
 * sparse variant: a null search phrase, no users found, a null picture or an empty second
 * checksum.
 */
#include "messages/user_search/SearchUserRequest.h"
#include "messages/user_search/SearchUserResponse.h"
#include "messages/user_search/SetUserPictureRequest.h"
#include "messages/user_search/SetUserPictureResponse.h"
#include "messages/user_search/UserPictureResponse.h"
#include "messages/user_search/UserPicturesChecksumResponse.h"

#include "EntitySerializerTestSupport.h"
#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const MessageSamples::Family userSearchSamples({
    {"SearchUserRequest", [] { return new SearchUserRequest(3, QStringLiteral("ann")); }},
    {"SearchUserRequestWithoutPhrase", [] { return new SearchUserRequest(4, QString()); }},
    {"SearchUserResponse",
     [] {
         // The ids run 9, then 2, so a result sorted by id would differ from this sample.
         return new SearchUserResponse(3, {entity_samples::user(9, QStringLiteral("zoe")), entity_samples::user(2)});
     }},
    {"SearchUserResponseFoundNobody", [] { return new SearchUserResponse(4, {}); }},
    {"SetUserPictureRequest",
     [] { return new SetUserPictureRequest(5, 12, QByteArray(3000, '\x89'), UserPictureProperties()); }},
    {"SetUserPictureResponse", [] { return new SetUserPictureResponse(5, ResponseError()); }},
    {"SetUserPictureResponseWithError",
     [] { return new SetUserPictureResponse(5, ResponseError::commonError(QStringLiteral("Too large"))); }},
    {"UserPictureResponse",
     [] {
         // User id 5 is passed twice, once for the response and once for the picture inside it;
         // nothing here ties the two together, so change both.
         return new UserPictureResponse(6, UserPictureResponse::CreatedOrUpdated, 5, entity_samples::userPicture(5));
     }},
    {"UserPictureResponseNotFound",
     [] { return new UserPictureResponse(7, UserPictureResponse::StatusNotFound, 5, UserPicture()); }},
    {"UserPicturesChecksumResponse",
     [] { return new UserPicturesChecksumResponse(4, QByteArray::fromHex("0a1b"), QByteArray::fromHex("ff00")); }},
    {"UserPicturesChecksumResponseWithoutAllUsersChecksum",
     [] { return new UserPicturesChecksumResponse(4, QByteArray(20, '\x01'), QByteArray()); }},
});

} // namespace
