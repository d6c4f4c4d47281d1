#pragma once

class QIODevice;

namespace http_server_core_impl {

// One part of a request (its line, its headers or its body), read from the socket as the bytes arrive. A reader
// takes from the socket nothing beyond its own part.
class HttpContentAbstractReader
{
public:
    enum class Kind { RequestLine = 0, Headers = 1, Body = 2 };
    enum class ReadResult { Ok = 0, Malformed = 1, LimitExceeded = 2 };

    virtual ~HttpContentAbstractReader() = default;
    virtual Kind kind() const = 0;
    // Ok also while waiting for more bytes.
    virtual ReadResult read(QIODevice *socket) = 0;
    virtual bool isComplete() const = 0;
};

} // namespace http_server_core_impl
