#pragma once

#include "prime/EnumerationValue.h"
#include "serialization/ItemCodec.h"

#include <QString>
#include <QtGlobal>

// How a login ended; one signed byte on the wire.
class LoginResponseStatus : public EnumerationValue<LoginResponseStatus, qint8>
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

    constexpr LoginResponseStatus() : EnumerationValue(UnknownError) {}
    using EnumerationValue::EnumerationValue;
    // Keeps any byte, also one outside the table; fromInt is the checked conversion.
    explicit constexpr LoginResponseStatus(qint8 rawValue) : EnumerationValue(rawValue) {}

    // UnknownError, with a critical log line, for a value outside the table.
    static LoginResponseStatus fromInt(int value);

    constexpr qint8 value() const { return m_value; }
    QString name() const;
};

template <>
struct ItemCodec<LoginResponseStatus> : EnumerationItemCodec<LoginResponseStatus, qint8>
{
};
