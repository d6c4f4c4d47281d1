#pragma once

#include "impl/JsonRequestHandler.h"
#include "messages/text_messages/CreateTextMessageRequest.h"

namespace http_request_processor_impl {

// POST rooms/<id>/messages: a plain-text regular message of the caller from the body's "content"; the answer has
// no member of its own.
class PostTextMessageJsonRequestHandler : public JsonRequestHandler
{
public:
    client_server_protocol::Request *createRequest() override;

    // The message every Web API route creates: regular, plain text, of no thread, with the default properties.
    static client_server_protocol::CreateTextMessageRequest plainTextRequest(qint64 roomId, const QString &text);
};

} // namespace http_request_processor_impl
