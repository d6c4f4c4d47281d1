#pragma once

#include "push_texts/PushTextEngine.h"

class Engine;

// What push texts and their triggers read, straight from the real engine and its caches.
class EnginePushTextEngine final : public PushTextEngine
{
public:
    // The engine is not owned and must outlive this object.
    explicit EnginePushTextEngine(Engine *engine);

    User findUserByUserId(qint64 userId) const override;
    QByteArray serverId() const override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const override;
    PushNotificationOptions pushNotificationOptions() const override;

private:
    Engine *const m_engine;
};
