#pragma once

#include "IncomingCallPushNotification.h"
#include "NudgePushNotification.h"
#include "TextMessagePushNotification.h"

// The records the client tests send: one of each kind for a device, with or without the content key.
class PushTestRecords
{
public:
    enum class Kind { TextMessage, Nudge, IncomingCall };

    struct Device
    {
        ClientType clientType;
        QString deviceToken;
        bool hasKey = false;
        bool isProduction = false;
    };

    static TextMessagePushNotification textMessage(const Device &device);
    static NudgePushNotification nudge(const Device &device);
    static IncomingCallPushNotification incomingCall(const Device &device);

    // Sends the record of that kind through client.send.
    template<typename Client>
    static void send(Client *client, Kind kind, const Device &device)
    {
        switch (kind) {
        case Kind::TextMessage:
            client->send(textMessage(device));
            break;
        case Kind::Nudge:
            client->send(nudge(device));
            break;
        case Kind::IncomingCall:
            client->send(incomingCall(device));
            break;
        }
    }
};
