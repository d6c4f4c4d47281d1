#pragma once

#include "core/Request.h"
#include "enums/IssueStatus.h"

namespace client_server_protocol {

// Moves an issue to another workflow status.
class SetIssueStatusRequest final : public Request
{
public:
    SetIssueStatusRequest();
    SetIssueStatusRequest(qint32 requestId, qint64 textMessageId, IssueStatus issueStatus);

    qint64 textMessageId() const { return m_textMessageId; }
    IssueStatus issueStatus() const { return m_issueStatus; }

    // A number outside the enumeration is logged by the enumeration and read as Backlog.
    static SetIssueStatusRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_textMessageId = -1;
    IssueStatus m_issueStatus = IssueStatus::Backlog;
};

} // namespace client_server_protocol
