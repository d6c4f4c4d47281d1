#pragma once

#include "core/FieldsReply.h"

namespace client_server_protocol {

// Whether the verification code checked is valid; carries no error item.
class CheckEmailAddressVerificationCodeResponse final
    : public FieldsReply<CheckEmailAddressVerificationCodeResponse,
                         NetworkMessageType::CheckEmailAddressVerificationCodeResponse, bool>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<1> form{.labels = {"m_isVerificationCodeValid"}};

    bool isVerificationCodeValid() const { return field<0>(); }
};

} // namespace client_server_protocol
