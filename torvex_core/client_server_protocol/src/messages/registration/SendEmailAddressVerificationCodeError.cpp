/*
 * Ties each listed error value to its name in one constant table, from which the macro at the end
 * produces the enumeration's functions. Both the entries and the table are constexpr, so they do
 * not depend on the order of start-up initialisation.
 */
#include "messages/registration/SendEmailAddressVerificationCodeError.h"

#include "prime/EnumerationTable.h"

namespace client_server_protocol {

namespace {

// The names repeat the enumerators' spelling, so renaming an enumerator means changing its text
// too.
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

// UnspecifiedError is an entry in its own right as well as the fallback, so a result of
// UnspecifiedError does not show which of the two applied.
constexpr EnumerationTable kSendEmailAddressVerificationCodeErrorTable(kSendEmailAddressVerificationCodeErrorEntries,
    {.fallback = SendEmailAddressVerificationCodeError::UnspecifiedError,
     .fromIntLogText = "Unhandled case:",
     .nameLogStyle = UnknownNameLogStyle::PlainNumber});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(SendEmailAddressVerificationCodeError, kSendEmailAddressVerificationCodeErrorTable)

} // namespace client_server_protocol
