/*
 * Tells receivers whose picture was deleted, by the user's id alone; nothing of the picture is
 * kept.
 */
#pragma once

#include "events/TypedEngineEvent.h"

#include <QtGlobal>

// A user's picture was deleted.
class UserPictureDeletedEngineEvent : public TypedEngineEvent<EngineEventType::UserPictureDeletedEngineEvent>
{
public:
    explicit UserPictureDeletedEngineEvent(qint64 userId);

    qint64 userId() const { return m_userId; }

    QString toString() const override;

private:
    qint64 m_userId;
};
