/*
 * Declares the self-registration reply as a one-field message: the base template holds the
 * outcome, and this class adds its label and a named getter.
 */
#pragma once

#include "core/FieldsReply.h"
#include "messages/registration/UserSelfRegistrationError.h"

namespace client_server_protocol {

// The outcome of a self-registration; carries no error item.
class UserSelfRegistrationResponse final
    : public FieldsReply<UserSelfRegistrationResponse,
                         NetworkMessageType::UserSelfRegistrationResponse, UserSelfRegistrationError>
{
public:
    using FieldsReply::FieldsReply;

    // The label ends in name() because the text shows the outcome's name, not its number.
    static constexpr FieldsForm<1> form{.labels = {"m_userSelfRegistrationError.name()"}};

    UserSelfRegistrationError userSelfRegistrationError() const { return field<0>(); }
};

} // namespace client_server_protocol
