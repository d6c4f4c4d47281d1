#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// The id of the text message that the request created, or -1 after an error.
class CreateTextMessageResponse final : public Response
{
public:
    // The null message, id -1.
    CreateTextMessageResponse();
    // An error reply, id -1.
    CreateTextMessageResponse(qint32 requestId, const ResponseError &error);
    // A success reply with NoError.
    CreateTextMessageResponse(qint32 requestId, qint64 createdTextMessageId);

    // All three items are required.
    static CreateTextMessageResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 createdTextMessageId() const { return m_createdTextMessageId; }

private:
    CreateTextMessageResponse(qint32 requestId, const ResponseError &error, qint64 createdTextMessageId);

    qint64 m_createdTextMessageId = -1;
};

} // namespace client_server_protocol
