/*
 * Looks the pool entry up by user name alone, then compares name, address and code with the
 * request. A name without a live entry yields the null entry, which matches nothing, so it is
 * answered like a wrong code.
 */
#include "impl/handlers/registration/CheckEmailAddressVerificationCodeRequestHandler.h"

#include "impl/handlers/registration/EmailAddressVerificationDataPool.h"
#include "messages/registration/CheckEmailAddressVerificationCodeResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::CheckEmailAddressVerificationCodeResponse;
using client_server_protocol::Response;

Response *CheckEmailAddressVerificationCodeRequestHandler::handle()
{
    const EmailAddressVerificationData entry =
        EmailAddressVerificationDataPool::instance(server())->find(request().userName());
    return new CheckEmailAddressVerificationCodeResponse(
        request().requestId(),
        entry.matches(request().userName(), request().emailAddress(), request().verificationCode()));
}

} // namespace network_message_processor_impl
