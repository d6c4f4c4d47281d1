#include "ControlLinkStarter.h"

QObject *startControlLink(Engine *engine, const HostPort &controlServerHostPort, const HostPort &listenerHostPort,
                          QObject *parent)
{
    // The control executor is created with the parent, started and returned here once the control link is built.
    return nullptr;
}
