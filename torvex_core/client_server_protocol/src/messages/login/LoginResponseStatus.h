#pragma once

#include <QString>
#include <QtGlobal>

// How a login ended; one signed byte on the wire.
class LoginResponseStatus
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

    constexpr LoginResponseStatus() = default;
    constexpr LoginResponseStatus(Value value) : m_value(value) {}
    // Keeps any byte, also one outside the table; fromInt is the checked conversion.
    explicit constexpr LoginResponseStatus(qint8 rawValue) : m_value(rawValue) {}

    // UnknownError, with a critical log line, for a value outside the table.
    static LoginResponseStatus fromInt(int value);

    constexpr qint8 value() const { return m_value; }
    QString name() const;

    constexpr bool operator==(const LoginResponseStatus &other) const = default;

private:
    qint8 m_value = UnknownError;
};
