#pragma once

#include "core/Request.h"
#include "enums/TextMessagePriority.h"

namespace client_server_protocol {

// Changes the priority of a text message or issue.
class SetTextMessagePriorityRequest final : public Request
{
public:
    SetTextMessagePriorityRequest();
    SetTextMessagePriorityRequest(qint32 requestId, qint64 textMessageId, TextMessagePriority textMessagePriority);

    qint64 textMessageId() const { return m_textMessageId; }
    TextMessagePriority textMessagePriority() const { return m_textMessagePriority; }

    // A number outside the enumeration is logged by the enumeration and read as Normal.
    static SetTextMessagePriorityRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_textMessageId = -1;
    TextMessagePriority m_textMessagePriority = TextMessagePriority::Normal;
};

} // namespace client_server_protocol
