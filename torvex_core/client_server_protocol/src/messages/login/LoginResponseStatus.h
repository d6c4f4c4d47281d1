#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

// How a login ended; one signed byte on the wire.
class LoginResponseStatus : public RawEnumerationValue<LoginResponseStatus, qint8>
{
public:
    enum Value : qint8 {
        Success = 0,
        NoSuchUserError = 1,
        InvalidPasswordError = 2,
        UnknownError = 3,
        AccountIsNotActiveError = 4,
        DirectoryServerInvalidCredentialsError = 5,
        DirectoryServerUnavailableError = 6,
        DirectoryServerMisconfigurationError = 8,
        DirectoryServerDuplicateUsersError = 9,
        DirectoryServerUserSearchError = 10,
        DirectoryServerUnsupportedUserNameError = 11,
    };

    static constexpr Value nullValue = UnknownError;
    using RawEnumerationValue::RawEnumerationValue;

    // UnknownError, with a critical log line, for a value outside the table.
    static LoginResponseStatus fromInt(int value);

    QString name() const;
};
