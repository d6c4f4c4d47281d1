#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks, before login, whether a user name is still free.
class IsUserNameAvailableRequest final
    : public FieldsRequest<IsUserNameAvailableRequest, NetworkMessageType::IsUserNameAvailableRequest, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_userName"}};

    const QString &userName() const { return field<0>(); }
};

} // namespace client_server_protocol
