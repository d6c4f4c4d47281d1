#pragma once

#include "impl/RequestHandlerOf.h"

class ServerPropertyEngine;
class TorvexServer;

namespace network_message_processor_impl {

// Keeps the engine's headers out of the handlers' templates.
ServerPropertyEngine *serverPropertyEngineOf(TorvexServer *server);

// The handler of a request that reads one server-wide permission set: the stored values over the defaults.
template<class RequestClass, class ResponseClass, class Permissions, Permissions (ServerPropertyEngine::*read)()>
class BasicPermissionsRequestHandler : public RequestHandlerOf<RequestClass>
{
public:
    using RequestHandlerOf<RequestClass>::RequestHandlerOf;

    client_server_protocol::Response *handle() override
    {
        return new ResponseClass(this->request().requestId(), (serverPropertyEngineOf(this->server())->*read)());
    }
};

} // namespace network_message_processor_impl
