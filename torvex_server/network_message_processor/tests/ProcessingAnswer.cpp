/*
 * Reduces a received message to a comparable value and prints it for test failures; no message at
 * all gives type -1, an empty text and request id -1.
 */
#include "ProcessingAnswer.h"

#include "core/Response.h"
#include "messages/connection/ServerErrorEvent.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::Response;
using client_server_protocol::ServerErrorEvent;

ProcessingAnswer ProcessingAnswer::of(const std::unique_ptr<NetworkMessage> &message)
{
    ProcessingAnswer answer;
    if (!message)
        return answer;
    answer.type = message->type().value();
    if (const auto *const event = dynamic_cast<const ServerErrorEvent *>(message.get()))
        answer.text = event->explanation();
    if (message->isResponse()) {
        // isResponse is what permits the cast. A response without an error leaves the text as its
        // errorText gives it, and other messages keep request id -1.
        const auto &response = static_cast<const Response &>(*message);
        answer.text = response.error().errorText();
        answer.requestId = response.requestId();
    }
    return answer;
}

std::ostream &operator<<(std::ostream &stream, const ProcessingAnswer &answer)
{
    return stream << "{type " << answer.type << ", \"" << answer.text.toStdString() << "\", request "
                  << answer.requestId << "}";
}
