/*
 * Narrows the engine's stream of events to one property type and emits a signal without arguments
 * for each match.
 */
#include "ServerPropertyWatcher.h"

#include "Engine.h"
#include "events/ServerPropertyChangedEngineEvent.h"

ServerPropertyWatcher::ServerPropertyWatcher(const ServerPropertyType &serverPropertyType, Engine *engine,
                                             QObject *parent)
    : QObject(parent)
    , m_serverPropertyType(serverPropertyType)
{
    // With this object as the receiver, Qt ends the connection when either side is destroyed, so
    // no engine pointer is needed.
    connect(engine, &Engine::engineEvent, this, &ServerPropertyWatcher::onEngineEvent);
}

void ServerPropertyWatcher::onEngineEvent(const EngineEvent &engineEvent)
{
    if (engineEvent.type() != EngineEventType::ServerPropertyChangedEngineEvent)
        return;
    // The cast relies on the type check above, so the two must stay together.
    const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(engineEvent);
    if (changed.serverProperty().type() == m_serverPropertyType)
        emit serverPropertyChanged();
}
