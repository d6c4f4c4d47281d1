#pragma once

#include <QtGlobal>

// How long a connection may wait on its peer, in milliseconds; 0 turns a bound off. Nothing is bounded while the
// application works on a request.
struct HttpServerTimeouts
{
    // From the first byte of a request line to the end of its header section.
    qint64 requestHeadMillis = 30000;
    // A window in which a body must bring at least requestBodyMinimumBytesPerSecond on average, and one byte at
    // least: a dripped body is cut off as a stalled one is.
    qint64 requestBodyStallMillis = 60000;
    // Without the peer taking response bytes.
    qint64 responseStallMillis = 60000;
    // Between requests of a kept connection, and before the first one.
    qint64 idleMillis = 60000;
    // A slow mobile link brings kilobytes a second; a peer holding a connection by dripping brings a few bytes.
    qint64 requestBodyMinimumBytesPerSecond = 500;

    bool operator==(const HttpServerTimeouts &other) const = default;
};
