/*
 * Holds the id of the user whose picture was deleted and prints it as the only field.
 */
#include "events/UserPictureDeletedEngineEvent.h"

#include "events/EngineEventText.h"

UserPictureDeletedEngineEvent::UserPictureDeletedEngineEvent(qint64 userId)
    : m_userId(userId)
{
}

QString UserPictureDeletedEngineEvent::toString() const
{
    EngineEventText text(type());
    text.addId(QStringLiteral("m_userId"), m_userId);
    return text.toString();
}
