#pragma once

#include "events/TypedEngineEvent.h"
#include "settings/ServerProperty.h"

// A server property was stored with other bytes.
class ServerPropertyChangedEngineEvent : public TypedEngineEvent<EngineEventType::ServerPropertyChangedEngineEvent>
{
public:
    // serverProperty: as stored now.
    // oldServerProperty: as it was before; null when there was no row.
    ServerPropertyChangedEngineEvent(const ServerProperty &serverProperty, const ServerProperty &oldServerProperty);

    const ServerProperty &serverProperty() const { return m_serverProperty; }
    const ServerProperty &oldServerProperty() const { return m_oldServerProperty; }

    QString toString() const override;

private:
    ServerProperty m_serverProperty;
    ServerProperty m_oldServerProperty;
};
