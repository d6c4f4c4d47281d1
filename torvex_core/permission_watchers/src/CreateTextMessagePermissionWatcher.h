#pragma once

#include "ArgumentPermissionWatcher.h"
#include "enums/TextMessageType.h"

// Whether the requester may send a message of a type into the room's main thread or a discussion: an issue or a
// meeting needs the right to create one besides the right to send.
class CreateTextMessagePermissionWatcher
    : public ArgumentPermissionWatcher<CreateTextMessagePermissionWatcher, qint64, bool, TextMessageType>
{
public:
    // A regular message.
    CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine,
                                       QObject *parent);
    CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion, TextMessageType textMessageType,
                                       qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    // The right to make a message of the type in the room's main thread or a discussion, beyond the right to
    // send one: granted for a regular message.
    static Permission textMessageTypePermission(TextMessageType textMessageType, qint64 roomId, bool isInDiscussion,
                                                qint64 userId, Engine *engine);

    qint64 roomId() const { return argument<0>(); }
    bool isInDiscussion() const { return argument<1>(); }
    TextMessageType textMessageType() const { return argument<2>(); }
};
