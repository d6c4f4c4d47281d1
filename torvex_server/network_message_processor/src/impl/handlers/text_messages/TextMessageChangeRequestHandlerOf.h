#pragma once

#include "impl/handlers/text_messages/TextMessageChangeRequestHandler.h"

namespace network_message_processor_impl {

// The base of the handler of one request class that changes the message of the request's textMessageId: it
// keeps its own copy of the request and answers with ResponseClass(requestId, error).
template<class RequestClass, class ResponseClass, TextMessageChangeForm form>
class TextMessageChangeRequestHandlerOf : public TextMessageChangeRequestHandler
{
public:
    using Request = RequestClass;

    explicit TextMessageChangeRequestHandlerOf(const RequestClass &request)
        : m_request(request)
    {
    }

    client_server_protocol::Response *handle() override { return changeTextMessage(m_request.textMessageId(), form); }

protected:
    const RequestClass &request() const { return m_request; }

    client_server_protocol::Response *createResponse(const client_server_protocol::ResponseError &error) override
    {
        return new ResponseClass(m_request.requestId(), error);
    }

private:
    const RequestClass m_request;
};

} // namespace network_message_processor_impl
