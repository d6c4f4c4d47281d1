#pragma once

#include "core/FieldsRequest.h"
#include "enums/ClientType.h"

#include <QString>

namespace client_server_protocol {

// Opens a user session: the credentials, the kind of client, its push token and whether the client
// application is signed with the production certificate. Old clients send fewer items: without the client type
// and token (three or four items) they read as Unknown and empty, without the certificate flag (up to five
// items) as signed by production. The text shows neither the password, not even its length, nor the device
// token, which is a credential of the device towards the push services: only the token's length.
class LoginRequest final : public FieldsRequest<LoginRequest, NetworkMessageType::LoginRequest, QString, QString,
                                                ClientType, QString, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<5> form{.labels = {"m_userName", "m_password", "m_clientType.name()",
                                                   "m_clientDeviceToken.size()",
                                                   "m_isClientSignedByProductionCertificate"},
                                        .printsRequestId = true,
                                        .lastFieldDefault = true,
                                        .secretItems = {2, 4},
                                        .sizeFields = {3},
                                        .hiddenFields = {1},
                                        .optionalGroups = {2, 4}};

    const QString &userName() const { return field<0>(); }
    const QString &password() const { return field<1>(); }
    ClientType clientType() const { return field<2>(); }
    const QString &clientDeviceToken() const { return field<3>(); }
    bool isClientSignedByProductionCertificate() const { return field<4>(); }
};

} // namespace client_server_protocol
