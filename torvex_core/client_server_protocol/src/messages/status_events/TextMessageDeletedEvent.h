#pragma once

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// A text message was deleted.
class TextMessageDeletedEvent final : public NetworkMessage
{
public:
    TextMessageDeletedEvent();
    explicit TextMessageDeletedEvent(qint64 textMessageId);

    qint64 textMessageId() const { return m_textMessageId; }

    static TextMessageDeletedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_textMessageId = 0;
};

} // namespace client_server_protocol
