#pragma once

#include "core/NetworkMessage.h"
#include "core/ResponseError.h"

#include <QSharedPointer>

namespace client_server_protocol {

class Request;

// The base of every response: the id of the request answered and its outcome.
class Response : public NetworkMessage
{
public:
    // The null response of the type: id 0, NoError.
    explicit Response(NetworkMessageType type);
    Response(NetworkMessageType type, qint32 requestId, const ResponseError &error);

    bool isResponse() const final;
    qint32 requestId() const { return m_requestId; }
    const ResponseError &error() const { return m_error; }

    // The response class that answers the request's type, carrying its id and the error; empty for a type that
    // is not answered this way. Used to refuse a request before any handler runs.
    static QSharedPointer<Response> create(const Request &request, const ResponseError &error);

protected:
    // A new list holding the request id and the error item, ready for the class's own items.
    ArgList headArgs() const;
    // The base's builder with the request id and the error added.
    DebugStringBuilder debugStringBuilder(const char *toStringFunction) const;

private:
    qint32 m_requestId = 0;
    ResponseError m_error;
};

} // namespace client_server_protocol
