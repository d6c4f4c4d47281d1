/*
 * Carries only the id of the new user, so a receiver fetches further details itself.
 */
#pragma once

#include "events/TypedEngineEvent.h"

#include <QtGlobal>

// A user was created.
class UserCreatedEngineEvent : public TypedEngineEvent<EngineEventType::UserCreatedEngineEvent>
{
public:
    explicit UserCreatedEngineEvent(qint64 userId);

    qint64 userId() const { return m_userId; }

private:
    qint64 m_userId;
};
