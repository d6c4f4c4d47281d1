#include "impl/handlers/user_pictures/UserThumbnailsRequestHandler.h"

#include "Engine.h"
#include "UserPictureEngine.h"
#include "impl/handlers/ResponseByteBudget.h"
#include "messages/charts/UserThumbnailsResponse.h"
#include "server/TorvexServer.h"

#include <QMap>
#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::UserThumbnailsResponse;

Response *UserThumbnailsRequestHandler::handle()
{
    UserPictureEngine *const pictures = server()->engine()->userPictureEngine();
    const QList<qint64> &userIds = request().userIds();
    const qint64 budget = ResponseByteBudget::bytes();
    QMap<qint64, QByteArray> thumbnails;
    qint64 bytes = 0;
    for (const qint64 thumbnailUserId : userIds) {
        if (thumbnails.contains(thumbnailUserId))
            continue;
        const QByteArray thumbnail = pictures->userPictureThumbnail(thumbnailUserId);
        // The id's eight bytes count too, so that many empty entries cannot pass the frame limit either.
        bytes += qint64(sizeof(qint64)) + thumbnail.size();
        if (bytes > budget) {
            qWarning() << "UserThumbnails stopped at the response budget:" << thumbnails.size() << "of"
                       << userIds.size() << "user ids answered";
            break;
        }
        // Clients ask in ascending order as a rule: then each entry goes at the end without a search.
        thumbnails.insert(thumbnails.cend(), thumbnailUserId, thumbnail);
    }
    return new UserThumbnailsResponse(request().requestId(), thumbnails);
}

} // namespace network_message_processor_impl
