#pragma once

#include "core/ResponseError.h"
#include "impl/handlers/permission_settings/BasicPermissionsRequestHandler.h"

namespace network_message_processor_impl {

// The handler of a request that replaces one server-wide permission set with the set as received.
template<class RequestClass, class ResponseClass, class Permissions,
         void (ServerPropertyEngine::*write)(const Permissions &), const Permissions &(RequestClass::*value)() const>
class SetBasicPermissionsRequestHandler : public RequestHandlerOf<RequestClass>
{
public:
    using RequestHandlerOf<RequestClass>::RequestHandlerOf;

    client_server_protocol::Response *handle() override
    {
        (serverPropertyEngineOf(this->server())->*write)((this->request().*value)());
        return new ResponseClass(this->request().requestId(), client_server_protocol::ResponseError());
    }
};

} // namespace network_message_processor_impl
