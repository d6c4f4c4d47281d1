#include "messages/registration/SendEmailAddressVerificationCodeError.h"

#include <QDebug>

#include <iterator>

namespace client_server_protocol {

namespace {

// Indexed by value.
const char *const valueNames[] = {
    "NoError",
    "UserSelfRegistrationDisabled",
    "EmailAddressVerificationDisabled",
    "UsernameIsAlreadyInUse",
    "EmailAddressIsAlreadyInUse",
    "InvalidSmtpServerOptions",
    "EmailSendingError",
    "TimedOut",
    "UnspecifiedError",
};

bool isInTable(int value)
{
    return value >= 0 && value < int(std::size(valueNames));
}

} // namespace

SendEmailAddressVerificationCodeError SendEmailAddressVerificationCodeError::fromInt(int value)
{
    if (isInTable(value))
        return SendEmailAddressVerificationCodeError(qint8(value));
    qCritical() << "Unhandled case:" << value;
    return UnspecifiedError;
}

QString SendEmailAddressVerificationCodeError::name() const
{
    if (isInTable(m_value))
        return QString::fromLatin1(valueNames[m_value]);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(m_value);
}

} // namespace client_server_protocol
