#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/directory_options/ForceUserToChangeItsPasswordRequest.h"

namespace network_message_processor_impl {

// Resets an account's password to a temporary one, answered once in clear, and makes its user change it at
// the next login. Refused while the directory server owns the passwords.
class ForceUserToChangeItsPasswordRequestHandler
    : public RequestHandlerOf<client_server_protocol::ForceUserToChangeItsPasswordRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    void start() override;

private:
    // Empty when the reset may go ahead.
    QString refusalText() const;
    void onVerifierMade(const QString &temporaryPassword, const QString &verifier);
    void fail(const QString &errorText);
};

} // namespace network_message_processor_impl
