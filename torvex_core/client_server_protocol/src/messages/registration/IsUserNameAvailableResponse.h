#pragma once

#include "core/FieldsReply.h"

namespace client_server_protocol {

// Whether the user name asked about is free; carries no error item.
class IsUserNameAvailableResponse final
    : public FieldsReply<IsUserNameAvailableResponse, NetworkMessageType::IsUserNameAvailableResponse, bool>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<1> form{.labels = {"m_isUserNameAvailable"}, .printsError = true};

    bool isUserNameAvailable() const { return field<0>(); }
};

} // namespace client_server_protocol
