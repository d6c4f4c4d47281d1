#pragma once

#include "core/Response.h"

#include <QByteArray>

namespace client_server_protocol {

// Two checksums over the stored pictures, by which a client tells whether its copies are current. No error
// item travels: the error is always NoError.
class UserPicturesChecksumResponse final : public Response
{
public:
    UserPicturesChecksumResponse();
    UserPicturesChecksumResponse(qint32 requestId, const QByteArray &byMutualRoomsUserPicturesChecksum,
                                 const QByteArray &allUserPicturesChecksum);

    // Over the pictures of the users who share a room with the asking user.
    const QByteArray &byMutualRoomsUserPicturesChecksum() const { return m_byMutualRoomsUserPicturesChecksum; }
    const QByteArray &allUserPicturesChecksum() const { return m_allUserPicturesChecksum; }

    // The all-users checksum is optional on the wire (empty when absent).
    static UserPicturesChecksumResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QByteArray m_byMutualRoomsUserPicturesChecksum;
    QByteArray m_allUserPicturesChecksum;
};

} // namespace client_server_protocol
