#pragma once

#include "core/Request.h"
#include "enums/TextMessageType.h"

namespace client_server_protocol {

// Turns a text message into a plain message, an issue or a meeting.
class SetTextMessageTypeRequest final : public Request
{
public:
    SetTextMessageTypeRequest();
    SetTextMessageTypeRequest(qint32 requestId, qint64 textMessageId, TextMessageType textMessageType);

    qint64 textMessageId() const { return m_textMessageId; }
    TextMessageType textMessageType() const { return m_textMessageType; }

    // A number outside the enumeration is logged by the enumeration and read as Regular.
    static SetTextMessageTypeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_textMessageId = -1;
    TextMessageType m_textMessageType = TextMessageType::Regular;
};

} // namespace client_server_protocol
