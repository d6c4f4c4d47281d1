#pragma once

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "impl/RequestHandlerOf.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

// Answers one stored option record; the response class empties its secrets, whatever it is given.
template<class RequestClass, class ResponseClass, auto readOptions>
class OptionsRequestHandler : public RequestHandlerOf<RequestClass>
{
public:
    using RequestHandlerOf<RequestClass>::RequestHandlerOf;

    client_server_protocol::Response *handle() override
    {
        ServerPropertyEngine *const engine = this->server()->engine()->serverPropertyEngine();
        return new ResponseClass(this->request().requestId(), client_server_protocol::ResponseError(),
                                 (engine->*readOptions)());
    }
};

// Stores the option record of the request as it came: the records without secrets.
template<class RequestClass, class ResponseClass, auto requestOptions, auto writeOptions>
class SetOptionsAsReceivedRequestHandler : public RequestHandlerOf<RequestClass>
{
public:
    using RequestHandlerOf<RequestClass>::RequestHandlerOf;

    client_server_protocol::Response *handle() override
    {
        ServerPropertyEngine *const engine = this->server()->engine()->serverPropertyEngine();
        (engine->*writeOptions)((this->request().*requestOptions)());
        return new ResponseClass(this->request().requestId(), client_server_protocol::ResponseError());
    }
};

} // namespace network_message_processor_impl
