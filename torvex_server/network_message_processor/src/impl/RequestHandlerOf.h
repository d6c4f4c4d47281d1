#pragma once

#include "RequestHandler.h"

namespace network_message_processor_impl {

// The base of the handler of one request class: it keeps its own copy of the whole request, whose id the
// response must carry.
template<class RequestClass>
class RequestHandlerOf : public RequestHandler
{
public:
    using Request = RequestClass;

    explicit RequestHandlerOf(const RequestClass &request)
        : m_request(request)
    {
    }

    const client_server_protocol::Request *answeredRequest() const final { return &m_request; }

protected:
    const RequestClass &request() const { return m_request; }

private:
    const RequestClass m_request;
};

} // namespace network_message_processor_impl
