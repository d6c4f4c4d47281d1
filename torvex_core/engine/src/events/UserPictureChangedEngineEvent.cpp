/*
 * Holds the id of the user whose picture was stored and prints it as the only field.
 */
#include "events/UserPictureChangedEngineEvent.h"

#include "events/EngineEventText.h"

UserPictureChangedEngineEvent::UserPictureChangedEngineEvent(qint64 userId)
    : m_userId(userId)
{
}

QString UserPictureChangedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addId(QStringLiteral("m_userId"), m_userId);
    return text.toString();
}
