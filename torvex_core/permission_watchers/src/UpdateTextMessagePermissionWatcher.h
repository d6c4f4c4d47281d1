#pragma once

#include "ArgumentPermissionWatcher.h"
#include "enums/TextMessageType.h"

#include <optional>

// Whether the requester may change a message, and when a new type is given, turn it into that type.
class UpdateTextMessagePermissionWatcher
    : public ArgumentPermissionWatcher<UpdateTextMessagePermissionWatcher, qint64, std::optional<TextMessageType>>
{
public:
    // No new type.
    UpdateTextMessagePermissionWatcher(qint64 textMessageId, qint64 userId, Engine *engine, QObject *parent);
    UpdateTextMessagePermissionWatcher(qint64 textMessageId, std::optional<TextMessageType> newTextMessageType,
                                       qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 textMessageId() const { return argument<0>(); }
    const std::optional<TextMessageType> &newTextMessageType() const { return argument<1>(); }
};
