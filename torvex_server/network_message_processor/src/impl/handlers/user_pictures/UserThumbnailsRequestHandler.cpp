#include "impl/handlers/user_pictures/UserThumbnailsRequestHandler.h"

#include "Engine.h"
#include "UserPictureEngine.h"
#include "impl/handlers/ResponseByteBudget.h"
#include "messages/charts/UserThumbnailsResponse.h"
#include "server/TorvexServer.h"

#include <QSet>
#include <QtDebug>

#include <algorithm>
#include <utility>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::UserThumbnailsResponse;

Response *UserThumbnailsRequestHandler::handle()
{
    UserPictureEngine *const pictures = server()->engine()->userPictureEngine();
    const QList<qint64> &userIds = request().userIds();
    const qint64 budget = ResponseByteBudget::bytes();
    QList<IdValueList<QByteArray>::Entry> thumbnails;
    // Every entry takes at least its id's bytes of the budget.
    thumbnails.reserve(std::min<qint64>(userIds.size(), budget / qint64(sizeof(qint64))));
    // Clients ask in ascending order as a rule, and then no id can repeat; ids out of order are looked up among
    // those answered from then on.
    QSet<qint64> answeredIds;
    bool ascending = true;
    qint64 bytes = 0;
    for (const qint64 thumbnailUserId : userIds) {
        if (ascending && !thumbnails.isEmpty() && thumbnailUserId <= thumbnails.constLast().first) {
            ascending = false;
            for (const auto &entry : std::as_const(thumbnails))
                answeredIds.insert(entry.first);
        }
        if (!ascending) {
            if (answeredIds.contains(thumbnailUserId))
                continue;
            answeredIds.insert(thumbnailUserId);
        }
        QByteArray thumbnail = pictures->userPictureThumbnail(thumbnailUserId);
        // The id's eight bytes count too, so that many empty entries cannot pass the frame limit either.
        bytes += qint64(sizeof(qint64)) + thumbnail.size();
        if (bytes > budget) {
            qWarning() << "UserThumbnails stopped at the response budget:" << thumbnails.size() << "of"
                       << userIds.size() << "user ids answered";
            break;
        }
        thumbnails.emplaceBack(thumbnailUserId, std::move(thumbnail));
    }
    return new UserThumbnailsResponse(request().requestId(),
                                      IdValueList<QByteArray>::fromDistinctIds(std::move(thumbnails)));
}

} // namespace network_message_processor_impl
