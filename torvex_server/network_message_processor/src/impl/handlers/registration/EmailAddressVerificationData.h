#pragma once

#include <QString>
#include <QtGlobal>

namespace network_message_processor_impl {

// One verification code mailed for a user name to an address; the default value stands for none.
struct EmailAddressVerificationData
{
    bool isNull = true;
    QString userName;
    QString emailAddress;
    // 16 lowercase hexadecimal digits.
    QString verificationCode;
    qint64 createdUtcMillis = 0;

    // The same name, address and code exactly, letter case included.
    bool matches(const QString &userName, const QString &emailAddress, const QString &verificationCode) const
    {
        return !isNull && this->userName == userName && this->emailAddress == emailAddress
               && this->verificationCode == verificationCode;
    }
};

} // namespace network_message_processor_impl
