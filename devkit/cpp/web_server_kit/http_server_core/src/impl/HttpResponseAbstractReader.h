#pragma once

#include <QObject>

class QIODevice;

namespace http_server_core_impl {

// Produces the bytes of one part of a response, a step at a time, into the socket.
class HttpResponseAbstractReader : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setSource(QIODevice *source) = 0;
    // Writes at most maximum bytes; 0 when there is nothing to write now, -1 on failure.
    virtual qint64 writeChunk(QIODevice *device, qint64 maximum) = 0;
    virtual bool atEnd() const = 0;
};

} // namespace http_server_core_impl
