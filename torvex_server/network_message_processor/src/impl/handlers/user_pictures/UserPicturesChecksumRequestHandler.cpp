/*
 * Gets both checksums from the same picture engine call; only the source of the user ids differs,
 * the user engine for one and the room relations for the other.
 */
#include "impl/handlers/user_pictures/UserPicturesChecksumRequestHandler.h"

#include "Engine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/user_search/UserPicturesChecksumResponse.h"
#include "server/TorvexServer.h"
#include "sets/UserSet.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::UserPicturesChecksumResponse;

Response *UserPicturesChecksumRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    UserPictureEngine *const pictures = engine->userPictureEngine();
    const QByteArray allUsers =
        pictures->usersPicturesChecksumByUsersIds(engine->userEngine()->selectAllUsers().userIds());
    const QByteArray byMutualRooms =
        pictures->usersPicturesChecksumByUsersIds(engine->userToRoomRelationEngine()->userIdsByMutualRooms(userId()));
    // The checksum by mutual rooms goes first, the reverse of the order above. Both are
    // QByteArray, so swapped arguments would still compile.
    return new UserPicturesChecksumResponse(request().requestId(), byMutualRooms, allUsers);
}

} // namespace network_message_processor_impl
