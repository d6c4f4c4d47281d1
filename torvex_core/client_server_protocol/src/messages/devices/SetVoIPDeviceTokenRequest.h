#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Registers the device token of the client's VoIP push channel with its session. The token addresses the device
// through the push services, so texts and log lines show only its length. An empty token is accepted.
class SetVoIPDeviceTokenRequest final
    : public FieldsRequest<SetVoIPDeviceTokenRequest, NetworkMessageType::SetVoIPDeviceTokenRequest, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_voIPDeviceToken.length()"},
                                        .printsRequestId = true,
                                        .secretItems = {1},
                                        .sizeFields = {0}};

    const QString &voIPDeviceToken() const { return field<0>(); }
};

} // namespace client_server_protocol
