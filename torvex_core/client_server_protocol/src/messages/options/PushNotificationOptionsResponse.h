#pragma once

#include "core/Response.h"
#include "settings/PushNotificationOptions.h"

namespace client_server_protocol {

// The push-notification options.
class PushNotificationOptionsResponse final : public Response
{
public:
    PushNotificationOptionsResponse();
    PushNotificationOptionsResponse(qint32 requestId, const ResponseError &error,
                                    const PushNotificationOptions &pushNotificationOptions);

    static PushNotificationOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const PushNotificationOptions &pushNotificationOptions() const { return m_pushNotificationOptions; }

private:
    PushNotificationOptions m_pushNotificationOptions;
};

} // namespace client_server_protocol
