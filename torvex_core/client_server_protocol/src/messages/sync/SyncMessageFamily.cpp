/*
 * Adds this family's message classes to a registry supplied by the caller. It keeps no state of
 * its own: the result of the call lives entirely in that registry. Each class is named as a
 * template argument, which is why its header is included here, and a new message in this family
 * needs both its include and its own add call.
 */
#include "messages/sync/SyncMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/sync/AttachmentIdToLastModifiedRequest.h"
#include "messages/sync/AttachmentPagesRequest.h"
#include "messages/sync/AttachmentSummaryChecksumsRequest.h"
#include "messages/sync/AttachmentsRequest.h"
#include "messages/sync/LatestTextMessagesInRoomRequest.h"
#include "messages/sync/LatestTextMessagesInRoomResponse.h"
#include "messages/sync/RoomsByRoomIdsRequest.h"
#include "messages/sync/TextMessageIdToLastModifiedRequest.h"
#include "messages/sync/TextMessagePagesRequest.h"
#include "messages/sync/TextMessageSummaryChecksumsRequest.h"
#include "messages/sync/TextMessagesInRoomRequest.h"
#include "messages/sync/TextMessagesRequest.h"
#include "messages/sync/TextMessagesResponse.h"
#include "messages/sync/UserPictureRequest.h"
#include "messages/sync/UserPicturesChecksumRequest.h"
#include "messages/sync/UserThumbnailsRequest.h"
#include "messages/sync/UsersByUserIdsRequest.h"
#include "messages/sync/UsersToRoomsChartRequest.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The registry is taken by non-const reference and changed in place. Nothing is returned, so this
// function passes on no result from the individual add calls.
void SyncMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<UserPicturesChecksumRequest>();
    registry.add<UserPictureRequest>();
    registry.add<TextMessageSummaryChecksumsRequest>();
    registry.add<TextMessagePagesRequest>();
    registry.add<TextMessageIdToLastModifiedRequest>();
    registry.add<AttachmentSummaryChecksumsRequest>();
    registry.add<AttachmentPagesRequest>();
    registry.add<AttachmentIdToLastModifiedRequest>();
    registry.add<UsersToRoomsChartRequest>();
    registry.add<RoomsByRoomIdsRequest>();
    registry.add<UsersByUserIdsRequest>();
    registry.add<AttachmentsRequest>();
    registry.add<TextMessagesRequest>();
    // Responses go through the same add call as requests; this one and
    // LatestTextMessagesInRoomResponse are the two in the list.
    registry.add<TextMessagesResponse>();
    registry.add<LatestTextMessagesInRoomRequest>();
    registry.add<LatestTextMessagesInRoomResponse>();
    registry.add<UserThumbnailsRequest>();
    registry.add<TextMessagesInRoomRequest>();
}

} // namespace client_server_protocol
