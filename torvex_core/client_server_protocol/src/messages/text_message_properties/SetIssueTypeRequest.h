#pragma once

#include "core/Request.h"
#include "enums/IssueType.h"

namespace client_server_protocol {

// Changes the kind of an issue.
class SetIssueTypeRequest final : public Request
{
public:
    SetIssueTypeRequest();
    SetIssueTypeRequest(qint32 requestId, qint64 textMessageId, IssueType issueType);

    qint64 textMessageId() const { return m_textMessageId; }
    IssueType issueType() const { return m_issueType; }

    // A number outside the enumeration is logged by the enumeration and read as Task.
    static SetIssueTypeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_textMessageId = -1;
    IssueType m_issueType = IssueType::Task;
};

} // namespace client_server_protocol
