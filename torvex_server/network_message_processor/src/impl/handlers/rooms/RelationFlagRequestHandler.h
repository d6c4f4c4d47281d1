#pragma once

#include "core/ResponseError.h"
#include "impl/RequestHandlerOf.h"
#include "rooms/UserToRoomRelationProperties.h"

#include <QString>

#include <functional>
#include <type_traits>

class TorvexServer;

namespace network_message_processor_impl {

// Stores the membership of the user in the room with its properties changed by the function, even when they come
// out unchanged; the error text of a missing membership, else a null text.
QString changeRelationProperties(TorvexServer *server, qint64 userId, qint64 roomId,
                                 const std::function<void(UserToRoomRelationProperties &)> &change);

// The handler of a request that sets one flag of a membership: the sender's own, or the one of the user the
// request names (a getter of its user id; none for the sender). Each class names its request, its response, the
// flag and the request's value.
template<class RequestClass, class ResponseClass, bool UserToRoomRelationProperties::*flag,
         bool (RequestClass::*value)() const, auto namedUserId = nullptr>
class RelationFlagRequestHandler : public RequestHandlerOf<RequestClass>
{
public:
    using RequestHandlerOf<RequestClass>::RequestHandlerOf;

    client_server_protocol::Response *handle() override
    {
        const RequestClass &request = this->request();
        qint64 relationUserId = this->userId();
        if constexpr (!std::is_null_pointer_v<decltype(namedUserId)>)
            relationUserId = (request.*namedUserId)();
        const bool newValue = (request.*value)();
        const QString errorText = changeRelationProperties(
            this->server(), relationUserId, request.roomId(),
            [newValue](UserToRoomRelationProperties &properties) { properties.*flag = newValue; });
        return new ResponseClass(request.requestId(),
                                 errorText.isNull() ? client_server_protocol::ResponseError()
                                                    : client_server_protocol::ResponseError::commonError(errorText));
    }
};

} // namespace network_message_processor_impl
