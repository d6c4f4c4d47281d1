#include "messages/registration/SendEmailAddressVerificationCodeError.h"

#include "prime/EnumerationTable.h"

namespace client_server_protocol {

namespace {

constexpr EnumerationEntry kSendEmailAddressVerificationCodeErrorEntries[] = {
    {SendEmailAddressVerificationCodeError::NoError, "NoError"},
    {SendEmailAddressVerificationCodeError::UserSelfRegistrationDisabled, "UserSelfRegistrationDisabled"},
    {SendEmailAddressVerificationCodeError::EmailAddressVerificationDisabled, "EmailAddressVerificationDisabled"},
    {SendEmailAddressVerificationCodeError::UsernameIsAlreadyInUse, "UsernameIsAlreadyInUse"},
    {SendEmailAddressVerificationCodeError::EmailAddressIsAlreadyInUse, "EmailAddressIsAlreadyInUse"},
    {SendEmailAddressVerificationCodeError::InvalidSmtpServerOptions, "InvalidSmtpServerOptions"},
    {SendEmailAddressVerificationCodeError::EmailSendingError, "EmailSendingError"},
    {SendEmailAddressVerificationCodeError::TimedOut, "TimedOut"},
    {SendEmailAddressVerificationCodeError::UnspecifiedError, "UnspecifiedError"},
};

constexpr EnumerationTable kSendEmailAddressVerificationCodeErrorTable(kSendEmailAddressVerificationCodeErrorEntries,
    {.fallback = SendEmailAddressVerificationCodeError::UnspecifiedError,
     .fromIntLogText = "Unhandled case:",
     .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

SendEmailAddressVerificationCodeError SendEmailAddressVerificationCodeError::fromInt(int value)
{
    return SendEmailAddressVerificationCodeError(qint8(kSendEmailAddressVerificationCodeErrorTable.fromInt(value)));
}

QString SendEmailAddressVerificationCodeError::name() const
{
    return kSendEmailAddressVerificationCodeErrorTable.name(m_value);
}

} // namespace client_server_protocol
