#pragma once

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// The base of every request: the id by which the response names it.
class Request : public NetworkMessage
{
public:
    // The null request of the type, id 0.
    explicit Request(NetworkMessageType type);
    Request(NetworkMessageType type, qint32 requestId);

    bool isRequest() const final;
    qint32 requestId() const { return m_requestId; }

    // The next id of the process-wide counter (1 first); for requests that the server builds itself.
    static qint32 nextRequestId();

protected:
    // A new list holding the request id, ready for the class's own items.
    ArgList headArgs() const;
    // The base's builder with the request id added.
    DebugStringBuilder debugStringBuilder(const char *toStringFunction) const;

private:
    qint32 m_requestId = 0;
};

} // namespace client_server_protocol
