#pragma once

#include "enums/IssueType.h"
#include "messages/text_message_properties/SetTextMessageValueRequest.h"

namespace client_server_protocol {

// Changes the kind of an issue. A number outside the enumeration is read as Task.
class SetIssueTypeRequest final
    : public SetTextMessageValueRequest<SetIssueTypeRequest, NetworkMessageType::SetIssueTypeRequest,
                                        IssueType, IssueType::Task>
{
public:
    using SetTextMessageValueRequest::SetTextMessageValueRequest;

    static constexpr const char *valueLabel = "m_issueType.name()";

    IssueType issueType() const { return value(); }
};

} // namespace client_server_protocol
