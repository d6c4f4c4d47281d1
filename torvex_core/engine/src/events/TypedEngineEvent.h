#pragma once

#include "events/EngineEvent.h"

// The base of every event class: binds the class to its one type, so that a receiver that switches on the type
// may cast to the class of that type.
template <EngineEventType::Value kType>
class TypedEngineEvent : public EngineEvent
{
public:
    static constexpr EngineEventType::Value kEngineEventType = kType;

protected:
    TypedEngineEvent()
        : EngineEvent(kType)
    {
    }
};
