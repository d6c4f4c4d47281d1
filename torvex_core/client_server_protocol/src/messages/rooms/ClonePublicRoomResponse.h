#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// The outcome of cloning a public room: the new room's id, or -1 when no room was created.
class ClonePublicRoomResponse final : public Response
{
public:
    ClonePublicRoomResponse();
    // A failed clone: no room, so the id is -1.
    ClonePublicRoomResponse(qint32 requestId, const ResponseError &error);
    // A successful clone, with NoError.
    ClonePublicRoomResponse(qint32 requestId, qint64 createdRoomId);

    static ClonePublicRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 createdRoomId() const { return m_createdRoomId; }

private:
    ClonePublicRoomResponse(qint32 requestId, const ResponseError &error, qint64 createdRoomId);

    qint64 m_createdRoomId = -1;
};

} // namespace client_server_protocol
