#pragma once

#include "enums/IssueStatus.h"
#include "messages/text_message_properties/SetTextMessageValueRequest.h"

namespace client_server_protocol {

// Moves an issue to another workflow status. A number outside the enumeration is read as Backlog.
class SetIssueStatusRequest final
    : public SetTextMessageValueRequest<SetIssueStatusRequest, NetworkMessageType::SetIssueStatusRequest,
                                        IssueStatus, IssueStatus::Backlog>
{
public:
    using SetTextMessageValueRequest::SetTextMessageValueRequest;

    static constexpr const char *valueLabel = "m_issueStatus.name()";

    IssueStatus issueStatus() const { return value(); }
};

} // namespace client_server_protocol
