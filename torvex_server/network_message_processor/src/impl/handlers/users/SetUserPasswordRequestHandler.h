#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/users/SetUserPasswordRequest.h"

class User;

namespace network_message_processor_impl {

// Sets an account's password and clears its forced change. A sender who is no active administrator must give
// the current password (or its digest). Both Argon2 steps run on the password pool; the accounts are read again
// when they are back, and a password changed meanwhile makes the check stale.
class SetUserPasswordRequestHandler : public RequestHandlerOf<client_server_protocol::SetUserPasswordRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    void start() override;

private:
    struct Outcome
    {
        // The verifier the current password was checked against; empty when no check was made.
        QString checkedVerifier;
        bool isCurrentPasswordAccepted = false;
        // Empty unless the change may go ahead.
        QString newVerifier;
    };

    // The sender's account, or an error answered.
    User senderOrFail();
    void onOutcome(const Outcome &outcome);
    void fail(const QString &errorText);
};

} // namespace network_message_processor_impl
