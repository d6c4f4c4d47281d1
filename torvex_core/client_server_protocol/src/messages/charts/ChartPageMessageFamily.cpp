/*
 * Adds the four bulk answers to the given registry: the users-to-rooms chart, message pages,
 * thumbnails and room history.
 */
#include "messages/charts/ChartPageMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/charts/TextMessagePagesResponse.h"
#include "messages/charts/TextMessagesInRoomResponse.h"
#include "messages/charts/UserThumbnailsResponse.h"
#include "messages/charts/UsersToRoomsChartResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void ChartPageMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<UsersToRoomsChartResponse>();
    registry.add<TextMessagePagesResponse>();
    registry.add<UserThumbnailsResponse>();
    // Its form sets hasReader to false, yet it is registered like the others.
    registry.add<TextMessagesInRoomResponse>();
}

} // namespace client_server_protocol
