/*
 * Tells receivers whose picture was stored; the picture itself is not carried, so it must be
 * fetched separately.
 */
#pragma once

#include "events/TypedEngineEvent.h"

#include <QtGlobal>

// A user's picture was stored.
class UserPictureChangedEngineEvent : public TypedEngineEvent<EngineEventType::UserPictureChangedEngineEvent>
{
public:
    explicit UserPictureChangedEngineEvent(qint64 userId);

    qint64 userId() const { return m_userId; }

    QString toString() const override;

private:
    qint64 m_userId;
};
