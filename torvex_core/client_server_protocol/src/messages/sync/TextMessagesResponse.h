#pragma once

#include "core/Response.h"
#include "sets/TextMessageSet.h"

namespace client_server_protocol {

// The text messages asked for by id. Carries no error item on the wire: read back, the error is always NoError.
// Hand-written: the messages are cut at the byte budget, with a warning for those left out.
class TextMessagesResponse final : public Response
{
public:
    TextMessagesResponse();
    TextMessagesResponse(qint32 requestId, const TextMessageSet &textMessages);

    static TextMessagesResponse fromArgs(const ArgList &args);
    // Writes the leading messages, in ascending id order, that fit the list budget (ListByteBudget), and logs a
    // warning with the number left out when they do not all fit; the client asks again for what is missing.
    ArgList toArgs() const override;
    QString toString() const override;

    const TextMessageSet &textMessages() const { return m_textMessages; }

private:
    TextMessageSet m_textMessages;
};

} // namespace client_server_protocol
