/*
 * Enters the user search and user picture messages, requests and responses alike, into the
 * registry that the caller passes in.
 */
#include "messages/user_search/UserSearchMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/user_search/SearchUserRequest.h"
#include "messages/user_search/SearchUserResponse.h"
#include "messages/user_search/SetUserPictureRequest.h"
#include "messages/user_search/SetUserPictureResponse.h"
#include "messages/user_search/UserPictureResponse.h"
#include "messages/user_search/UserPicturesChecksumResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void UserSearchMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // Registration names the classes one by one, so a new message of this family needs its own add
    // call here and its header included above.
    registry.add<SearchUserRequest>();
    registry.add<SearchUserResponse>();
    registry.add<SetUserPictureRequest>();
    registry.add<SetUserPictureResponse>();
    registry.add<UserPictureResponse>();
    registry.add<UserPicturesChecksumResponse>();
}

} // namespace client_server_protocol
