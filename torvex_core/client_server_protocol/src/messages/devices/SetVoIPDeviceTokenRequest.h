#pragma once

#include "core/Request.h"

#include <QString>

namespace client_server_protocol {

// Registers the device token of the client's VoIP push channel with its session. The token addresses the
// device through the push services, so texts and log lines show only its length.
class SetVoIPDeviceTokenRequest final : public Request
{
public:
    SetVoIPDeviceTokenRequest();
    SetVoIPDeviceTokenRequest(qint32 requestId, const QString &voIPDeviceToken);

    const QString &voIPDeviceToken() const { return m_voIPDeviceToken; }

    // An empty token is accepted.
    static SetVoIPDeviceTokenRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QString m_voIPDeviceToken;
};

} // namespace client_server_protocol
