#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// The id of the private room that the request created (or found), or -1 after an error.
class CreatePrivateRoomResponse final : public Response
{
public:
    // The null message, id -1.
    CreatePrivateRoomResponse();
    // An error reply, id -1.
    CreatePrivateRoomResponse(qint32 requestId, const ResponseError &error);
    // A success reply with NoError.
    CreatePrivateRoomResponse(qint32 requestId, qint64 createdRoomId);

    // The id is optional: a list without it, or with another item in its place, still reads, with -1.
    static CreatePrivateRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 createdRoomId() const { return m_createdRoomId; }

private:
    CreatePrivateRoomResponse(qint32 requestId, const ResponseError &error, qint64 createdRoomId);

    qint64 m_createdRoomId = -1;
};

} // namespace client_server_protocol
