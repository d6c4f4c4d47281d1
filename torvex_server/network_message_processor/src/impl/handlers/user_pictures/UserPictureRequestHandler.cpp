/*
 * Answers a request for one user's picture by comparing the stored modification time with the one
 * the client sends. The time is looked up first and the picture is fetched only when the two
 * differ, so the other two outcomes carry an empty UserPicture.
 */
#include "impl/handlers/user_pictures/UserPictureRequestHandler.h"

#include "Engine.h"
#include "UserPictureEngine.h"
#include "messages/user_search/UserPictureResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::UserPictureResponse;

Response *UserPictureRequestHandler::handle()
{
    UserPictureEngine *const pictures = server()->engine()->userPictureEngine();
    const qint64 pictureUserId = request().userId();
    const qint64 storedUtcMillis = pictures->userPictureLastModifiedUtcMillisByUserId(pictureUserId);
    // The value -1 stands for no stored picture. It has to be tested before the comparison below,
    // or a client that sends -1 itself would be told StatusNotModified.
    if (storedUtcMillis == -1)
        return new UserPictureResponse(request().requestId(), UserPictureResponse::StatusNotFound, pictureUserId,
                                       UserPicture());
    if (storedUtcMillis == request().userPictureLastModifiedUtcMillis())
        return new UserPictureResponse(request().requestId(), UserPictureResponse::StatusNotModified, pictureUserId,
                                       UserPicture());
    // Any other time, a newer one too: the stored picture is the one that counts.
    return new UserPictureResponse(request().requestId(), UserPictureResponse::CreatedOrUpdated, pictureUserId,
                                   pictures->findUserPictureByUserId(pictureUserId));
}

} // namespace network_message_processor_impl
