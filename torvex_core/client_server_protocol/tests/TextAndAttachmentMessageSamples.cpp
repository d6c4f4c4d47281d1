/*
 * Builds a table of named sample messages for creating, changing and deleting text messages and
 * attachments, and for nudges, issue assignees, read times, broadcasts and clearing a chat. A
 * lambda in the table makes a new message when it is called and leaves its deletion to the caller.
 * Where a request and its response are both present they carry the same request id, such as 4 for
 * deleting a text message. The responses either share textDeniedError or hold a default
 * ResponseError, except those for CreateAttachment, which take an attachment instead.
 */
#include "messages/text_messages/BroadcastTextMessageRequest.h"
#include "messages/text_messages/BroadcastTextMessageResponse.h"
#include "messages/text_messages/ClearChatHistoryRequest.h"
#include "messages/text_messages/ClearChatHistoryResponse.h"
#include "messages/text_messages/CreateAttachmentRequest.h"
#include "messages/text_messages/CreateAttachmentResponse.h"
#include "messages/text_messages/CreateTextMessageRequest.h"
#include "messages/text_messages/DeleteAttachmentRequest.h"
#include "messages/text_messages/DeleteAttachmentResponse.h"
#include "messages/text_messages/DeleteTextMessageRequest.h"
#include "messages/text_messages/DeleteTextMessageResponse.h"
#include "messages/text_messages/MoveAttachmentToAnotherTextMessageRequest.h"
#include "messages/text_messages/MoveAttachmentToAnotherTextMessageResponse.h"
#include "messages/text_messages/RenameAttachmentRequest.h"
#include "messages/text_messages/RenameAttachmentResponse.h"
#include "messages/text_messages/SendNudgeRequest.h"
#include "messages/text_messages/SendNudgeResponse.h"
#include "messages/text_messages/SetIssueAssigneesRequest.h"
#include "messages/text_messages/SetIssueAssigneesResponse.h"
#include "messages/text_messages/SetTextMessagesReadTimestampsRequest.h"
#include "messages/text_messages/SetTextMessagesReadTimestampsResponse.h"
#include "messages/text_messages/UpdateTextMessageRequest.h"

#include "EntitySerializerTestSupport.h"
#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// The lambdas use this and the next two constants without capturing them, as they have static
// storage. They stand above the table because objects in one source file are initialized from top
// to bottom.
const ResponseError textDeniedError = ResponseError::commonError(QStringLiteral("Denied"));
// The byte ff cannot occur in valid UTF-8, so properties that were passed through a text
// conversion on the way would not come back unchanged.
const QByteArray someProperties = QByteArray::fromHex("0102ff");
// 24 x 60 x 60 x 1000 milliseconds. The qint64 type makes the age sample use a different
// constructor of ClearChatHistoryRequest from the sample that passes a TimeRange.
constexpr qint64 oneDayInMillis = 86400000;

