#pragma once

#include "core/NetworkMessage.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// What a client received, reduced to what the tests compare: the type and the text that explains a refusal
// (a ServerErrorEvent's explanation, a response's error text), with the request id of a response.
struct ProcessingAnswer
{
    int type = -1;
    QString text;
    qint32 requestId = -1;

    static ProcessingAnswer of(const std::unique_ptr<client_server_protocol::NetworkMessage> &message);

    bool operator==(const ProcessingAnswer &other) const = default;
};

std::ostream &operator<<(std::ostream &stream, const ProcessingAnswer &answer);

// The message as the response class expected, or null with a test failure naming what came instead.
template<class Response>
std::unique_ptr<Response> responseAs(std::unique_ptr<client_server_protocol::NetworkMessage> message)
{
    if (!message || message->type() != Response().type()) {
        ADD_FAILURE() << "instead of the response: " << (message ? message->toString().toStdString() : "nothing");
        return nullptr;
    }
    return std::unique_ptr<Response>(static_cast<Response *>(message.release()));
}
