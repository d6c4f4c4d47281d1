#pragma once

#include "core/FieldsReply.h"

namespace client_server_protocol {

// Two checksums over the stored pictures, by which a client tells whether its copies are current. The first is over
// the pictures of the users who share a room with the asking user. No error item travels: the error is always
// NoError. The all-users checksum is optional on the wire (empty when absent).
class UserPicturesChecksumResponse final
    : public FieldsReply<UserPicturesChecksumResponse,
                         NetworkMessageType::UserPicturesChecksumResponse, QByteArray, QByteArray>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<2> form{.labels = {"m_byMutualRoomsUserPicturesChecksum", "m_allUserPicturesChecksum"},
                                        .lastFieldOptional = true,
                                        .hexFields = {0, 1},
                                        .printsError = true};

    const QByteArray &byMutualRoomsUserPicturesChecksum() const { return field<0>(); }
    const QByteArray &allUserPicturesChecksum() const { return field<1>(); }
};

} // namespace client_server_protocol