// Some messages have a second row for another shape of input: read times for 40 and 41 come with
// one time per id, but the variant has three ids and no times at all. CreateAttachmentResponse
// appears with a filled attachment and with a null one.
const MessageSamples::Family textAndAttachmentSamples({
    {"CreateTextMessageRequest",
     [] {
         // The check mark lies outside Latin-1, so text that was narrowed to 8-bit characters
         // would lose it.
         return new CreateTextMessageRequest(1, 12, 0, TextMessageType::Regular, TextMarkupType::TextMarkdown,
                                             QStringLiteral("**Hello** ✓"), someProperties);
     }},
    {"CreateTextMessageRequestInDiscussion",
     [] {
         // Text and properties are both null here. Qt compares a null string or byte array as
         // equal to an empty one, so a message read back with empty values still matches.
         return new CreateTextMessageRequest(2, 12, 40, TextMessageType::Meeting, TextMarkupType::TextLatex,
                                             QString(), QByteArray());
     }},
    {"UpdateTextMessageRequest",
     [] {
         // Only one id follows the request id, the message 40, where the create request takes two.
         return new UpdateTextMessageRequest(3, 40, TextMessageType::Issue, TextMarkupType::TextCode,
                                             QStringLiteral("int x;"), someProperties);
     }},
    {"DeleteTextMessageRequest", [] { return new DeleteTextMessageRequest(4, 40); }},
    {"DeleteTextMessageResponse", [] { return new DeleteTextMessageResponse(4, textDeniedError); }},
    {"SendNudgeRequest", [] { return new SendNudgeRequest(5, 12, {77, 78}); }},
    {"SendNudgeResponse", [] { return new SendNudgeResponse(5, ResponseError()); }},
    {"SetTextMessagesReadTimestampsRequest",
     [] { return new SetTextMessagesReadTimestampsRequest(6, {40, 41}, {1700000000000, 1700000000001}); }},
    {"SetTextMessagesReadTimestampsRequestWithoutTimes",
     [] { return new SetTextMessagesReadTimestampsRequest(6, {40, 41, 42}, {}); }},
    {"SetTextMessagesReadTimestampsResponse", [] { return new SetTextMessagesReadTimestampsResponse(6, textDeniedError); }},
    {"SetIssueAssigneesRequest", [] { return new SetIssueAssigneesRequest(7, 40, {77}); }},
    {"SetIssueAssigneesResponse", [] { return new SetIssueAssigneesResponse(7, ResponseError()); }},
    {"BroadcastTextMessageRequest",
     [] {
         // Names its recipients one by one, with both flags off. The lists differ in length, two
         // ids against one, so lists that changed places would show.
         return new BroadcastTextMessageRequest(8, TextMessageBroadcastRecipients({77, 78}, false, {12}, false),
                                                TextMessageType::Regular, TextMarkupType::TextHtml,
                                                QStringLiteral("<p>All hands</p>"), someProperties);
     }},
    {"BroadcastTextMessageRequestToEveryone",
     [] {
         // The reverse of the sample above: both lists are empty and both flags are on.
         return new BroadcastTextMessageRequest(8, TextMessageBroadcastRecipients({}, true, {}, true),
                                                TextMessageType::Meeting, TextMarkupType::TextPlain,
                                                QStringLiteral("Meeting"), QByteArray());
     }},
    {"BroadcastTextMessageResponse", [] { return new BroadcastTextMessageResponse(8, ResponseError()); }},
    {"ClearChatHistoryRequestByAge", [] { return new ClearChatHistoryRequest(9, 12, oneDayInMillis); }},
    {"ClearChatHistoryRequestByRange",
     [] { return new ClearChatHistoryRequest(9, 12, TimeRange(1600000000000, 1700000000000)); }},
    {"ClearChatHistoryResponse", [] { return new ClearChatHistoryResponse(9, textDeniedError); }},
    {"CreateAttachmentRequest",
     [] { return new CreateAttachmentRequest(10, 12, 40, QStringLiteral("report.pdf"), 1048576); }},
    {"CreateAttachmentResponse", [] { return new CreateAttachmentResponse(10, entity_samples::attachment(50)); }},
    {"CreateAttachmentResponseWithNullAttachment", [] { return new CreateAttachmentResponse(10, Attachment()); }},
    {"RenameAttachmentRequest", [] { return new RenameAttachmentRequest(11, 50, QStringLiteral("final.pdf")); }},
    {"RenameAttachmentResponse", [] { return new RenameAttachmentResponse(11, ResponseError()); }},
    {"DeleteAttachmentRequest", [] { return new DeleteAttachmentRequest(12, 50); }},
    {"DeleteAttachmentResponse", [] { return new DeleteAttachmentResponse(12, textDeniedError); }},
    {"MoveAttachmentToAnotherTextMessageRequest",
     [] { return new MoveAttachmentToAnotherTextMessageRequest(13, 50, 41); }},
    {"MoveAttachmentToAnotherTextMessageResponse",
     [] { return new MoveAttachmentToAnotherTextMessageResponse(13, ResponseError()); }},
});

} // namespace
