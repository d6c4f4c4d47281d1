#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome of mailing an e-mail verification code. One signed byte on the wire.
class SendEmailAddressVerificationCodeError : public RawEnumerationValue<SendEmailAddressVerificationCodeError, qint8>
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

    static constexpr Value nullValue = NoError;
    using RawEnumerationValue::RawEnumerationValue;

    // UnspecifiedError, with a critical log line, for a number outside the table.
    static SendEmailAddressVerificationCodeError fromInt(int value);

    QString name() const;
};

} // namespace client_server_protocol
