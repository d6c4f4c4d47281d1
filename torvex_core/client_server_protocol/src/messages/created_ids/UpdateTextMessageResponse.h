#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// The id of the text message that the request changed, or -1 after an error.
class UpdateTextMessageResponse final : public Response
{
public:
    // The null message, id -1.
    UpdateTextMessageResponse();
    // An error reply, id -1.
    UpdateTextMessageResponse(qint32 requestId, const ResponseError &error);
    // A success reply with NoError.
    UpdateTextMessageResponse(qint32 requestId, qint64 updatedTextMessageId);

    // All three items are required.
    static UpdateTextMessageResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 updatedTextMessageId() const { return m_updatedTextMessageId; }

private:
    UpdateTextMessageResponse(qint32 requestId, const ResponseError &error, qint64 updatedTextMessageId);

    qint64 m_updatedTextMessageId = -1;
};

} // namespace client_server_protocol
