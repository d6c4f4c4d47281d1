#pragma once

#include "core/Request.h"

#include <QByteArray>

class RequestHandler;
class TorvexServer;

namespace network_message_processor_impl {

// The handler of a request that may come before login (user -1, no session), or null for any other type.
RequestHandler *createPreLoginRequestHandler(const client_server_protocol::Request &request, TorvexServer *server,
                                             const QByteArray &connectionId);

// The handler of a logged-in user's request, or null for a type without one, pre-login types included.
RequestHandler *createPostLoginRequestHandler(const client_server_protocol::Request &request, qint64 userId,
                                              const QByteArray &userSessionId, TorvexServer *server,
                                              const QByteArray &connectionId);

} // namespace network_message_processor_impl
