#pragma once

#include "prime/EnumerationValue.h"
#include "serialization/ItemCodec.h"

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome of a self-registration. One signed byte on the wire.
class UserSelfRegistrationError : public EnumerationValue<UserSelfRegistrationError, qint8>
{
public:
    enum Value : qint8 {
        NoError = 0,
        UserSelfRegistrationDisabled = 1,
        InvalidUserName = 2,
        InvalidPassword = 3,
        EmailAddressVerificationFailed = 4,
        CannotCreateUserInDatabase = 5,
        UnspecifiedError = 6,
    };

    constexpr UserSelfRegistrationError() : EnumerationValue(NoError) {}
    using EnumerationValue::EnumerationValue;
    // Keeps any number, also one outside the table; fromInt is the checked conversion.
    explicit constexpr UserSelfRegistrationError(qint8 rawValue) : EnumerationValue(rawValue) {}

    // UnspecifiedError, with a critical log line, for a number outside the table.
    static UserSelfRegistrationError fromInt(int value);

    constexpr qint8 value() const { return m_value; }
    QString name() const;
};

} // namespace client_server_protocol

template <>
struct ItemCodec<client_server_protocol::UserSelfRegistrationError>
    : EnumerationItemCodec<client_server_protocol::UserSelfRegistrationError, qint8>
{
};
