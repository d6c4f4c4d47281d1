/*
 * Bridges the engine to the signals a push sender listens to. A change of the stored push options
 * is passed on as it comes, while the options themselves are read from the engine at each request.
 * Every engine event is emitted again as its type's value, together with the text messages it
 * carries.
 */
#include "server/EnginePushNotificationEngine.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "ServerPropertyWatcher.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "events/TextMessagesUpdatedEngineEvent.h"

EnginePushNotificationEngine::EnginePushNotificationEngine(Engine *engine, QObject *parent)
    : PushNotificationEngine(parent)
    , m_engine(engine)
{
    auto *const watcher = new ServerPropertyWatcher(ServerPropertyType::PushNotificationOptions, engine, this);
    connect(watcher, &ServerPropertyWatcher::serverPropertyChanged, this,
            &PushNotificationEngine::pushNotificationOptionsChanged);
    connect(engine, &Engine::engineEvent, this, &EnginePushNotificationEngine::onEngineEvent);
}

PushNotificationOptions EnginePushNotificationEngine::pushNotificationOptions() const
{
    return m_engine->serverPropertyEngine()->pushNotificationOptions();
}

void EnginePushNotificationEngine::onEngineEvent(const EngineEvent &engineEvent)
{
    // Stays empty for an event of another type, which is still announced below.
    QList<TextMessage> textMessages;
    if (engineEvent.type() == TextMessagesCreatedEngineEvent::kEngineEventType) {
        // static_cast checks nothing at run time, so the comparison of the type above is what
        // makes it valid.
        const auto &event = static_cast<const TextMessagesCreatedEngineEvent &>(engineEvent);
        textMessages = QList<TextMessage>(event.textMessages().begin(), event.textMessages().end());
    } else if (engineEvent.type() == TextMessagesUpdatedEngineEvent::kEngineEventType) {
        const auto &event = static_cast<const TextMessagesUpdatedEngineEvent &>(engineEvent);
        textMessages = QList<TextMessage>(event.textMessages().begin(), event.textMessages().end());
    }
    // The parameter hides the inherited signal of the same name, so the signal is named through
    // its class.
    emit PushNotificationEngine::engineEvent(engineEvent.type().value(), textMessages);
}
