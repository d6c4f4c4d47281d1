#pragma once

#include "ControlLinkTimings.h"
#include "prime/HostPort.h"

#include <QObject>

class Engine;

// Cloud mode's link to the control server that started this server: reports that it lives and where it listens,
// and takes the administrator account the control service wants.
class TorvexServerControlExecutor : public QObject
{
    Q_OBJECT
public:
    // Owned by the parent; the link starts with start().
    static TorvexServerControlExecutor *create(Engine *engine, const HostPort &controlServerHostPort,
                                               const HostPort &listenerHostPort, QObject *parent,
                                               const ControlLinkTimings &timings = ControlLinkTimings());

    virtual void start() = 0;

protected:
    using QObject::QObject;
};
