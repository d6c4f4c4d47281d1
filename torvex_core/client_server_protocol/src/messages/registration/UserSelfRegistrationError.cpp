#include "messages/registration/UserSelfRegistrationError.h"

#include <QDebug>

#include <iterator>

namespace client_server_protocol {

namespace {

// Indexed by value.
const char *const valueNames[] = {
    "NoError",          "UserSelfRegistrationDisabled",   "InvalidUserName",
    "InvalidPassword",  "EmailAddressVerificationFailed", "CannotCreateUserInDatabase",
    "UnspecifiedError",
};

bool isInTable(int value)
{
    return value >= 0 && value < int(std::size(valueNames));
}

} // namespace

UserSelfRegistrationError UserSelfRegistrationError::fromInt(int value)
{
    if (isInTable(value))
        return UserSelfRegistrationError(qint8(value));
    qCritical() << "Unhandled case:" << value;
    return UnspecifiedError;
}

QString UserSelfRegistrationError::name() const
{
    if (isInTable(m_value))
        return QString::fromLatin1(valueNames[m_value]);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(m_value);
}

} // namespace client_server_protocol
