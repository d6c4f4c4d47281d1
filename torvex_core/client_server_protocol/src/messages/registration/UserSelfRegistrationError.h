#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome of a self-registration. One signed byte on the wire.
class UserSelfRegistrationError : public RawEnumerationValue<UserSelfRegistrationError, qint8>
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

    static constexpr Value nullValue = NoError;
    using RawEnumerationValue::RawEnumerationValue;

    // UnspecifiedError, with a critical log line, for a number outside the table.
    static UserSelfRegistrationError fromInt(int value);

    QString name() const;
};

} // namespace client_server_protocol
