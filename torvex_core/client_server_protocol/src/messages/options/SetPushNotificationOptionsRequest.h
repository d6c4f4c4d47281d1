#pragma once

#include "core/Request.h"
#include "settings/PushNotificationOptions.h"

namespace client_server_protocol {

// Switches push notifications on or off.
class SetPushNotificationOptionsRequest final : public Request
{
public:
    SetPushNotificationOptionsRequest();
    SetPushNotificationOptionsRequest(qint32 requestId, const PushNotificationOptions &pushNotificationOptions);

    static SetPushNotificationOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const PushNotificationOptions &pushNotificationOptions() const { return m_pushNotificationOptions; }

private:
    PushNotificationOptions m_pushNotificationOptions;
};

} // namespace client_server_protocol
