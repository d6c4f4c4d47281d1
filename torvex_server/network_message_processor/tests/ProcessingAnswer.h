#pragma once

#include "core/NetworkMessage.h"

#include <QString>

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
