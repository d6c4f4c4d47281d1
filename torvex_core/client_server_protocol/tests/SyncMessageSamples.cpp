/*
 * Builds a table of named sample messages for the sync requests and responses, in which a name
 * leads to a lambda that makes the message on the heap. A message comes into being only when its
 * lambda is called, and the raw pointer it returns is the caller's to delete. The response samples
 * with content call textMessages() and syncAttachments() at that moment, so they share no set with
 * one another. The values are fixed: calling a lambda twice gives two separate messages built from
 * equal arguments.
 */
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

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// The fourth argument of the second message is 7, the id of the first, so the set holds a message
// and a reply to it. The two also differ in type and markup.
TextMessageSet textMessages()
{
    // The four times run from 1700000000000 to 1700000000003 without a repeat, so two times that
    // changed places would show in a comparison.
    return TextMessageSet({TextMessage(7, 8, 2, 0, TextMessageType::Regular, TextMarkupType::TextMarkdown, "**hello**",
                                       TextMessageProperties(), 1700000000000, 1700000000001),
                           TextMessage(9, 8, 2, 7, TextMessageType::Issue, TextMarkupType::TextPlain, "reply",
                                       TextMessageProperties(), 1700000000002, 1700000000003)});
}

AttachmentSet syncAttachments()
{
    // The second argument 7 is again the id of the first message in textMessages(), which ties the
    // two sets together in the last sample.
    return AttachmentSet({Attachment(4, 7, 2, AttachmentState::ReadyForDownloadFromServerToClient, "a.png", 300,
                                     QByteArray(32, '\x0a'), AttachmentProperties(), 1700000000000, 1700000000000)});
}

// Some rows hold unusual ids on purpose: a range that runs backwards (7 to 3), repeated ids (5, 3,
// 5), a negative id (-4) and an empty id list.
const MessageSamples::Family syncSamples({
    {"UserPicturesChecksumRequest", [] { return new UserPicturesChecksumRequest(1); }},
    {"UserPictureRequest", [] { return new UserPictureRequest(2, 8, 1700000000000); }},
    {"TextMessageSummaryChecksumsRequest", [] { return new TextMessageSummaryChecksumsRequest(3, 25); }},
    {"TextMessagePagesRequest", [] { return new TextMessagePagesRequest(4, 12, 25); }},
    {"TextMessageIdToLastModifiedRequest",
     [] { return new TextMessageIdToLastModifiedRequest(5, 12, EntityIdRange(100, 199)); }},
    {"AttachmentSummaryChecksumsRequest", [] { return new AttachmentSummaryChecksumsRequest(6, 10); }},
    {"AttachmentPagesRequest", [] { return new AttachmentPagesRequest(7, 12, 40); }},
    {"AttachmentIdToLastModifiedRequest",
     [] { return new AttachmentIdToLastModifiedRequest(8, 12, EntityIdRange(7, 3)); }},
    {"UsersToRoomsChartRequest", [] { return new UsersToRoomsChartRequest(9, QByteArray(20, '\x5c')); }},
    {"RoomsByRoomIdsRequest", [] { return new RoomsByRoomIdsRequest(10, {5, 3, 5}); }},
    {"UsersByUserIdsRequest", [] { return new UsersByUserIdsRequest(11, {1, 2}); }},
    {"AttachmentsRequest", [] { return new AttachmentsRequest(12, {9, -4, 9}); }},
    {"AttachmentsRequestWithoutIds", [] { return new AttachmentsRequest(12, {}); }},
    {"TextMessagesRequest", [] { return new TextMessagesRequest(13, {70, 71, 72}); }},
    {"LatestTextMessagesInRoomRequest", [] { return new LatestTextMessagesInRoomRequest(14, 12, 500, 50); }},
    {"UserThumbnailsRequest", [] { return new UserThumbnailsRequest(15, {1, 2, 3}); }},
    {"TextMessagesInRoomRequest", [] { return new TextMessagesInRoomRequest(16, 12, 0, 800, 30, 0); }},
    {"TextMessagesResponse", [] { return new TextMessagesResponse(17, textMessages()); }},
    {"TextMessagesResponseWithoutMessages", [] { return new TextMessagesResponse(18, TextMessageSet()); }},
    {"LatestTextMessagesInRoomResponse",
     [] { return new LatestTextMessagesInRoomResponse(19, 2, textMessages(), syncAttachments()); }},
});

} // namespace
