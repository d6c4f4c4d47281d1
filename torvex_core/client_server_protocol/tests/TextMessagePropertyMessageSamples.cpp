/*
 * Gives named sample messages for the requests that change one property of a text message and for
 * their responses. Each entry pairs a name with a lambda, so a message is built when its lambda is
 * called and not when the table is set up. A response sample repeats the request id of a request
 * sample, as with 5 and 12.
 */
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

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// The lambdas below use this without a capture, which works because it has static storage. It must
// be initialised before one of them runs.
const ResponseError notFound = ResponseError::commonError(QStringLiteral("No such text message"));

// Each call returns a new object through a raw pointer, so the caller has to take ownership. The
// values cover edges as well as plain cases: a start of -1 with a duration of 0, a null reaction
// string, and a reaction of four UTF-8 bytes, which takes two UTF-16 units in a QString. Responses
// come both without an error and with notFound.
const MessageSamples::Family textMessagePropertySamples({
    {"SetMeetingDateTimeDurationRequest",
     [] { return new SetMeetingDateTimeDurationRequest(5, 77, DateTimeDuration(1765800000000, 3600000)); }},
    {"SetMeetingDateTimeDurationRequestWithNegativeStart",
     [] { return new SetMeetingDateTimeDurationRequest(6, 78, DateTimeDuration(-1, 0)); }},
    {"SetMeetingDateTimeDurationResponse", [] { return new SetMeetingDateTimeDurationResponse(5, ResponseError()); }},
    {"SetIssueTypeRequest", [] { return new SetIssueTypeRequest(7, 79, IssueType::MergeRequest); }},
    {"SetIssueTypeResponseWithError", [] { return new SetIssueTypeResponse(7, notFound); }},
    {"SetIssueStatusRequest", [] { return new SetIssueStatusRequest(8, 80, IssueStatus::Declined); }},
    {"SetIssueStatusResponse", [] { return new SetIssueStatusResponse(8, ResponseError()); }},
    {"SetTextMessagePriorityRequest",
     [] { return new SetTextMessagePriorityRequest(9, 81, TextMessagePriority::Blocker); }},
    {"SetTextMessagePriorityResponse", [] { return new SetTextMessagePriorityResponse(9, notFound); }},
    {"SetTextMessageTypeRequestMeeting",
     [] { return new SetTextMessageTypeRequest(10, 82, TextMessageType::Meeting); }},
    {"SetTextMessageTypeRequestIssue", [] { return new SetTextMessageTypeRequest(11, 83, TextMessageType::Issue); }},
    {"SetTextMessageTypeResponse", [] { return new SetTextMessageTypeResponse(10, ResponseError()); }},
    {"SetTextMessageUserReactionRequest",
     [] { return new SetTextMessageUserReactionRequest(12, 84, QString::fromUtf8("\xF0\x9F\x91\x8D")); }},
    {"SetTextMessageUserReactionRequestWithoutReaction",
     [] { return new SetTextMessageUserReactionRequest(13, 85, QString()); }},
    {"SetTextMessageUserReactionResponse", [] { return new SetTextMessageUserReactionResponse(12, notFound); }},
});

} // namespace
