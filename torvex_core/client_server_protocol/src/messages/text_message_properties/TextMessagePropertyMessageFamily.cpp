/*
 * Registers the request and response classes that change one property of a text message, such as
 * its type, priority or reaction. The caller owns the registry and passes it in; nothing is stored
 * here, so the function's only effect is on that registry. The classes are named as template
 * arguments, which is why each header has to be included.
 */
#include "messages/text_message_properties/TextMessagePropertyMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/text_message_properties/SetIssueStatusRequest.h"
#include "messages/text_message_properties/SetIssueStatusResponse.h"
#include "messages/text_message_properties/SetIssueTypeRequest.h"
#include "messages/text_message_properties/SetIssueTypeResponse.h"
#include "messages/text_message_properties/SetMeetingDateTimeDurationRequest.h"
#include "messages/text_message_properties/SetMeetingDateTimeDurationResponse.h"
#include "messages/text_message_properties/SetTextMessagePriorityRequest.h"
#include "messages/text_message_properties/SetTextMessagePriorityResponse.h"
#include "messages/text_message_properties/SetTextMessageTypeRequest.h"
#include "messages/text_message_properties/SetTextMessageTypeResponse.h"
#include "messages/text_message_properties/SetTextMessageUserReactionRequest.h"
#include "messages/text_message_properties/SetTextMessageUserReactionResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A new property needs its two headers above and two lines here. Leaving a line out still
// compiles, so the gap would show only at run time.
void TextMessagePropertyMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<SetMeetingDateTimeDurationRequest>();
    registry.add<SetMeetingDateTimeDurationResponse>();
    registry.add<SetIssueTypeRequest>();
    registry.add<SetIssueTypeResponse>();
    registry.add<SetIssueStatusRequest>();
    registry.add<SetIssueStatusResponse>();
    registry.add<SetTextMessagePriorityRequest>();
    registry.add<SetTextMessagePriorityResponse>();
    registry.add<SetTextMessageTypeRequest>();
    registry.add<SetTextMessageTypeResponse>();
    registry.add<SetTextMessageUserReactionRequest>();
    registry.add<SetTextMessageUserReactionResponse>();
}

} // namespace client_server_protocol
