#pragma once

#include "core/FieldsReply.h"

namespace client_server_protocol {

// Whether self-registration is open and whether it needs a verified e-mail address; carries no error item.
class UserSelfRegistrationRequirementsResponse final
    : public FieldsReply<UserSelfRegistrationRequirementsResponse,
                         NetworkMessageType::UserSelfRegistrationRequirementsResponse, bool, bool>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<2> form{.labels = {"m_isUserSelfRegistrationEnabled", "m_isEmailVerificationRequired"}};

    bool isUserSelfRegistrationEnabled() const { return field<0>(); }
    bool isEmailVerificationRequired() const { return field<1>(); }
};

} // namespace client_server_protocol
