/*
 * Stores or removes the picture of the user named in the request. An unknown user ends the call
 * with an error before the picture engine is touched. After that the picture data decides between
 * delete and set, and both paths share one success answer.
 */
#include "impl/handlers/user_pictures/SetUserPictureRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "core/ResponseError.h"
#include "messages/user_search/SetUserPictureResponse.h"
#include "server/TorvexServer.h"
#include "users/User.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserPictureResponse;

Response *SetUserPictureRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    const qint64 pictureUserId = request().userId();
    if (engine->userEngine()->findUserByUserId(pictureUserId).isNull()) {
        return new SetUserPictureResponse(request().requestId(),
                                          ResponseError::commonError(userNotFoundErrorText(pictureUserId)));
    }
    // Empty data means removal, and the picture properties of the request are then not read.
    // Whether a picture is stored is not asked first, so the answer is the same either way.
    if (request().userPictureData().isEmpty())
        engine->userPictureEngine()->deleteUserPicture(pictureUserId);
    else
        engine->userPictureEngine()->setUserPicture(pictureUserId, request().userPictureData(),
                                                    request().userPictureProperties());
    return new SetUserPictureResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
