#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Gives a user's account a new temporary password, which the user must change at the next login.
class ForceUserToChangeItsPasswordRequest final
    : public FieldsRequest<ForceUserToChangeItsPasswordRequest, NetworkMessageType::ForceUserToChangeItsPasswordRequest,
                           qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_userId"}};

    qint64 userId() const { return field<0>(); }
};

} // namespace client_server_protocol
