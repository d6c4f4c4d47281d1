#pragma once

#include "core/NetworkMessageType.h"

#include <QtGlobal>

#include <typeinfo>

class ArgList;

namespace client_server_protocol {

class NetworkMessage;
class Response;
class ResponseError;

// What the protocol knows of one message class: its type and the operations that reach the class from a type
// number. Made by MessageClassRegistry::add from the class itself.
struct MessageClass
{
    NetworkMessageType type;
    const std::type_info *classInfo = nullptr;
    // The class's fromArgs as a new message, or null when fromArgs gave the null message; absent when the class
    // has no fromArgs.
    NetworkMessage *(*read)(const ArgList &args) = nullptr;
    // The copy constructor; the message must be of this class.
    NetworkMessage *(*copy)(const NetworkMessage &message) = nullptr;
    // The constructor from a request id and an error; present only for responses that have it.
    Response *(*createWithError)(qint32 requestId, const ResponseError &error) = nullptr;
};

} // namespace client_server_protocol
