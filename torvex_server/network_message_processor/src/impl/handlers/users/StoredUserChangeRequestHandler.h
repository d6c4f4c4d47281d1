#pragma once

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserEngine.h"
#include "core/ResponseError.h"
#include "impl/RequestHandlerOf.h"
#include "impl/handlers/users/UserChange.h"
#include "server/TorvexServer.h"
#include "users/User.h"

#include <type_traits>

namespace network_message_processor_impl {

// Changes one account named by the request's userId and stores it; an unknown id, or the text change returns,
// is the answer's error. Whether the sender may change that account was decided before.
template<class RequestClass, class ResponseClass>
class StoredUserChangeRequestHandler : public RequestHandlerOf<RequestClass>
{
public:
    using RequestHandlerOf<RequestClass>::RequestHandlerOf;

    client_server_protocol::Response *handle() override
    {
        using client_server_protocol::ResponseError;
        UserEngine *const users = this->server()->engine()->userEngine();
        const User stored = users->findUserByUserId(this->request().userId());
        if (stored.isNull())
            return answer(ResponseError::commonError(userNotFoundErrorText(this->request().userId())));
        UserChange userChange(stored);
        const QString errorText = change(&userChange);
        if (!errorText.isEmpty())
            return answer(ResponseError::commonError(errorText));
        users->updateUser(userChange.toUser());
        return answer(ResponseError());
    }

protected:
    // Empty when the change may be stored.
    virtual QString change(UserChange *userChange) const = 0;

private:
    ResponseClass *answer(const client_server_protocol::ResponseError &error) const
    {
        if constexpr (std::is_constructible_v<ResponseClass, qint32, client_server_protocol::ResponseError, qint64>)
            return new ResponseClass(this->request().requestId(), error, this->request().userId());
        else
            return new ResponseClass(this->request().requestId(), error);
    }
};

} // namespace network_message_processor_impl
