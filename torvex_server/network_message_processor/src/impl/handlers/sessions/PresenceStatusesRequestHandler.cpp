#include "impl/handlers/sessions/PresenceStatusesRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "PermissionWatcher.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/presence/PresenceStatusesResponse.h"
#include "presence/PresenceStatusManager.h"
#include "server/TorvexServer.h"
#include "sets/UserSet.h"
#include "users/User.h"

#include <QtDebug>

#include <algorithm>

namespace network_message_processor_impl {

using client_server_protocol::PresenceStatusesResponse;
using client_server_protocol::Response;

Response *PresenceStatusesRequestHandler::handle()
{
    const User sender = server()->engine()->userEngine()->findUserByUserId(userId());
    if (sender.isNull()) {
        qWarning() << userNotFoundErrorText(userId());
        return new PresenceStatusesResponse(request().requestId(), PresenceStatusRecords());
    }
    // Sorted once, so that a long list costs a search per visible user rather than a scan.
    QList<qint64> wanted = request().userIds();
    std::sort(wanted.begin(), wanted.end());
    PresenceStatusManager *const presence = server()->presenceStatusManager();
    const FlatSet<qint64> visible = visibleUserIds(sender);
    const qsizetype maxCount = wanted.isEmpty() ? visible.size() : std::min(visible.size(), wanted.size());
    // Written straight into the bytes that travel: an answer for thousands of users then costs little more than
    // their lookups.
    const PresenceStatusRecords statuses = PresenceStatusRecords::written(maxCount, [&](const auto &write) {
        // The visible ids ascend, as the records do.
        for (const qint64 visibleUserId : visible) {
            if (wanted.isEmpty() || std::binary_search(wanted.cbegin(), wanted.cend(), visibleUserId))
                write(visibleUserId, presence->presenceStatus(visibleUserId));
        }
    });
    return new PresenceStatusesResponse(request().requestId(), statuses);
}

FlatSet<qint64> PresenceStatusesRequestHandler::visibleUserIds(const User &sender) const
{
    Engine *const engine = server()->engine();
    if (PermissionWatcher::isActiveAdministrator(sender))
        return engine->userEngine()->selectAllUsers().userIds();
    return engine->userToRoomRelationEngine()->userIdsByMutualRooms(sender.userId());
}

} // namespace network_message_processor_impl
