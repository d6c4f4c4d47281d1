/*
 * Answers each question by forwarding it to the engine's user, property or relation component at
 * the time of the call. This class keeps nothing but the engine pointer, so it has no copy that
 * would need refreshing when users, relations or options change.
 */
#include "server/EnginePushTextEngine.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

EnginePushTextEngine::EnginePushTextEngine(Engine *engine)
    : m_engine(engine)
{
}

User EnginePushTextEngine::findUserByUserId(qint64 userId) const
{
    return m_engine->userEngine()->findUserByUserId(userId);
}

QByteArray EnginePushTextEngine::serverId() const
{
    return m_engine->serverPropertyEngine()->serverId();
}

UserToRoomRelation EnginePushTextEngine::findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const
{
    return m_engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
}

PushNotificationOptions EnginePushTextEngine::pushNotificationOptions() const
{
    return m_engine->serverPropertyEngine()->pushNotificationOptions();
}
