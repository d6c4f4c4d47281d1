#pragma once

#include "core/ResponseError.h"
#include "impl/RequestHandlerOf.h"
#include "rooms/RoomProperties.h"

#include <QString>

class TorvexServer;

namespace network_message_processor_impl {

// Sets one room-wide flag of the room; the error text of a missing room (also logged at Critical), else a null
// text. A flag that has the value already is not written, so the room keeps its last-modified time.
QString setRoomFlag(TorvexServer *server, qint64 roomId, bool RoomProperties::*flag, bool value);

// The handler of a request that switches one room-wide flag: each class names its request, its response, the
// flag and the request's value.
template<class RequestClass, class ResponseClass, bool RoomProperties::*flag, bool (RequestClass::*value)() const>
class RoomFlagRequestHandler : public RequestHandlerOf<RequestClass>
{
public:
    using RequestHandlerOf<RequestClass>::RequestHandlerOf;

    client_server_protocol::Response *handle() override
    {
        const RequestClass &request = this->request();
        const QString errorText = setRoomFlag(this->server(), request.roomId(), flag, (request.*value)());
        return new ResponseClass(request.requestId(),
                                 errorText.isNull() ? client_server_protocol::ResponseError()
                                                    : client_server_protocol::ResponseError::commonError(errorText));
    }
};

} // namespace network_message_processor_impl
