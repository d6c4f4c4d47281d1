#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Registers the key that encrypts the push notifications sent for the client's session (raw key bytes). Texts and
// log lines show only its length. An empty key is accepted.
class SetPushNotificationEncryptionKeyRequest final
    : public FieldsRequest<SetPushNotificationEncryptionKeyRequest,
                           NetworkMessageType::SetPushNotificationEncryptionKeyRequest, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_encryptionKey.size()"},
                                        .printsRequestId = true,
                                        .secretItems = {1}};

    const QByteArray &encryptionKey() const { return field<0>(); }
};

} // namespace client_server_protocol
