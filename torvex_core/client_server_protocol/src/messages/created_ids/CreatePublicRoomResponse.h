#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// The id of the public room that the request created, or -1 after an error.
class CreatePublicRoomResponse final : public Response
{
public:
    // The null message, id -1.
    CreatePublicRoomResponse();
    // An error reply, id -1.
    CreatePublicRoomResponse(qint32 requestId, const ResponseError &error);
    // A success reply with NoError.
    CreatePublicRoomResponse(qint32 requestId, qint64 createdRoomId);

    // All three items are required.
    static CreatePublicRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 createdRoomId() const { return m_createdRoomId; }

private:
    CreatePublicRoomResponse(qint32 requestId, const ResponseError &error, qint64 createdRoomId);

    qint64 m_createdRoomId = -1;
};

} // namespace client_server_protocol
