#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for a user's picture, naming the last-modified time of the picture the requester holds.
class UserPictureRequest final
    : public FieldsRequest<UserPictureRequest, NetworkMessageType::UserPictureRequest, qint64, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_userPictureLastModifiedUtcMillis"},
                                        .printsRequestId = true};

    qint64 userId() const { return field<0>(); }
    qint64 userPictureLastModifiedUtcMillis() const { return field<1>(); }
};

} // namespace client_server_protocol
