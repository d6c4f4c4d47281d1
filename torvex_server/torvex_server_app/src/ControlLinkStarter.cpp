/*
 * Creates the executor, starts it at once and hands it back as a plain QObject, so callers need
 * not know its class.
 */
#include "ControlLinkStarter.h"

#include "TorvexServerControlExecutor.h"

QObject *startControlLink(Engine *engine, const HostPort &controlServerHostPort, const HostPort &listenerHostPort,
                          QObject *parent)
{
    TorvexServerControlExecutor *executor =
        TorvexServerControlExecutor::create(engine, controlServerHostPort, listenerHostPort, parent);
    executor->start();
    return executor;
}
