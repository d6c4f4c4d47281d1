#pragma once

#include "PushNotificationEngine.h"

class Engine;
class EngineEvent;

// The push sender's view of the real engine: the stored push options, their changes, and the text messages
// that engine events carry.
class EnginePushNotificationEngine : public PushNotificationEngine
{
public:
    // The engine is not owned and must outlive this object.
    EnginePushNotificationEngine(Engine *engine, QObject *parent);

    PushNotificationOptions pushNotificationOptions() const override;

private:
    void onEngineEvent(const EngineEvent &engineEvent);

    Engine *m_engine;
};
