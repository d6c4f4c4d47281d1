#include "events/EngineEvent.h"

EngineEvent::EngineEvent(EngineEventType type)
    : m_type(type)
{
}

EngineEvent::~EngineEvent() = default;

QString EngineEvent::toString() const
{
    return m_type.name() + QStringLiteral("[]");
}
