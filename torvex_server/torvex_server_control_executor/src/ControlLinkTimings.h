#pragma once

#include <QtGlobal>

// How long the control link waits for what. Tests shorten these; the program uses the defaults.
struct ControlLinkTimings
{
    qint64 pingIntervalMillis = 30000;
    // From the start of a connection attempt until the TLS session is up.
    qint64 handshakeTimeoutMillis = 30000;
    // From a frame sent while none was outstanding until any frame arrives.
    qint64 stallTimeoutMillis = 90000;
    // The reconnect delay is drawn uniformly from 1..reconnectDelaySteps steps of this length.
    qint64 reconnectStepMillis = 1000;
    int reconnectDelaySteps = 5;
    qint64 flushRetryMillis = 100;
};
