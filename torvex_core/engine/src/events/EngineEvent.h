#pragma once

#include "events/EngineEventType.h"

#include <QString>

// One change the engine has just stored. Events live on the emitting operation's stack and are delivered
// synchronously: a receiver copies what it needs and keeps no reference.
class EngineEvent
{
public:
    virtual ~EngineEvent();
    // The type's name and "[]"; the events with fields worth printing override it.
    virtual QString toString() const;

    EngineEventType type() const { return m_type; }

protected:
    explicit EngineEvent(EngineEventType type);

private:
    EngineEventType m_type;
};
