/*
 * Builds five request handlers from one template, each of which writes a single field of a
 * message's properties. The template arguments name the request and response classes, the field as
 * a pointer to member, the request getter that supplies the value, and the options of the shared
 * change handler. The template itself adds only change(); everything else is inherited from
 * TextMessageChangeRequestHandlerOf. The aliases bind the arguments, so a further request of this
 * kind needs an alias and not a class.
 */
#pragma once

#include "impl/handlers/text_messages/TextMessageChangeRequestHandlerOf.h"
#include "messages/text_message_properties/SetIssueStatusRequest.h"
#include "messages/text_message_properties/SetIssueStatusResponse.h"
#include "messages/text_message_properties/SetIssueTypeRequest.h"
#include "messages/text_message_properties/SetIssueTypeResponse.h"
#include "messages/text_message_properties/SetMeetingDateTimeDurationRequest.h"
#include "messages/text_message_properties/SetMeetingDateTimeDurationResponse.h"
#include "messages/text_message_properties/SetTextMessagePriorityRequest.h"
#include "messages/text_message_properties/SetTextMessagePriorityResponse.h"
#include "messages/text_messages/SetIssueAssigneesRequest.h"
#include "messages/text_messages/SetIssueAssigneesResponse.h"

namespace network_message_processor_impl {

// The handler of a request that sets one of a message's properties to the value the request carries.
template<class RequestClass, class ResponseClass, auto property, auto requestValue, TextMessageChangeForm form>
class TextMessagePropertyRequestHandler : public TextMessageChangeRequestHandlerOf<RequestClass, ResponseClass, form>
{
public:
    using TextMessageChangeRequestHandlerOf<RequestClass, ResponseClass, form>::TextMessageChangeRequestHandlerOf;

protected:
    // The time parameter has no name because it is not used: unlike
    // UpdateTextMessageRequestHandler, a property change leaves m_lastEditedUtcMillis as it was.
    void change(TextMessage &textMessage, qint64) const override
    {
        // Works on a copy, so that the fields other than the chosen one go back with the values
        // they had.
        TextMessageProperties properties = textMessage.properties();
        // The this-> is required: request() comes from a base that depends on the template
        // parameters, where a plain name would not be looked up. For SetIssueTypeRequestHandler
        // the line amounts to properties.m_issueType = request().issueType().
        properties.*property = (this->request().*requestValue)();
        // Without this call the new value would stay in the local copy and the message would be
        // unchanged.
        textMessage.setProperties(properties);
    }
};

namespace text_message_property_impl {

// Shared by four of the aliases below; the one for assignees passes a default
// TextMessageChangeForm instead. It has to be constexpr to serve as a template argument, and
// passing an object of class type that way needs C++20.
constexpr TextMessageChangeForm kNotFoundTextEndsWithId{.notFoundTextHasFullStop = false};

} // namespace text_message_property_impl

// Sets the status of an issue.
using SetIssueStatusRequestHandler = TextMessagePropertyRequestHandler<
    client_server_protocol::SetIssueStatusRequest, client_server_protocol::SetIssueStatusResponse,
    &TextMessageProperties::m_issueStatus, &client_server_protocol::SetIssueStatusRequest::issueStatus,
    text_message_property_impl::kNotFoundTextEndsWithId>;

// Sets the kind of an issue.
using SetIssueTypeRequestHandler = TextMessagePropertyRequestHandler<
    client_server_protocol::SetIssueTypeRequest, client_server_protocol::SetIssueTypeResponse,
    &TextMessageProperties::m_issueType, &client_server_protocol::SetIssueTypeRequest::issueType,
    text_message_property_impl::kNotFoundTextEndsWithId>;

// Sets the priority of a message.
using SetTextMessagePriorityRequestHandler = TextMessagePropertyRequestHandler<
    client_server_protocol::SetTextMessagePriorityRequest, client_server_protocol::SetTextMessagePriorityResponse,
    &TextMessageProperties::m_priority, &client_server_protocol::SetTextMessagePriorityRequest::textMessagePriority,
    text_message_property_impl::kNotFoundTextEndsWithId>;

// Sets the time of a meeting, a null one included.
using SetMeetingDateTimeDurationRequestHandler = TextMessagePropertyRequestHandler<
    client_server_protocol::SetMeetingDateTimeDurationRequest,
    client_server_protocol::SetMeetingDateTimeDurationResponse, &TextMessageProperties::m_dateTimeDuration,
    &client_server_protocol::SetMeetingDateTimeDurationRequest::meetingDateTimeDuration,
    text_message_property_impl::kNotFoundTextEndsWithId>;

// Replaces the assignees of an issue with the list as received: order, repeats and ids unchecked.
using SetIssueAssigneesRequestHandler = TextMessagePropertyRequestHandler<
    client_server_protocol::SetIssueAssigneesRequest, client_server_protocol::SetIssueAssigneesResponse,
    &TextMessageProperties::m_issueAssignees, &client_server_protocol::SetIssueAssigneesRequest::issueAssigneesUserIds,
    TextMessageChangeForm{}>;

} // namespace network_message_processor_impl
