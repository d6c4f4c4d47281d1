#pragma once

#include "prime/HostPort.h"

class Engine;
class QObject;

// In cloud mode: the link to the control server that started this server, told where this server listens.
// Returns the link's executor, owned by the parent.
QObject *startControlLink(Engine *engine, const HostPort &controlServerHostPort, const HostPort &listenerHostPort,
                          QObject *parent);
