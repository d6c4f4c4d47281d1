#pragma once

#include "settings/PushNotificationOptions.h"
#include "text_messages/TextMessage.h"

#include <QList>
#include <QObject>

// What the push sender needs of the engine: the current push options, their changes, and the text
// messages that engine events carry. An adapter over the real engine implements it.
class PushNotificationEngine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Read at every push operation, so the implementation serves it from a cache.
    virtual PushNotificationOptions pushNotificationOptions() const = 0;

    // The number of the TextMessagesUpdatedEngineEvent kind.
    static constexpr int kTextMessagesUpdatedEngineEventType = 14;

Q_SIGNALS:
    // For every change event of the push notification options, whether or not the value changed.
    void pushNotificationOptionsChanged();
    // For every engine event, with its kind and the text messages it carries in their new state (none for
    // most kinds).
    void engineEvent(int engineEventType, const QList<TextMessage> &textMessages);
};
