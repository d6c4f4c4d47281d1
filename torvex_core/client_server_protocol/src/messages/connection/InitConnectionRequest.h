#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Binds the connection that sends it to an existing user session, named by the session's id. The session id is a
// secret: only its length is shown.
class InitConnectionRequest final
    : public FieldsRequest<InitConnectionRequest, NetworkMessageType::InitConnectionRequest, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_userSessionId.size()"},
                                        .printsRequestId = true,
                                        .secretItems = {1}};

    const QByteArray &userSessionId() const { return field<0>(); }
};

} // namespace client_server_protocol
