#pragma once

#include "prime/EnumerationValue.h"
#include "serialization/ItemCodec.h"

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome of mailing an e-mail verification code. One signed byte on the wire.
class SendEmailAddressVerificationCodeError : public EnumerationValue<SendEmailAddressVerificationCodeError, qint8>
{
public:
    enum Value : qint8 {
        NoError = 0,
        UserSelfRegistrationDisabled = 1,
        EmailAddressVerificationDisabled = 2,
        UsernameIsAlreadyInUse = 3,
        EmailAddressIsAlreadyInUse = 4,
        InvalidSmtpServerOptions = 5,
        EmailSendingError = 6,
        TimedOut = 7,
        UnspecifiedError = 8,
    };

    constexpr SendEmailAddressVerificationCodeError() : EnumerationValue(NoError) {}
    using EnumerationValue::EnumerationValue;
    // Keeps any number, also one outside the table; fromInt is the checked conversion.
    explicit constexpr SendEmailAddressVerificationCodeError(qint8 rawValue) : EnumerationValue(rawValue) {}

    // UnspecifiedError, with a critical log line, for a number outside the table.
    static SendEmailAddressVerificationCodeError fromInt(int value);

    constexpr qint8 value() const { return m_value; }
    QString name() const;
};

} // namespace client_server_protocol

template <>
struct ItemCodec<client_server_protocol::SendEmailAddressVerificationCodeError>
    : EnumerationItemCodec<client_server_protocol::SendEmailAddressVerificationCodeError, qint8>
{
};
