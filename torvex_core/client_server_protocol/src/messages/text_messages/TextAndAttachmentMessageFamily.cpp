/*
 * Registers the message classes for posting and changing text messages, clearing history, sending
 * nudges and handling attachments. The caller passes in the registry and each class is added by
 * its type, so this list decides which classes of the family the registry receives. No state is
 * kept between calls.
 */
#include "messages/text_messages/TextAndAttachmentMessageFamily.h"

#include "core/MessageClassRegistry.h"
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

namespace client_server_protocol {

// A new message class of this family needs its header included above and its own line here; the
// compiler does not report a class that was left out.
void TextAndAttachmentMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // These two requests are added without a response class beside them. From the delete request
    // on, the list runs in pairs of a request and its response.
    registry.add<CreateTextMessageRequest>();
    registry.add<UpdateTextMessageRequest>();
    registry.add<DeleteTextMessageRequest>();
    registry.add<DeleteTextMessageResponse>();
    registry.add<SendNudgeRequest>();
    registry.add<SendNudgeResponse>();
    registry.add<SetTextMessagesReadTimestampsRequest>();
    registry.add<SetTextMessagesReadTimestampsResponse>();
    // Assignees are registered here, while the issue's type and status are registered by
    // TextMessagePropertyMessageFamily.
    registry.add<SetIssueAssigneesRequest>();
    registry.add<SetIssueAssigneesResponse>();
    registry.add<BroadcastTextMessageRequest>();
    registry.add<BroadcastTextMessageResponse>();
    registry.add<ClearChatHistoryRequest>();
    registry.add<ClearChatHistoryResponse>();
    // Of the responses added here, the one for creating an attachment returns data, the attachment
    // itself; the others are ErrorOnlyResponse classes.
    registry.add<CreateAttachmentRequest>();
    registry.add<CreateAttachmentResponse>();
    registry.add<RenameAttachmentRequest>();
    registry.add<RenameAttachmentResponse>();
    registry.add<DeleteAttachmentRequest>();
    registry.add<DeleteAttachmentResponse>();
    registry.add<MoveAttachmentToAnotherTextMessageRequest>();
    registry.add<MoveAttachmentToAnotherTextMessageResponse>();
}

} // namespace client_server_protocol
