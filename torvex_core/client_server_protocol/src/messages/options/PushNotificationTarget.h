#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// Whose sessions a test push notification goes to: the sender's (0) or every user's (any other value). Kept as
// the number sent, also outside the two named values, which prints as Unknown; neither logs.
class PushNotificationTarget : public RawEnumerationValue<PushNotificationTarget, qint32>
{
public:
    enum Value : qint32 {
        SenderOnly = 0,
        AllUsers = 1,
    };

    static constexpr Value nullValue = SenderOnly;
    using RawEnumerationValue::RawEnumerationValue;
    // Any number a client sends is a target.
    constexpr PushNotificationTarget(qint32 value)
        : RawEnumerationValue(value)
    {
    }

    static PushNotificationTarget fromInt(int value) { return qint32(value); }
    QString name() const;
};

} // namespace client_server_protocol
