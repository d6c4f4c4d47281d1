#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/users/CreateUserRequest.h"

namespace network_message_processor_impl {

// Creates an active account from a valid free name and a valid password. The password's verifier is made on
// the password pool; the name is checked again when it is back, as another request may have taken it.
class CreateUserRequestHandler : public RequestHandlerOf<client_server_protocol::CreateUserRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    void start() override;

private:
    // Empty when the name may be given to a new account.
    QString userNameErrorText() const;
    void onVerifierMade(const QString &verifier);
    void fail(const QString &errorText);
};

} // namespace network_message_processor_impl
