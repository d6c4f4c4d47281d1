#pragma once

#include "impl/PushToken.h"
#include "impl/PushTokenServerError.h"

#include <QByteArray>

namespace push_notification_sender_impl {

// The parsed answer of the push-token service.
class PushTokensReply
{
public:
    // A body that is no JSON is logged and gives both tokens null; a missing token is null.
    static PushTokensReply fromJson(const QByteArray &body);

    QString toString() const;

    bool operator==(const PushTokensReply &other) const = default;

    PushToken m_apnsToken;
    PushToken m_fcmToken;
    PushTokenServerError m_serverError;
};

} // namespace push_notification_sender_impl
