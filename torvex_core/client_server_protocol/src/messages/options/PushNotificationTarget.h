#pragma once

#include "serialization/ItemCodec.h"

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// Whose sessions a test push notification goes to: the sender's (0) or every user's (any other value). Kept as
// the number sent, also outside the two named values, which prints as Unknown.
class PushNotificationTarget
{
public:
    enum Value : qint32 {
        SenderOnly = 0,
        AllUsers = 1,
    };

    constexpr PushNotificationTarget(qint32 value = SenderOnly)
        : m_value(value)
    {
    }

    static PushNotificationTarget fromInt(qint32 value) { return value; }
    qint32 toInt() const { return m_value; }
    QString name() const;

private:
    qint32 m_value;
};

} // namespace client_server_protocol

template <>
struct ItemCodec<client_server_protocol::PushNotificationTarget>
    : EnumerationItemCodec<client_server_protocol::PushNotificationTarget, qint32>
{
};
