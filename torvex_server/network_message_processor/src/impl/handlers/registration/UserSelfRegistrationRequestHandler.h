#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/registration/UserSelfRegistrationError.h"
#include "messages/registration/UserSelfRegistrationRequest.h"
#include "sessions/LoginThrottle.h"
#include "users/UserProperties.h"

#include <optional>

namespace network_message_processor_impl {

// Creates an active, ordinary account before login when self-registration is on: a valid free name, a valid
// password and, when required, the code mailed for the name to the address, which becomes the user's. The
// password verifier is made on the password pool, like a login's check within the login throttle, and is
// dropped when the client leaves first; the name is checked again once it is ready.
class UserSelfRegistrationRequestHandler
    : public RequestHandlerOf<client_server_protocol::UserSelfRegistrationRequest>
{
    Q_OBJECT

public:
    using Error = client_server_protocol::UserSelfRegistrationError;

    using RequestHandlerOf::RequestHandlerOf;

    void start() override;

private:
    // The first check of the request that fails, or nothing; the user's properties are filled on success.
    std::optional<Error> refusal(UserProperties *properties) const;
    bool isUserNameValid() const;
    void onVerifierReady(const QString &passwordVerifier, const UserProperties &properties);
    void answer(Error error);

    LoginThrottle::Attempt m_attempt;
};

} // namespace network_message_processor_impl
